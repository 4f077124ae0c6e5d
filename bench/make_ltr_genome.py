#!/usr/bin/python3
"""Writes a pseudo-genome of real plant and bacterial DNA with planted LTR retrotransposons.

usage: make_ltr_genome.py OUT.fa LENGTH ELEMENTS.tsv [CONTIG_LENGTH]

Background: pieces of 1-5 kb of real DNA shipped by Debian packages (the Arabidopsis thaliana
chloroplast genome and genomic clone of Biopython's test files, the E. coli and plant GenBank
entries of emboss-test), each in a random orientation with 20 % of its letters substituted, so
that no two pieces are near-identical repeats themselves. Falls back to random letters when none
of those files is installed.

Every 40-60 kb an element: LTR (150-500 nt, ending in "ca") + a primer-binding site from the
built-in list + internal region (4-8 kb) + the same LTR (identical, or with 1 % substitutions),
on either strand, never across a contig boundary. The genome is written as contigs of
CONTIG_LENGTH letters (default 100,000). ELEMENTS.tsv lists each element: contig, strand,
element start and end (1-based, contig coordinates), the two LTRs' last 150 letters as the
search reports them.
"""
import glob
import gzip
import random
import sys

PBS = """tggtatccgagc tggtatcggcat tggtatcagagc tggttccattgc tggccaagatat tggtggcgacgc tggtgctttcat
tggtgcgccagg tggtgattgatg tggtgatggaaa tggtgactccgc tggtctagtgct tggtccacaagt tggtcatggctg""".split()

SOURCES = [
    "/usr/share/doc/python-biopython-doc/Tests/GenBank/NC_000932.gb.gz",  # A. thaliana chloroplast
    "/usr/share/doc/python-biopython-doc/Tests/GenBank/arab1.gb.gz",  # A. thaliana genomic clone
    "/usr/share/EMBOSS/test/genbank/gbbct1.seq",  # E. coli
    "/usr/share/EMBOSS/test/genbank/gbpln1.seq",
    "/usr/share/EMBOSS/test/genbank/gbpln2.seq",
]
COMP = str.maketrans("acgt", "tgca")


def rc(s):
    return s.translate(COMP)[::-1]


def genbank_sequences(path):
    """The ORIGIN sections of a GenBank file, letters only."""
    opener = gzip.open if path.endswith(".gz") else open
    out, inside = [], False
    with opener(path, "rt", errors="replace") as f:
        for line in f:
            if line.startswith("ORIGIN"):
                inside = True
            elif line.startswith("//"):
                inside = False
            elif inside:
                out.append("".join(c for c in line.lower() if c in "acgt"))
    return "".join(out)


def main():
    out, length, table = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    contig = int(sys.argv[4]) if len(sys.argv) > 4 else 100_000
    rng = random.Random(16)
    pool = "".join(genbank_sequences(p) for p in SOURCES if glob.glob(p))
    if len(pool) < 20_000:
        sys.stderr.write("make_ltr_genome: no real DNA found, using random letters\n")
        pool = "".join(rng.choice("acgt") for _ in range(200_000))

    def mutate(s, rate):
        s = bytearray(s.encode())
        for i in rng.sample(range(len(s)), int(len(s) * rate)):
            s[i] = rng.choice(b"acgt".replace(bytes([s[i]]), b""))
        return s.decode()

    def background(n):
        parts, got = [], 0
        while got < n:
            size = rng.randint(1000, 5000)
            at = rng.randrange(0, len(pool) - size)
            piece = pool[at:at + size]
            if rng.random() < 0.5:
                piece = rc(piece)
            piece = mutate(piece, 0.2)
            parts.append(piece)
            got += len(piece)
        return "".join(parts)[:n]

    rows = []
    with open(out, "w") as f:
        for c in range(0, (length + contig - 1) // contig):
            size = min(contig, length - c * contig)
            seq = []
            pos = 0
            next_at = rng.randint(10_000, 40_000)
            while True:
                ltr_len = rng.randint(150, 500)
                internal = rng.randint(4000, 8000)
                total = 2 * ltr_len + 12 + internal
                if next_at + total + 1000 > size:
                    break
                seq.append(background(next_at - pos))
                ltr = mutate(background(ltr_len - 2), 0.0) + "ca"
                ltr3 = ltr if rng.random() < 0.5 else mutate(ltr[:-2], 0.01) + "ca"
                element = ltr + rng.choice(PBS) + background(internal) + ltr3
                strand = "+" if rng.random() < 0.5 else "-"
                seq.append(element if strand == "+" else rc(element))
                rows.append((c + 1, strand, next_at + 1, next_at + len(element), ltr[-150:], ltr3[-150:]))
                pos = next_at + len(element)
                next_at = pos + rng.randint(40_000, 60_000) - total
            seq.append(background(size - pos))
            text = "".join(seq)
            f.write(">contig%d\n" % (c + 1))
            for i in range(0, len(text), 60):
                f.write(text[i:i + 60] + "\n")
    with open(table, "w") as t:
        for row in rows:
            t.write("\t".join(str(x) for x in row) + "\n")


if __name__ == "__main__":
    main()
