#!/usr/bin/env bash
# PCR design: (a) 100 generated 1 kb templates with default options, against primer3_core on the
# same templates with the closest settings; (b) one 200 kb template with 50 "-tag" targets.
# Usage: design_bench.sh AMPLORA
set -euo pipefail
amplora=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import random, sys
out = sys.argv[1]
rng = random.Random(3)
def template(n):
    # CG% between 40 and 60, as in most coding DNA.
    gc = rng.uniform(0.4, 0.6)
    return "".join(rng.choice("gc") if rng.random() < gc else rng.choice("at") for _ in range(n))
with open(out + "/templates.fa", "w") as fa, open(out + "/templates.p3", "w") as p3:
    for i in range(100):
        t = template(1000)
        fa.write(">t%d\n%s\n" % (i, t))
        p3.write("SEQUENCE_ID=t%d\nSEQUENCE_TEMPLATE=%s\nPRIMER_TASK=generic\nPRIMER_PICK_LEFT_PRIMER=1\n"
                 "PRIMER_PICK_RIGHT_PRIMER=1\nPRIMER_MIN_SIZE=21\nPRIMER_OPT_SIZE=22\nPRIMER_MAX_SIZE=23\n"
                 "PRIMER_MIN_TM=55\nPRIMER_OPT_TM=60\nPRIMER_MAX_TM=65\nPRIMER_MIN_GC=45\nPRIMER_MAX_GC=60\n"
                 "PRIMER_PRODUCT_SIZE_RANGE=30-1000\nPRIMER_NUM_RETURN=100\n=\n" % (i, t))
big = template(200000)
tags = " ".join("-tag%d-%d/200" % (s, s + 300) for s in range(2000, 200000 - 2000, 3900)[:50])
with open(out + "/big.fa", "w") as f:
    f.write(">big %s \n%s\n" % (tags, big))
PY
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1 || true; tail -n 1 "$work/time"; }
median3() { for _ in 1 2 3; do measure "$@"; done | sort -n | sed -n 2p; }
read -r ours _ < <(median3 "$amplora" run PCR "$work/templates.fa" --out "$work/out")
read -r peer _ < <(median3 primer3_core --output="$work/p3.out" "$work/templates.p3")
read -r big big_kb < <(measure "$amplora" run PCR "$work/big.fa" --out "$work/out")
python3 - "$ours" "$peer" "$big" "$big_kb" <<'PY'
import sys
ours, peer, big, kb = (float(x) for x in sys.argv[1:])
print("PCR design, 100 templates of 1 kb: %.2f s; primer3_core %.2f s; ratio %.2f (goal: Amplora at least as fast, >= 1)"
      % (ours, peer, peer / max(ours, 0.001)))
print("PCR design, 200 kb template with 50 -tag targets: %.2f s, peak memory %.0f MB" % (big, kb / 1024))
PY
