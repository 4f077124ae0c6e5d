#!/usr/bin/env bash
# The alignment search ("Alignment", the alignment window's search) of 100 queries against a
# 5 Mb genome, side by side with blastn -task blastn (Debian ncbi-blast+, database built with
# makeblastdb, both counted) on the same files: time, peak memory, and the share of planted
# pieces found at each divergence (random queries and 16S genes are not in the genome: any hit
# of theirs is a false one).
# Usage: alignment_bench.sh AMPLORA [LENGTH]
set -euo pipefail
amplora=$(realpath "$1")
length=${2:-5000000}
here=$(dirname "$0")
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
command -v blastn >/dev/null || DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq ncbi-blast+
gold=/usr/share/microbiomeutil-data/RESOURCES/rRNA16S.gold.fasta
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_alignment_queries.py" "$work" "$length" $([ -f "$gold" ] && echo "$gold")
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1; cat "$work/time"; }
read -r db db_kb < <(measure makeblastdb -in "$work/genome.fa" -dbtype nucl -out "$work/db")
read -r peer peer_kb < <(measure blastn -task blastn -query "$work/queries.fa" -db "$work/db" -outfmt 6 \
                           -evalue 1e-5 -num_threads 1 -out "$work/blast.tsv")
for k in 7 11; do
# Both strands, as blastn searches them; no marked copy of the genome.
read -r ours ours_kb < <(measure "$amplora" run Alignment "$work/genome.fa" --queries "$work/queries.fa" \
                           --out "$work/out" --set Dialog.AntiReverse=1 --set Dialog.CapsCheck=0 \
                           --set "Dialog.wSize=$k" --threads 1)
python3 - "$work" "$ours" "$ours_kb" "$db" "$peer" "$peer_kb" "$k" <<'PY'
import collections, re, sys
work, ours, ours_kb, db, peer, peer_kb, k = sys.argv[1:]
ours, peer = float(ours), float(db) + float(peer)
names = [l[1:].split()[0] for l in open(work + "/queries.fa") if l.startswith(">")]
# Amplora: a query block is its header line after the rule lines; a hit is a "Similarity=" line.
# Chance alignments of a few dozen letters pass the default filters; a hit of 100 bp or more is
# what a user reads as "found".
found_ours, short_ours, current = set(), set(), None
text = open(work + "/out/result.txt", encoding="utf-8", errors="replace", newline="").read()
for line in text.split("\r\n"):
    if line.startswith(">") and line[1:].split() and line[1:].split()[0] in names:
        current = line[1:].split()[0]
    elif line.startswith("Similarity=") and current:
        m = re.match(r"Similarity=\d+% (\d+) bp", line)
        (found_ours if m and int(m.group(1)) >= 100 else short_ours).add(current)
found_peer = {l.split("\t")[0] for l in open(work + "/blast.tsv")}
def share(found, prefix):
    group = [n for n in names if n.startswith(prefix)]
    return "%d/%d" % (len([n for n in group if n in found]), len(group))
print("Alignment search, K=%s, %d queries against %s letters: amplora %.1f s, %.0f MB peak; "
      "makeblastdb + blastn -task blastn %.1f s, %.0f MB peak; time ratio %.2f (goal <= 1), memory ratio %.2f"
      % (k, len(names), open(work + "/genome.fa").read().count("\n") * 60, ours, int(ours_kb) / 1024, peer,
         int(peer_kb) / 1024, ours / max(peer, 0.01), int(ours_kb) / max(int(peer_kb), 1)))
for d in ("00", "05", "10", "15", "20"):
    print("  planted, %s %% substituted: amplora %s, blastn %s" % (d, share(found_ours, "planted_" + d),
                                                                   share(found_peer, "planted_" + d)))
print("  false hits of 100 bp or more (random / 16S genes): amplora %s / %s, blastn %s / %s; "
      "amplora queries with only shorter chance hits: %d"
      % (share(found_ours, "random_"), share(found_ours, "gene_"), share(found_peer, "random_"),
         share(found_peer, "gene_"), len(short_ours - found_ours)))
PY
done
