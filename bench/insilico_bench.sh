#!/usr/bin/env bash
# In-silico PCR on a generated 5 Mb genome with planted sites: Amplora's whole task run against
# EMBOSS primersearch on the same primers paired forward/reverse. Usage: insilico_bench.sh AMPLORA
set -euo pipefail
amplora=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$(dirname "$0")/make_genome.py" "$work" 5000000
genome_bytes=$(stat -c %s "$work/genome.fa")
seconds() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1; cat "$work/time"; }
for set in standard random; do
  read -r ours peak_kb < <(seconds "$amplora" run Insilico "$work/genome.fa" --primers "$work/$set.fa" --out "$work/out")
  pairs=$(wc -l < "$work/$set.pairs")
  # primersearch takes minutes on the whole set: timed on the first pairs, scaled to all.
  sample=$(( pairs < 10 ? pairs : 10 ))
  head -n "$sample" "$work/$set.pairs" > "$work/sample.pairs"
  read -r peer _ < <(seconds primersearch -seqall "$work/genome.fa" -infile "$work/sample.pairs" \
                        -mismatchpercent 20 -outfile "$work/ps.out")
  python3 - "$set" "$ours" "$peak_kb" "$peer" "$sample" "$pairs" "$genome_bytes" <<'PY'
import sys
name, ours, peak_kb, peer, sample, pairs, genome = sys.argv[1:]
ours, peer, peak = float(ours), float(peer), int(peak_kb) * 1024
peer_all = peer * int(pairs) / int(sample)
print("in-silico PCR, 5 Mb genome, %s primers (%s pairs): %.2f s; primersearch %.1f s (%.1f s for %s pairs, scaled); "
      "ratio %.1fx faster (goal >= 10); peak memory %.1f x the genome file (goal < 10)"
      % (name, pairs, ours, peer_all, peer, sample, peer_all / max(ours, 0.01), peak / int(genome)))
PY
done
