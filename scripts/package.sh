#!/usr/bin/env bash
# Builds the Debian package into the build folder (default: build) and checks it: the programs,
# the menu entry and the icon are in it, it depends on Debian's Qt and libxlsxwriter packages,
# and both programs start from an unpacked copy. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
if [ ! -f "$dir/CMakeCache.txt" ]; then
  bash scripts/setup.sh
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$dir" -j"$(nproc)"
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls -t "$dir"/amplora_*.deb | head -n1)

fail() { echo "package.sh: $deb: $*" >&2; exit 1; }
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/amplora ./usr/bin/amplora-gui ./usr/share/applications/amplora.desktop \
         ./usr/share/icons/hicolor/scalable/apps/amplora.svg ./usr/share/amplora/manual.html; do
  grep -q " $f\$" <<<"$contents" || fail "$f is missing"
done
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6gui6 libqt6core6 libxlsxwriter4; do
  grep -q "$p" <<<"$depends" || fail "does not depend on $p"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
"$root/usr/bin/amplora" --version >/dev/null || fail "amplora does not start"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/amplora-gui" --version >/dev/null || fail "amplora-gui does not start"
echo "$deb"
