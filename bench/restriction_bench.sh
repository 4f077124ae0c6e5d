#!/usr/bin/env bash
# Restriction digest with the whole 374-enzyme table on random genomes of 5 Mb and 50 Mb:
# Amplora's whole "Cutter" run (reading, digest, report) against Biopython's Restriction
# analysis of the same sequence with the same enzymes (Analysis.full(), linear), timed in the
# same run; cut positions compared row by row for every enzyme whose data come from REBASE.
# Usage: restriction_bench.sh AMPLORA [LENGTH...]   (default lengths 5000000 50000000)
set -euo pipefail
amplora=$(realpath "$1")
shift
lengths=("${@:-5000000 50000000}")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
py=/usr/bin/python3
# wall, user+sys seconds and peak memory (KB) of one command
measure() { /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" > /dev/null 2>&1; awk '{print $1, $2 + $3, $4}' "$work/time"; }
for length in ${lengths[*]}; do
  "$py" "$here/restriction_bench.py" genome "$work/genome.fa" "$length"
  read -r wall cpu peak < <(measure "$amplora" run Cutter "$work/genome.fa" --out "$work/out")
  # The same run with a typed site that never occurs: reading the input and writing an empty report.
  read -r rwall rcpu _ < <(measure "$amplora" run Cutter "$work/genome.fa" --out "$work/empty" \
                              --set EnzymeInput=cccccccccccccccccccccccccccccc)
  read -r bwall bcpu < <("$py" "$here/restriction_bench.py" biopython "$work/genome.fa" "$work/bio.tsv")
  read -r rows agree differ < <("$py" "$here/restriction_bench.py" compare "$work/out/result.txt" "$work/bio.tsv")
  "$py" - "$length" "$wall" "$cpu" "$peak" "$rwall" "$rcpu" "$bwall" "$bcpu" "$rows" "$agree" "${differ:-}" <<'PY'
import sys
length, wall, cpu, peak, rwall, rcpu, bwall, bcpu, rows, agree = sys.argv[1:11]
differ = sys.argv[11] if len(sys.argv) > 11 else ""
mb = int(length) / 1e6
wall, cpu, rwall, rcpu, bwall, bcpu = map(float, (wall, cpu, rwall, rcpu, bwall, bcpu))
digest_cpu = max(cpu - rcpu, 1e-3)
print("restriction digest, %g Mb random genome, 374 enzymes: Amplora whole run %.2f s wall / %.2f s cpu "
      "(%.0f MB/s cpu, goal >= 50; digest and report alone %.2f s cpu = %.0f MB/s); "
      "Biopython Analysis.full() %.1f s wall / %.1f s cpu; ratio %.1fx wall, %.1fx cpu (goal >= 20); "
      "peak memory %.0f MB; cut positions equal for %s of %s REBASE rows%s"
      % (mb, wall, cpu, mb / max(cpu, 1e-3), digest_cpu, mb / digest_cpu, bwall, bcpu,
         bwall / max(wall, 1e-3), bcpu / max(cpu, 1e-3), int(peak) / 1024, agree, rows,
         " (differ: %s)" % differ if differ else ""))
PY
done
