#!/usr/bin/env bash
# "Repeats" (direct and inverted repeats plus simple repeats) over a 1 Mb and a 10 Mb
# pseudo-genome, side by side with genometools' repfind on the same file (its suffix-array index
# built in the same measurement; direct repeats from seeds of 20 with x-drop extension at 80 %
# identity, inverted ones as maximal exact matches, since its extension does not run on the
# reverse strand; both at least 40 nt): time, peak memory, and the share of the planted
# repeat pairs (300-1000 nt, 0-15 % divergence, half direct and half inverted) that each reports.
# Usage: [PEER_MAX_MB=1] repeats_search_bench.sh AMPLORA [SIZES_MB...]
set -euo pipefail
amplora=$(realpath "$1")
shift
[ $# -gt 0 ] && sizes=("$@") || sizes=(1 10)
# repfind's x-drop extension takes minutes per Mb: it runs up to this size; larger sizes print
# their growth from the first size instead.
peer_max=${PEER_MAX_MB:-1}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
command -v gt >/dev/null || DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq genometools
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1; cat "$work/time"; }

for mb in "${sizes[@]}"; do
  # Random background with 25 planted pairs per Mb of each kind, and a microsatellite every 20 kb.
  python3 - "$mb" "$work/genome.fa" "$work/planted.tsv" <<'PY'
import random, sys
mb, out, planted = int(sys.argv[1]), sys.argv[2], sys.argv[3]
rng = random.Random(mb)
n = mb * 1000000
seq = bytearray(rng.choice(b"acgt") for _ in range(n))
def rc(s): return bytes(s).translate(bytes.maketrans(b"acgt", b"tgca"))[::-1]
def mutate(s, rate):
    s = bytearray(s)
    for i in range(len(s)):
        if rng.random() < rate: s[i] = rng.choice(b"acgt".replace(bytes([s[i]]), b""))
    return bytes(s)
pairs = []
slot = n // (50 * mb)
for k in range(50 * mb):
    length = rng.randint(300, 1000)
    a = k * slot + rng.randint(0, slot // 4)
    b = a + length + rng.randint(2000, slot // 2)
    piece = bytes(seq[a:a + length])
    inverted = k % 2 == 1
    rate = rng.choice([0, 0.05, 0.1, 0.15])
    copy = mutate(rc(piece) if inverted else piece, rate)
    seq[b:b + length] = copy
    pairs.append((a + 1, a + length, b + 1, b + length, "inverted" if inverted else "direct", rate))
for p in range(10000, n - 200, 20000):
    unit = rng.choice([b"ca", b"aat", b"gata", b"ag"])
    seq[p:p + 60] = (unit * 60)[:60]
with open(out, "w") as f:
    f.write(">genome%dmb\n" % mb)
    for i in range(0, n, 80): f.write(seq[i:i + 80].decode() + "\n")
with open(planted, "w") as f:
    for p in pairs: f.write("%d\t%d\t%d\t%d\t%s\t%s\n" % p)
PY
  peer=0 peer_kb=0
  [ "$mb" -le "$peer_max" ] && read -r peer peer_kb < <(measure bash -c "cd '$work' && gt suffixerator -db genome.fa -indexname idx -dna \
      -suf -tis -lcp -ssp -des -sds && gt repfind -ii idx -l 40 -seedlength 20 -extendxdrop -minidentity 80 \
      -f > repfind.txt && gt repfind -ii idx -l 40 -p >> repfind.txt")
  [ "$mb" -le "$peer_max" ] || : > "$work/repfind.txt"
  # The word size chooses the seeding index: 7 (100 positions per word) or 11 (15 per word).
  for k in 7 11; do
  read -r ours ours_kb < <(measure "$amplora" run Repeats "$work/genome.fa" --out "$work/out" \
                             --set Repeats.ShowAlign=0 --set Repeats.inKmer=$k)
  basename=base$k
  [ -n "${!basename:-}" ] || declare "base$k=$mb $ours $ours_kb"
  python3 - "$mb" "$ours" "$ours_kb" "$peer" "$peer_kb" "$work/out/result.txt" "$work/repfind.txt" \
      "$work/planted.tsv" $k ${!basename} <<'PY'
import re, sys
mb, ours, ours_kb, peer, peer_kb, report, repfind, planted, k, base_mb, base_t, base_kb = sys.argv[1:]
ours, peer, ours_kb, peer_kb = float(ours), float(peer), int(ours_kb), int(peer_kb)
base_mb, base_t, base_kb = int(base_mb), float(base_t), int(base_kb)
pairs = [l.split("\t") for l in open(planted)]
pairs = [(int(a), int(b), int(c), int(d), kind, float(rate)) for a, b, c, d, kind, rate in pairs]

def overlaps(x, y): return x[0] <= y[1] and y[0] <= x[1]

def found(hits):
    # A planted pair counts when one reported repeat covers part of both of its copies.
    got = []
    for a, b, c, d, kind, rate in pairs:
        got.append(any((overlaps(h[0], (a, b)) and overlaps(h[1], (c, d))) or
                       (overlaps(h[1], (a, b)) and overlaps(h[0], (c, d))) for h in hits))
    return got

# Ours: with ShowAlign off every repeat has a line of four positions in print zones.
ours_hits, simple = [], 0
lines = open(report, encoding="utf-8", newline="").read().split("\r\n")
section = ""
for i, line in enumerate(lines):
    if line.startswith("Direct - ") or line.startswith("Simple Repeat"): section = line
    if line.startswith("Similarity=") and i + 1 < len(lines):
        p = [int(x) for x in lines[i + 1].split()]
        ours_hits.append(((min(p[0], p[1]), max(p[0], p[1])), (min(p[2], p[3]), max(p[2], p[3]))))
    if section.startswith("Simple Repeat") and re.match(r"^ \d+ [a-z]+ \d+ ", line): simple += 1

# repfind: "len seq pos strand len seq pos ..." with 0-based starts.
peer_hits = []
for line in open(repfind):
    f = line.split()
    if len(f) < 7 or line.startswith("#"): continue
    l1, p1, l2, p2 = int(f[0]), int(f[2]), int(f[4]), int(f[6])
    peer_hits.append(((p1 + 1, p1 + l1), (p2 + 1, p2 + l2)))

def recall(got, rate=None):
    sel = [g for g, p in zip(got, pairs) if rate is None or p[5] == rate]
    return "%d/%d" % (sum(sel), len(sel))

ours_got, peer_got = found(ours_hits), found(peer_hits)
by_rate = lambda got: ", ".join("%d%%: %s" % (r * 100, recall(got, r)) for r in (0, 0.05, 0.1, 0.15))
line = ("Repeats, %d Mb, K=%s: %.1f s, %.0f MB peak, %d repeats and %d simple repeats, planted pairs found %s (%s)"
        % (int(mb), k, ours, ours_kb / 1024, len(ours_hits), simple, recall(ours_got), by_rate(ours_got)))
if int(mb) != base_mb:
    line += ("; growth from %d Mb: time x%.1f, memory x%.1f for x%d length"
             % (base_mb, ours / max(base_t, 0.01), ours_kb / max(base_kb, 1), int(mb) // base_mb))
if peer > 0:
    line += ("; gt suffixerator + repfind -l 40 (-f x-drop 80 %%, -p exact): %.1f s, %.0f MB peak, %d matches, "
             "planted pairs found %s (%s); time ratio %.2f, memory ratio %.2f"
             % (peer, peer_kb / 1024, len(peer_hits), recall(peer_got), by_rate(peer_got),
                ours / max(peer, 0.01), ours_kb / max(peer_kb, 1)))
print(line)
PY
  done
done
