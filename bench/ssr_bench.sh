#!/usr/bin/env bash
# SSR search on a generated 100 Mb genome with planted repeats: the whole "SSR" task in MB/s
# (against 100 MB/s), and on a 5 Mb part against trf and EMBOSS etandem. Usage: ssr_bench.sh AMPLORA
set -euo pipefail
amplora=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$(dirname "$0")/make_ssr_genome.py" "$work/genome.fa" 100000000 "$work/part.fa" 5000000
seconds() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1 || true; tail -n 1 "$work/time"; }
# Median of three runs: "seconds peak_kb".
median3() {
  for _ in 1 2 3; do seconds "$@"; done | sort -n | sed -n 2p
}
read -r whole whole_kb < <(seconds "$amplora" run SSR "$work/genome.fa" --out "$work/out")
read -r part _ < <(median3 "$amplora" run SSR "$work/part.fa" --out "$work/out")
read -r trf _ < <(cd "$work" && median3 trf part.fa 2 7 7 80 10 50 6 -h -ngs)
read -r etandem _ < <(median3 etandem -sequence "$work/part.fa" -minrepeat 2 -maxrepeat 6 -outfile "$work/part.etandem")
python3 - "$whole" "$whole_kb" "$part" "$trf" "$etandem" <<'PY'
import sys
whole, kb, part, trf, etandem = (float(x) for x in sys.argv[1:])
rate = 100 / max(whole, 0.001)
print("SSR task, 100 Mb genome, whole run (reading, search, reports): %.2f s, %.0f MB/s; peak memory %.1f x the genome"
      % (whole, rate, kb * 1024 / 101666668))
print("SSR task, 5 Mb part: %.2f s; trf (periods up to 6) %.2f s, ratio %.0fx faster (goal >= 20); etandem (2-6) %.2f s, ratio %.0fx faster"
      % (part, trf, trf / max(part, 0.001), etandem, etandem / max(part, 0.001)))
PY
