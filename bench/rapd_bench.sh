#!/usr/bin/env bash
# Single-primer PCR ("RAPD") with its defaults on generated 1 Mb and 5 Mb genomes with planted
# inverted repeats: time, peak memory, repeats found and planted repeats recovered, against
# EMBOSS einverted (its defaults: gap 12, threshold 50, match 3, mismatch -4) on the same files.
# Usage: rapd_bench.sh AMPLORA [SIZES_IN_MB...]   (default sizes: 1 5)
set -euo pipefail
amplora=$(realpath "$1")
shift
sizes=("${@:-1 5}")
[ $# -eq 0 ] && sizes=(1 5)
command -v einverted > /dev/null || { apt-get install -y emboss > /dev/null 2>&1 || true; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seconds() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1 || true; tail -n 1 "$work/time"; }
for mb in "${sizes[@]}"; do
  python3 - "$work/g$mb.fa" "$work/g$mb.planted" "$mb" <<'PY'
import random, sys
path, planted, mb = sys.argv[1], sys.argv[2], int(sys.argv[3])
rng = random.Random(20261212 + mb)
n = mb * 1000000
s = [rng.choice("acgt") for _ in range(n)]
comp = {"a": "t", "c": "g", "g": "c", "t": "a"}
sites = []
# One inverted repeat every 10 kb: arms of 20-30 letters, 200-3000 letters apart.
for start in range(1000, n - 5000, 10000):
    arm = [rng.choice("acgt") for _ in range(rng.randint(20, 30))]
    gap = rng.randint(200, 3000)
    second = start + len(arm) + gap
    s[start:start + len(arm)] = arm
    s[second:second + len(arm)] = [comp[c] for c in reversed(arm)]
    sites.append((start + 1, second + 1))
text = "".join(s)
with open(path, "w") as f:
    f.write(">genome%dMb\n" % mb)
    for i in range(0, n, 70):
        f.write(text[i:i + 70] + "\n")
with open(planted, "w") as f:
    for a, b in sites:
        f.write("%d %d\n" % (a, b))
PY
  read -r t_amp kb_amp < <(seconds "$amplora" run RAPD "$work/g$mb.fa" --out "$work/out$mb")
  read -r t_scan kb_scan < <(seconds "$amplora" run RAPD "$work/g$mb.fa" --out "$work/scan$mb" --set DesignPrimers=0)
  t_einv=0 kb_einv=0
  if command -v einverted > /dev/null; then
    read -r t_einv kb_einv < <(seconds einverted -sequence "$work/g$mb.fa" -outfile "$work/e$mb.inv" \
      -outseq "$work/e$mb.fa" -gap 12 -threshold 50 -match 3 -mismatch -4)
  fi
  python3 - "$mb" "$t_amp" "$kb_amp" "$t_scan" "$t_einv" "$kb_einv" "$work/out$mb/result.txt" \
    "$work/g$mb.planted" "$work/e$mb.inv" <<'PY'
import os, re, sys
mb = sys.argv[1]
t_amp, kb_amp, t_scan, t_einv, kb_einv = (float(x) for x in sys.argv[2:7])
report, planted, einv = sys.argv[7:10]
lines = open(report, encoding="utf-8", newline="").read().split("\r\n")
arms = []
for i, line in enumerate(lines):
    if line.startswith("inverted repeat n:"):
        first = lines[i + 1].split()
        second = lines[i + 2].split()
        arms.append((int(first[0]), int(second[-1])))
sites = [tuple(int(x) for x in l.split()) for l in open(planted)]
def found(a, b, hits):
    return any(abs(x - a) <= 10 and abs(y - b) <= 10 for x, y in hits)
got = sum(found(a, b, arms) for a, b in sites)
primers = sum(1 for l in lines if l == "Primers: ")
print("RAPD %s Mb: %.2f s, %.0f MB peak, %d repeats, %d with primers, planted found %d/%d; scan only (no design) %.2f s"
      % (mb, t_amp, kb_amp / 1024, len(arms), primers, got, len(sites), t_scan))
if os.path.exists(einv):
    text = open(einv).read()
    # einverted prints each hit as two aligned lines: "start seq end" for each arm.
    rows = re.findall(r"^\s*(\d+)\s+[acgtn-]+\s+(\d+)\s*$", text, re.M)
    hits = [(int(rows[k][0]), int(rows[k + 1][1])) for k in range(0, len(rows) - 1, 2)]
    egot = sum(found(a, b, [(x, y) for x, y in hits] + [(y, x) for x, y in hits]) for a, b in sites)
    print("  einverted: %.2f s, %.0f MB peak, %d hits, planted found %d/%d; time ratio amplora/einverted %.2f, scan only %.2f; memory ratio %.2f"
          % (t_einv, kb_einv / 1024, len(hits), egot, len(sites), t_amp / max(t_einv, 0.001),
             t_scan / max(t_einv, 0.001), kb_amp / max(kb_einv, 1)))
else:
    print("  einverted not available: no peer ratio")
PY
done
