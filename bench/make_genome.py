#!/usr/bin/env python3
"""Writes a random genome with planted primer sites, and primer files for the benchmarks.

usage: make_genome.py OUTDIR LENGTH
Writes OUTDIR/genome.fa, OUTDIR/standard.fa and OUTDIR/random.fa (FASTA primer lists), and
OUTDIR/standard.pairs, OUTDIR/random.pairs (name forward reverse, for EMBOSS primersearch).
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools"))


def rc(s):
    return s.translate(str.maketrans("acgt", "tgca"))[::-1]


def standard_primers():
    # The built-in list, read from its source file so that the two never differ.
    src = os.path.join(os.path.dirname(__file__), "..", "src", "insilico", "standard_primers.cpp")
    primers = []
    for line in open(src):
        line = line.strip()
        if line.startswith('{"') and '", "' in line:
            name, seq = line[2:].split('", "')
            primers.append((name, seq.split('"')[0]))
    return primers


def main():
    out, length = sys.argv[1], int(sys.argv[2])
    rng = random.Random(42)
    genome = bytearray(rng.choice(b"acgt") for _ in range(length))
    std = standard_primers()
    rnd = [("r%d" % i, "".join(rng.choice("acgt") for _ in range(20))) for i in range(1000)]
    # Plant every standard primer pair and every random pair as a 300-2000 bp product.
    for plist in (std, rnd):
        for i in range(0, len(plist) - 1, 2):
            f, r = plist[i][1], plist[i + 1][1]
            at = rng.randrange(0, length - 3000)
            size = rng.randrange(300, 2000)
            genome[at:at + len(f)] = f.encode()
            end = at + size
            genome[end - len(r):end] = rc(r).encode()
    with open(os.path.join(out, "genome.fa"), "w") as g:
        g.write(">genome\n")
        for i in range(0, length, 60):
            g.write(genome[i:i + 60].decode() + "\n")
    for name, plist in (("standard", std), ("random", rnd)):
        with open(os.path.join(out, name + ".fa"), "w") as f:
            for n, s in plist:
                f.write(">%s\n%s\n" % (n.replace(" ", "_"), s))
        with open(os.path.join(out, name + ".pairs"), "w") as f:
            for i in range(0, len(plist) - 1, 2):
                f.write("%s %s %s\n" % (plist[i][0].replace(" ", "_"), plist[i][1], plist[i + 1][1]))


if __name__ == "__main__":
    main()
