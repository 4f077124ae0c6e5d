#!/usr/bin/env python3
"""Generates the demonstration sequences: examples/*.txt and src/app/example_texts.cpp.

The letters are generated from fixed seeds, not taken from any organism. Where a demonstration
needs a primer, an SNP site, a simple repeat or a repeated unit, it is written in.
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


def plant(seq, at, piece):
    return seq[:at] + piece + seq[at + len(piece):]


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


BACK = {"a": "gcn", "c": "tgy", "d": "gay", "e": "gar", "f": "tty", "g": "ggn", "h": "cay", "i": "ath",
        "k": "aar", "l": "ctn", "m": "atg", "n": "aay", "p": "ccn", "q": "car", "r": "cgn", "s": "tcn",
        "t": "acn", "v": "gtn", "w": "tgg", "y": "tay"}


def main():
    rng = random.Random(20261212)
    s636, s503 = simple_example(rng)
    r = random.Random(1468)
    s1468 = random_dna(r, 1468)
    for at, unit, copies in ((380, "ca", 15), (860, "gata", 8), (1240, "aag", 10)):
        s1468 = plant(s1468, at, unit * copies)
    r = random.Random(1140)
    s1140 = random_dna(r, 1140)
    for at, unit, copies in ((300, "ag", 14), (700, "tcc", 9)):
        s1140 = plant(s1140, at, unit * copies)
    s500 = random_dna(random.Random(500), 500)
    protein = "mstnkqhlvyrdaefgwpcihlnkrtsavemqyd" + "gflhrnkiwa"
    s132 = "".join(BACK[a] for a in protein)
    assert len(s132) == 132
    r = random.Random(633)
    s633 = random_dna(r, 633)
    s633 = plant(s633, 200, "tgtctggar")
    s633 = plant(s633, 450, "rgacaagcg")
    text633 = s633.replace("tgtctggar", "tgtctgga*R*").replace("rgacaagcg", "*R*gacaagcg")
    r = random.Random(626)
    s626 = random_dna(r, 626)
    s626 = plant(s626, 150, "TGAAACTTCTC")
    s626 = plant(s626, 420, "GGCTACAGAA")
    r = random.Random(690)
    s690 = random_dna(r, 690)
    s690 = plant(s690, 65, "agagtgtcccatctgtctggag")
    s690 = plant(s690, 620, reverse_complement("tcatccctggttccttgaggggt"))
    r = random.Random(1241)
    s1241 = ""
    units = ["ca", "ga", "tc", "aat", "gca", "tttc", "gata", "agg", "at"]
    while len(s1241) < 1241:
        s1241 += random_dna(r, r.randint(20, 40)) + r.choice(units) * r.randint(6, 12)
    s1241 = s1241[:1241]
    r = random.Random(2628)
    unit = random_dna(r, 73)
    s2628 = ""
    for _ in range(36):
        copy = list(unit)
        for _ in range(r.randint(0, 3)):
            copy[r.randrange(73)] = r.choice("acgt")
        s2628 += "".join(copy)
    assert len(s2628) == 2628

    crlf = "\r\n"
    examples = [
        ("mnuGlobalPCR", "PCR Example: simple example", ">" + crlf + s636 + crlf + crlf + ">seq2 " + crlf + s503 + crlf, ""),
        ("mnuProteinDNA", "PCR Example: degenerated DNA", "> -protein " + crlf + s132, ""),
        ("mnuFrameControl", "PCR example: reading frame control",
         "> -frame/1/2/  = 1:1 and 2:2, alternatively /11/22/ " + crlf + s1468 + crlf + crlf, ""),
        ("mnuExample", "PCR Example: SSR primers design", "> -ssr/200 -add5e=ttttacgta " + crlf + s1468, ""),
        ("mnuExample1", "qPCR Example: LUX primers design to SSR", "> -ssr/200 -llux  " + crlf + s1140, ""),
        ("mnuExample8", "PCR Example: hairpin primers design", "> -c5=tsn! -c3=wss! (200-300) -lloop/6 -rloop/8" + crlf + s500, ""),
        ("mnuSelfReporting", "qPCR Example: Self-Reporting primers design", "> -lslfrep/15 " + crlf + s636, ""),
        ("mnuExample3", "PCR Example: 3' and 5'-end control", "> -c5=tsn! -c3=wss! " + crlf + s500, ""),
        ("mnuExample4", "PCR Example: two primers",
         "> -fp=atactccctccgtccctaaa -fp=actttgacaccatgagtaccacg -npd" + crlf + s636, ""),
        ("mnuOnePrimer", "PCR example: one primer in PCR", ">  -fp=ccctaaatatttgacgccgttga -npd " + crlf + s636, ""),
        ("mnuExample6", "PCR Example: direct SNP primers", "> -lsnp=tgtctggar -rsnp=rgacaagcg " + crlf + text633, ""),
        ("mnuFixPrimer", "PCR Example: fixed primer design",
         "> -lsnp=TGAAACTTCTC -rsnp=GGCTACAGAA  :two fixed sites " + crlf + s626, ""),
        ("mnuExample9", "PCR Example: fixed primer and Hairpin design",
         "> -lfp=atactccctccgtccctaaa -rfp=actttgacaccatgagtaccacg -loop/6" + crlf + s636, ""),
        ("mnuExample15", "Multitask PCR Example: several targets",
         "> -tag300-800/200 -tag1000-1200/100 -any " + crlf + s1468 + crlf + crlf, ""),
        ("mnuAllSSR", "Multitask PCR Example: all SSR targets", "> -ssr" + crlf + s1241, ""),
        ("mnuExample5", "Probe design Example: TaqMan", "> -taqman300-500 -mnpl=25 -mntm=60 -c5=thn! -c3=nnn! " + crlf + s690,
         ">1F66_87 " + crlf + "5'-agagtgtcccatctgtctggag" + crlf + ">1R621_644 " + crlf + "5'-tcatccctggttccttgaggggt"),
        ("mnuRepeats", "Example Repeats Search", ">gi|532319|pir|tvfv2e|tvfv2e envelope protein" + crlf + s2628, ""),
    ]
    with open("examples/simple_example.fa", "w", newline="") as f:
        f.write(examples[0][2])
    for name, caption, text, primers in examples:
        with open("examples/%s.txt" % name, "w", newline="") as f:
            f.write(text)
        if primers:
            with open("examples/%s.primers.txt" % name, "w", newline="") as f:
                f.write(primers)

    def escape(text):
        return text.replace("\\", "\\\\").replace('"', '\\"').replace("\r", "\\r").replace("\n", "\\n")

    def literal(text):
        # Cut before escaping, so that no escape sequence is split between two literals.
        pieces = ['        "%s"' % escape(text[i:i + 90]) for i in range(0, len(text), 90)]
        return "\n".join(pieces) or '        ""'

    with open("src/app/example_texts.cpp", "w", newline="\n") as f:
        f.write("// Generated by tools/make_examples.py from fixed seeds; change that script, not this file.\n// clang-format off\n")
        f.write('#include "app/examples.hpp"\n\nnamespace amplora::app {\n\n')
        f.write("const std::vector<Example>& Examples() {\n    static const std::vector<Example> examples = {\n")
        for name, caption, text, primers in examples:
            f.write('        {"%s", "%s",\n%s,\n%s},\n' % (name, caption.replace('"', '\\"'), literal(text), literal(primers)))
        f.write("    };\n    return examples;\n}\n\n}  // namespace amplora::app\n")


if __name__ == "__main__":
    main()
