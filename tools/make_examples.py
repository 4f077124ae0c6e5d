#!/usr/bin/env python3
"""Generates the demonstration sequences in examples/ from a fixed seed.

The letters are generated, not taken from any organism. Where a demonstration needs a primer
to bind at a given place, the primer (or its reverse complement) is written in there.
Run from the project folder: python3 tools/make_examples.py
"""
import random

COMPLEMENT = str.maketrans("acgt", "tgca")


def reverse_complement(seq):
    return seq.translate(COMPLEMENT)[::-1]


def random_dna(rng, length):
    # No runs longer than four of one letter, so that the plain examples hold no stray repeats.
    out = []
    while len(out) < length:
        letter = rng.choice("acgt")
        if len(out) >= 4 and all(c == letter for c in out[-4:]):
            continue
        out.append(letter)
    return "".join(out)


def simple_example(rng):
    # First record, 636 letters: a forward primer site at its start (which also carries the
    # single-primer site), the single-primer site again on the other strand in the middle, and a
    # reverse primer site near the end.
    start = "atactccctccgtccctaaatatttgacgccgttga"
    single = "ccctaaatatttgacgccgttga"
    reverse = "actttgacaccatgagtaccacg"
    middle = random_dna(rng, 300 - len(start)) + reverse_complement(single)
    tail = random_dna(rng, 636 - len(start) - len(middle) - len(reverse) - 12)
    first = start + middle + tail + reverse_complement(reverse) + random_dna(rng, 12)
    assert len(first) == 636, len(first)
    second = random_dna(rng, 503)
    return first, second


def write(path, text):
    with open(path, "w", newline="") as f:
        f.write(text)


def main():
    rng = random.Random(20261212)
    first, second = simple_example(rng)
    write("examples/simple_example.fa", ">\r\n" + first + "\r\n\r\n>seq2 \r\n" + second + "\r\n")


if __name__ == "__main__":
    main()
