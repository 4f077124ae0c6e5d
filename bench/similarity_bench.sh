#!/usr/bin/env bash
# "Clustering" of 2,000 real 16S rRNA genes (the gold set of Debian's microbiomeutil-data)
# against cd-hit-est -c 0.9 -n 8 (Debian cd-hit) on the same file: time and peak memory side by
# side. Amplora compares every pair in both orientations and lists every similar pair (its
# alignments left out of the report here); cd-hit-est assigns each gene to one representative.
# Usage: similarity_bench.sh AMPLORA [COUNT]
set -euo pipefail
amplora=$(realpath "$1")
count=${2:-2000}
gold=/usr/share/microbiomeutil-data/RESOURCES/rRNA16S.gold.fasta
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
[ -f "$gold" ] || DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq microbiomeutil-data
command -v cd-hit-est >/dev/null || DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq cd-hit
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The first COUNT genes, lower case, one line each.
awk -v n="$count" '/^>/ { if (++k > n) exit; print $1; next } { print tolower($0) }' "$gold" > "$work/genes.fa"
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1; cat "$work/time"; }
read -r peer peer_kb < <(measure cd-hit-est -i "$work/genes.fa" -o "$work/cdhit" -c 0.9 -n 8 -T 1)
for k in 7 11; do
  read -r ours ours_kb < <(measure "$amplora" run Clustering "$work/genes.fa" --out "$work/out" \
                             --set YesAlign=0 --set "wSize=$k")
  clusters=$(grep -c "Cluster n =" "$work/out/result.txt" || true)
  python3 - "$count" "$k" "$ours" "$ours_kb" "$peer" "$peer_kb" "$clusters" <<'PY'
import sys
count, k, ours, ours_kb, peer, peer_kb, clusters = sys.argv[1:]
ours, peer = float(ours), float(peer)
print("Clustering, %s 16S rRNA genes, K=%s: %.1f s, %.0f MB peak (%s clusters over all pairs); "
      "cd-hit-est -c 0.9 -n 8: %.1f s, %.0f MB peak; time ratio %.1f (goal <= 1), memory ratio %.1f"
      % (count, k, ours, int(ours_kb) / 1024, clusters, peer, int(peer_kb) / 1024,
         ours / max(peer, 0.01), int(ours_kb) / max(int(peer_kb), 1)))
PY
done
