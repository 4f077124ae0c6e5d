#!/usr/bin/env python3
"""Writes a random genome with planted di-, tri- and tetranucleotide repeats.

usage: make_ssr_genome.py OUT.fa LENGTH [PART.fa PART_LENGTH]
One repeat of 8-30 units every 1-3 kb; PART.fa gets the first PART_LENGTH letters.
"""
import random
import sys


def main():
    out, length = sys.argv[1], int(sys.argv[2])
    rng = random.Random(7)
    table = bytes(b"acgt"[i % 4] for i in range(256))
    genome = bytearray(rng.randbytes(length).translate(table))
    units = ["ca", "at", "ag", "cag", "aat", "gaa", "ctt", "aaat", "gata", "tttc", "acag"]
    at = 500
    while at < length - 200:
        unit = rng.choice(units)
        rep = (unit * rng.randint(8, 30)).encode()
        genome[at:at + len(rep)] = rep
        at += len(rep) + rng.randint(1000, 3000)

    def write(path, seq):
        with open(path, "w") as f:
            f.write(">genome\n")
            for i in range(0, len(seq), 60):
                f.write(seq[i:i + 60].decode() + "\n")

    write(out, genome)
    if len(sys.argv) > 4:
        write(sys.argv[3], genome[:int(sys.argv[4])])


if __name__ == "__main__":
    main()
