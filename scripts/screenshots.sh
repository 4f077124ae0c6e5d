#!/usr/bin/env bash
# Pictures of the window: starts it on a virtual X display (Xvfb), loads the simple example, runs
# it, shows every option panel and secondary window (the alignment search and the repeats example
# run, with the repeats overview), and saves one PNG of each into the folder
# given (default: screenshots/). A second argument names the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-screenshots}
build=${2:-build}
missing=()
for p in xvfb xauth; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  bash scripts/setup.sh
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target amplora-screenshots
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1400x1000x24" "$build/src/ui/amplora-screenshots" "$out"
