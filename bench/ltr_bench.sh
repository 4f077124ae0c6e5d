#!/usr/bin/env bash
# LTR search on 5 Mb and 50 Mb pseudo-genomes of real plant and bacterial DNA with planted LTR
# retrotransposons (bench/make_ltr_genome.py), side by side with genometools' suffixerator +
# ltrharvest on the same files: time, peak memory and recall of the planted elements.
# Usage: ltr_bench.sh AMPLORA
set -euo pipefail
amplora=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
command -v gt > /dev/null || apt-get install -y genometools > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1 || true; tail -n 1 "$work/time"; }

for size in 5000000 50000000; do
  genome="$work/genome_$size.fa"
  /usr/bin/python3 "$here/make_ltr_genome.py" "$genome" "$size" "$work/planted_$size.tsv"
  mkdir -p "$work/out"
  read -r ours ours_kb < <(measure "$amplora" run LTR "$genome" --set LTRlengthText=150 --out "$work/out")
  cp "$work/out/result.txt" "$work/ours_$size.txt"
  read -r sfx sfx_kb < <(measure gt suffixerator -db "$genome" -indexname "$work/idx" -tis -suf -lcp -des -ssp -sds -dna)
  read -r hv hv_kb < <(measure gt ltrharvest -index "$work/idx" -seqids yes -gff3 "$work/harvest_$size.gff3")
  rm -f "$work"/idx.*
  /usr/bin/python3 - "$size" "$work/planted_$size.tsv" "$work/ours_$size.txt" "$work/harvest_$size.gff3" \
    "$ours" "$ours_kb" "$sfx" "$sfx_kb" "$hv" "$hv_kb" <<'PY'
import collections, sys
size = int(sys.argv[1])
planted = [line.rstrip("\n").split("\t") for line in open(sys.argv[2])]
ours, ours_kb, sfx, sfx_kb, hv, hv_kb = (float(x) for x in sys.argv[5:])

# Our report: per record header, the copies written.
copies = collections.defaultdict(set)
record, lines = None, open(sys.argv[3], newline="").read().split("\r\n")
for i, line in enumerate(lines):
    if line.startswith(">contig"):
        record = line[1:].strip()
    elif line.startswith(">") and line[1:].isdigit() and i + 1 < len(lines):
        copies[record].add(lines[i + 1])
found_ours = sum(1 for c, _, _, _, l5, l3 in planted if l5 in copies["contig" + c] or l3 in copies["contig" + c])

# ltrharvest: an element is found when a predicted retrotransposon covers 80 % of it.
predicted = collections.defaultdict(list)
for line in open(sys.argv[4]):
    f = line.split("\t")
    if len(f) > 4 and f[2] == "LTR_retrotransposon":
        predicted[f[0]].append((int(f[3]), int(f[4])))
def covered(c, s, e):
    return any(min(e, pe) - max(s, ps) + 1 >= 0.8 * (e - s + 1) for ps, pe in predicted["contig" + c])
found_hv = sum(1 for c, _, s, e, _, _ in planted if covered(c, int(s), int(e)))

n = len(planted)
peer, peer_kb = sfx + hv, max(sfx_kb, hv_kb)
print("LTR search, %d Mb pseudo-genome (100 kb contigs, %d planted elements):" % (size // 1000000, n))
print("  amplora LTR task: %.2f s, peak %.0f MB, recall %d/%d (%.1f %%)" % (ours, ours_kb / 1024, found_ours, n, 100.0 * found_ours / n))
print("  gt suffixerator + ltrharvest: %.2f s + %.2f s, peak %.0f MB, recall %d/%d (%.1f %%)"
      % (sfx, hv, peer_kb / 1024, found_hv, n, 100.0 * found_hv / n))
print("  ratios: time %.2fx faster (goal > 1 at 50 Mb), memory %.2fx of the peer's (goal < 1), recall %+d elements (goal >= 0)"
      % (peer / max(ours, 0.001), ours_kb / max(peer_kb, 1), found_ours - found_hv))
PY
done
