#!/usr/bin/env python3
"""Writes a random genome and alignment queries for the alignment-search benchmark.

usage: make_alignment_queries.py OUTDIR LENGTH [GENES.fa]
OUTDIR/genome.fa: LENGTH random letters. OUTDIR/queries.fa: 60 pieces of the genome of
500-2000 letters, substituted at 0, 5, 10, 15 or 20 % (12 each), every second one on the other
strand, named "planted_<divergence>_<i>"; 20 real 16S genes from GENES.fa when given (absent
from the genome); 20 random sequences ("random_<i>").
"""
import random
import sys


def rc(s):
    return s.translate(str.maketrans("acgt", "tgca"))[::-1]


def main():
    out, length = sys.argv[1], int(sys.argv[2])
    rng = random.Random(7)
    genome = "".join(rng.choice("acgt") for _ in range(length))
    with open(out + "/genome.fa", "w") as g:
        g.write(">genome\n")
        for i in range(0, length, 60):
            g.write(genome[i:i + 60] + "\n")
    with open(out + "/queries.fa", "w") as q:
        for i in range(60):
            divergence = (i % 5) * 5
            size = rng.randrange(500, 2001)
            at = rng.randrange(0, length - size)
            piece = list(genome[at:at + size])
            for p in rng.sample(range(size), size * divergence // 100):
                piece[p] = rng.choice([c for c in "acgt" if c != piece[p]])
            text = "".join(piece)
            if i % 2:
                text = rc(text)
            q.write(">planted_%02d_%d\n%s\n" % (divergence, i, text))
        if len(sys.argv) > 3:
            genes, name, seq = [], None, []
            for line in open(sys.argv[3]):
                if line.startswith(">"):
                    if name:
                        genes.append((name, "".join(seq)))
                    name, seq = line[1:].split()[0], []
                else:
                    seq.append(line.strip().lower())
            if name:
                genes.append((name, "".join(seq)))
            for n, s in genes[:20]:
                q.write(">gene_%s\n%s\n" % (n, s))
        for i in range(20):
            size = rng.randrange(500, 2001)
            q.write(">random_%d\n%s\n" % (i, "".join(rng.choice("acgt") for _ in range(size))))


if __name__ == "__main__":
    main()
