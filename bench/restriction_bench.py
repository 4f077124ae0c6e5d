#!/usr/bin/python3
"""Biopython's side of the restriction benchmark and of the plasmid test.

usage:
  restriction_bench.py genome OUT.fa LENGTH        random genome (a c g t, fixed seed)
  restriction_bench.py biopython IN.fa OUT.tsv     Biopython's Restriction analysis (linear) of
                                                   the first sequence with every table row that
                                                   REBASE describes; prints the seconds taken
                                                   (wall, then processor)
  restriction_bench.py compare REPORT OUT.tsv      Amplora's "Cutter" report against OUT.tsv
  restriction_bench.py golden GENBANK.gz DIR       DIR/input.fa and DIR/biopython.tsv for the test

OUT.tsv holds one line per compared table row: row index (from 0), REBASE name, cut positions.
"""
import gzip
import os
import random
import sys
import time

sys.path.insert(0, "/usr/lib/python3/dist-packages")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import make_enzyme_table as table  # noqa: E402
from Bio import Restriction  # noqa: E402
from Bio.Restriction import Analysis, RestrictionBatch  # noqa: E402
from Bio.Seq import Seq  # noqa: E402


def compared_rows():
    """Rows whose data come from REBASE as Biopython ships it: (row, printed name, REBASE name)."""
    rows = []
    for i, (name, key) in enumerate(table.row_keys()):
        if key in table.EXTRA or key in table.UNKNOWN or key in table.TELLING_CUTS:
            continue
        if key not in table.rest_dict or table.rest_dict[key]["fst5"] is None:
            continue
        rows.append((i, name, key))
    return rows


def read_fasta(path):
    seq = []
    with open(path) as f:
        next(f)
        for line in f:
            if line.startswith(">"):
                break
            seq.append(line.strip())
    return "".join(seq).upper()


def biopython(fasta, out):
    seq = Seq(read_fasta(fasta))
    rows = compared_rows()
    batch = RestrictionBatch([getattr(Restriction, key) for _, _, key in rows])
    start, cpu = time.perf_counter(), time.process_time()
    found = Analysis(batch, seq, linear=True).full()
    seconds, cpu = time.perf_counter() - start, time.process_time() - cpu
    with open(out, "w") as f:
        for i, _, key in rows:
            cuts = sorted(found[getattr(Restriction, key)])
            f.write("%d\t%s\t%s\n" % (i, key, " ".join(map(str, cuts))))
    print("%.3f %.3f" % (seconds, cpu))


def read_report(path):
    """{(name, SITE): [positions]} of the first record of a Cutter report."""
    cuts = {}
    with open(path, newline="") as f:
        for line in f.read().split("\r\n")[3:]:
            if "\t" not in line:
                break
            name, site, rest = line.split("\t", 2)
            cuts[(name, site)] = [int(x) for x in rest.split(":", 1)[1].split()]
    return cuts


def compare(report, tsv):
    ours = read_report(report)
    names = table.row_keys()
    rows = agree = 0
    differ = []
    for line in open(tsv):
        i, key, positions = (line.rstrip("\n").split("\t") + [""])[:3]
        name = names[int(i)][0]
        site = table.row(name, key)[1].upper()
        theirs = [int(x) for x in positions.split()]
        rows += 1
        if ours.get((name, site), []) == theirs:
            agree += 1
        else:
            differ.append(name)
    print("%d %d %s" % (rows, agree, ",".join(differ[:10])))


def genome(out, length):
    rng = random.Random(20261212)
    with open(out, "w") as f:
        f.write(">genome\n")
        for start in range(0, length, 1 << 20):
            n = min(1 << 20, length - start)
            chunk = "".join(rng.choices("acgt", k=n))
            f.write("\n".join(chunk[k:k + 60] for k in range(0, n, 60)) + "\n")


def golden(genbank, folder):
    from Bio import SeqIO
    import warnings
    warnings.simplefilter("ignore")
    record = SeqIO.read(gzip.open(genbank, "rt"), "genbank")
    seq = str(record.seq).lower()
    with open(os.path.join(folder, "input.fa"), "w") as f:
        f.write(">%s\n" % os.path.basename(genbank).split(".")[0])
        f.write("\n".join(seq[k:k + 60] for k in range(0, len(seq), 60)) + "\n")
    biopython(os.path.join(folder, "input.fa"), os.path.join(folder, "biopython.tsv"))


if __name__ == "__main__":
    mode, args = sys.argv[1], sys.argv[2:]
    {"genome": lambda: genome(args[0], int(args[1])),
     "biopython": lambda: biopython(*args),
     "compare": lambda: compare(*args),
     "golden": lambda: golden(*args)}[mode]()
