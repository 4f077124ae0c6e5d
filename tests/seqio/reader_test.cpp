/*
 * Tests the sequence text reader. ReadSequenceText detects a layout, fills a SequenceSet, and
 * reports the layout and whether a block layout reached its capacity. LoadTextFile turns a file,
 * rich text included, into text with CRLF line ends. Most tests compare each record's header name
 * and cleaned DNA with an expected list; others check raw headers and sequences, protein text, set
 * names, capacity, random bytes and real files of several formats.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "core/file_error.hpp"
#include "core/sequence_ops.hpp"
#include "seqio/sequence_reader.hpp"
#include "seqio/text_file.hpp"
#include "support/test_support.hpp"

namespace amplora::seqio {
namespace {

struct Expected {
    std::string name;
    std::string sequence;  // after CleanDna
};

// Reads text into a fresh Working set as DNA, reports the layout if asked, and reduces each record
// to its header name and core::CleanDna of its sequence.
std::vector<Expected> Read(std::string_view text, InputLayout* layout = nullptr) {
    SequenceSet set;
    const auto outcome = ReadSequenceText(text, set, SetName::Working, SequenceKind::Dna);
    if (layout) *layout = outcome.layout;
    std::vector<Expected> out;
    for (const auto& r : set) out.push_back({core::HeaderName(r.header), core::CleanDna(r.sequence)});
    return out;
}

// Equality and printing let EXPECT_EQ compare and report whole record lists.
bool operator==(const Expected& a, const Expected& b) {
    return a.name == b.name && a.sequence == b.sequence;
}
std::ostream& operator<<(std::ostream& os, const Expected& e) {
    return os << "{" << e.name << ", " << e.sequence << "}";
}

// One case: the input text, the layout it must be detected as, and its records as names with
// cleaned sequences.
struct LayoutCase {
    const char* title;
    std::string text;
    InputLayout layout;
    std::vector<Expected> records;
};

TEST(ReadSequenceText, EveryLayout) {
    // The expectations show names in lower case and sequences without spaces, gaps, dots or line
    // ends, with u read as t. An unnamed FASTA record is named by its position, here 2. A
    // letterless FASTA record is dropped, but a letterless EMBL entry is kept. A tab line without
    // a tab joins the next line's name, and the Clustal line of stars is ignored.
    const LayoutCase cases[] = {
        {"raw letters", "ACGT ACGT", InputLayout::Raw, {{"", "acgtacgt"}}},
        {"raw RNA", "acgu\r\nuuaa", InputLayout::Raw, {{"", "acgtttaa"}}},
        {"fasta",
         ">One seq\r\nACGT\r\nNNAC\r\n>two\r\ngg tt\r\n",
         InputLayout::Fasta,
         {{"one seq", "acgtnnac"}, {"two", "ggtt"}}},
        {"fasta unnamed second record",
         ">a\r\nac\r\n>\r\nTT\r\n",
         InputLayout::Fasta,
         {{"a", "ac"}, {"2", "tt"}}},
        {"fasta empty record skipped", ">a\r\n\r\n>b\r\nca\r\n", InputLayout::Fasta, {{"b", "ca"}}},
        {"fasta without any sequence is raw", ">acg\r\n", InputLayout::Fasta, {{"", "acg"}}},
        {"fasta with Alignment in a header", ">my alignment x\r\nacgtacgt\r\n", InputLayout::Alignment, {}},
        {"tab columns",
         "s1\tACGT\textra\r\ns2\tgg\t\r\n",
         InputLayout::TabColumns,
         {{"s1", "acgt"}, {"s2", "gg"}}},
        {"tab line without tab joins the next name",
         "note\r\ns1\tac\tx\r\n",
         InputLayout::TabColumns,
         {{"notes1", "ac"}}},
        {"embl",
         "ID   X; DNA.\r\nAC   AB000001; AB000002;\r\nSQ   Sequence 8 BP;\r\n     acgtacgt 8\r\n//\r\n",
         InputLayout::Embl,
         {{"ab000001", "acgtacgt"}}},
        {"embl entry without SQ keeps its sequence from the next",
         "ID   A\r\nAC   A1;\r\n//\r\nID   B\r\nAC   B1;\r\nSQ   x\r\nggcc\r\n//\r\n",
         InputLayout::Embl,
         {{"a1", ""}, {"b1", "ggcc"}}},
        {"genbank with origin inside annotation",
         "LOCUS x\r\nACCESSION   U1\r\nFEATURES\r\n     rep_origin      1..4\r\nORIGIN\r\n        1 "
         "acgt\r\n//\r\n",
         InputLayout::GenBank,
         {{"u1", "acgt"}}},
        {"mega interleaved",
         "#mega\r\n!Title x;\r\n#a acgt\r\n#b ggcc\r\n\r\n#a tt\r\n#b aa\r\n",
         InputLayout::Mega,
         {{"a", "acgttt"}, {"b", "ggccaa"}}},
        {"blast",
         "Query= q\r\n>hit one\r\nQuery: 1 acgt 4\r\nSbjct: 5 acGT 8\r\nSbjct: 9 tt-a 12\r\n",
         InputLayout::Blast,
         {{"hit one", "acgttta"}}},
        {"blast without hit lines",
         "query x\r\nsbjct: 1 acgg 4\r\n",
         InputLayout::Blast,
         {{"sbjct", "acgg"}}},
        {"msf",
         "x MSF: 8\r\n//\r\n\r\nseqa    ACGT.ACG\r\nseqb    AC-TTACG\r\n\r\nseqa    TT\r\n",
         InputLayout::Msf,
         {{"seqa", "acgtacgtt"}, {"seqb", "acttacg"}}},
        {"dialign",
         "dialign *\r\nx\r\ns1    1   ACGT acgt\r\ns2    1   AC-- acgt\r\ns1    9   TT\r\n",
         InputLayout::Dialign,
         {{"s1", "acgtacgttt"}, {"s2", "acacgt"}}},
        {"clustal",
         "CLUSTAL W multiple sequence alignment\r\n\r\nalpha   ACGTAC-GT\r\nbeta    ACGTACCGT\r\n"
         "        ***** **\r\n\r\nalpha   AC\r\nbeta    GG\r\n",
         InputLayout::Alignment,
         {{"alpha", "acgtacgtac"}, {"beta", "acgtaccgtgg"}}},
    };
    for (const auto& c : cases) {
        InputLayout layout;
        EXPECT_EQ(Read(c.text, &layout), c.records) << c.title;
        EXPECT_EQ(layout, c.layout) << c.title;
    }
}

TEST(ReadSequenceText, LineEndsDoNotMatter) {
    const std::string crlf = ">a b\r\nAC\r\nGT\r\n>c\r\nTT";
    // LF alone, CR alone and mixed line ends must all read the same as CRLF.
    for (const std::string& text : {std::string(">a b\nAC\nGT\n>c\nTT"), std::string(">a b\rAC\rGT\r>c\rTT"),
                                    std::string(">a b\r\nAC\nGT\r>c\nTT\n")})
        EXPECT_EQ(Read(text), Read(crlf)) << text;
}

TEST(ReadSequenceText, EmptyTextEmptiesOnlyEditorSets) {
    // Both sets start non-empty, with 2 and 3 records.
    SequenceSet working(2), primers(3);
    EXPECT_EQ(ReadSequenceText("", working, SetName::Working, SequenceKind::Dna).layout, InputLayout::Raw);
    EXPECT_TRUE(working.empty());
    // Empty text reads as Raw; the Working set above was emptied, but the PrimerList set keeps its
    // three records.
    ReadSequenceText("", primers, SetName::PrimerList, SequenceKind::Dna);
    EXPECT_EQ(primers.size(), 3u);
}

TEST(ReadSequenceText, HeadersAndProteinText) {
    SequenceSet set;
    ReadSequenceText(">Pep\r\nMKV* 12\r\n", set, SetName::Working, SequenceKind::Protein);
    ASSERT_EQ(set.size(), 1u);
    // For FASTA protein text the header is lower-cased and ends in a space and CRLF. The sequence
    // keeps digits and * but loses spaces, and the protein field keeps only the letters and *.
    EXPECT_EQ(set[0].header, ">pep \r\n");
    EXPECT_EQ(set[0].sequence, "mkv*12");
    EXPECT_EQ(set[0].protein, "mkv*");

    ReadSequenceText("LOCUS\r\nACCESSION   P1\r\nORIGIN\r\n 1 mkv\r\n//\r\n", set, SetName::Working,
                     SequenceKind::Protein);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_TRUE(set[0].protein.empty());  // block layouts are not cleaned here

    ReadSequenceText("query\r\n>gi|1| hit\r\nsbjct: 1 ac 2\r\n", set, SetName::Working, SequenceKind::Dna);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].header, ">gi|1| hit");
    // A BLAST hit keeps its definition line as header and its Sbjct lines raw, position numbers
    // and line ends included; CleanDna strips them later.
    EXPECT_EQ(set[0].sequence, " \r\n1 ac 2 \r\n");
}

TEST(ReadSequenceText, BlockLayoutsStopAtTheirCapacity) {
    std::string text = "x MSF\r\n//\r\n";
    // Writes 10001 MSF rows; the reader must stop at kBlockLayoutCapacity records and set
    // capacityReached.
    for (int i = 0; i <= 10000; ++i) text += "s" + std::to_string(i) + "    acgt\r\n";
    SequenceSet set;
    const auto outcome = ReadSequenceText(text, set, SetName::Working, SequenceKind::Dna);
    EXPECT_EQ(outcome.layout, InputLayout::Msf);
    EXPECT_TRUE(outcome.capacityReached);
    EXPECT_EQ(set.size(), kBlockLayoutCapacity);
}

TEST(ReadSequenceText, AnyBytesGiveALayoutAndNoCrash) {
    std::mt19937 rng(3);
    const std::string keys[] = {">",  "\t",    "alignment", "query", "sbjct", "msf", "//",        "dialign",
                                "*",  "#mega", "#",         "id ",   "ac ",   "sq ", "accession", "origin",
                                "\r", "\n",    ";",         "    ",  "1",     "acgt"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int pieces = static_cast<int>(rng() % 40);
        for (int i = 0; i < pieces; ++i) {
            // About a third of the pieces are random bytes and the rest are layout keywords, line
            // ends and letters, so detection sees broken mixes of every layout.
            if (rng() % 3 == 0)
                text.push_back(static_cast<char>(rng() % 256));
            else
                text += keys[rng() % std::size(keys)];
        }
        SequenceSet set;
        const auto outcome = ReadSequenceText(text, set, SetName::Working, SequenceKind::Dna);
        // Any input must yield one of the layouts, whose values run up to 10.
        EXPECT_LE(static_cast<int>(outcome.layout), 10);
    }
}

std::string Fixture(const std::string& name) {
    // Fixtures live in seqio/data under the folder named by the AMPLORA_TEST_DATA macro.
    return LoadTextFile(std::string(AMPLORA_TEST_DATA) + "/seqio/data/" + name);
}

struct RealFile {
    const char* file;
    InputLayout layout;
    std::vector<std::tuple<std::string, std::size_t, std::string, std::string>>
        records;  // name, length, head, tail
};

TEST(ReadSequenceText, RealFiles) {
    // Names, lengths and ends as an independent reader (Biopython) gives them.
    const RealFile files[] = {
        {"dna.embl", InputLayout::Embl, {{"e10002", 100, "acgtacgtacgt", "acgtacgtacgt"}}},
        {"cor6_6.gb",
         InputLayout::GenBank,
         {{"x55053", 513, "aacaaaacacac", "aaaaaaaaaaaa"},
          {"x62281", 880, "atttggcctata", "cgttgaattata"},
          {"m81224", 441, "aaaaaaacacaa", "gatttaagcttc"},
          {"aj237582", 206, "ggacaaggccaa", "gagaagaccggc"},
          {"l31939", 282, "aacaaaactcaa", "cgttgtggtttt"},
          {"af297471", 497, "atggcagacaac", "atgaacaagtag"}}},
        {"dna.msf",
         InputLayout::Msf,
         {{"msfm1", 120, "acgtacgtacgt", "acgtacgtacgt"},
          {"msfm2", 116, "acgtacgtacgt", "tgcaacgtacgt"},
          {"msfm3", 120, "acgtacgtacgt", "acgtacgtacgt"}}},
        {"opuntia.aln",
         InputLayout::Alignment,
         {{"gi|6273285|gb|af191659.1|af191", 146, "tatacattaaag", "tagtgtaccaga"},
          {"gi|6273284|gb|af191658.1|af191", 148, "tatacattaaag", "tagtgtaccaga"},
          {"gi|6273287|gb|af191661.1|af191", 146, "tatacattaaag", "tagtgtaccaga"},
          {"gi|6273286|gb|af191660.1|af191", 146, "tatacataaaag", "tagtgtaccaga"},
          {"gi|6273290|gb|af191664.1|af191", 150, "tatacattaaag", "tagtgtaccaga"},
          {"gi|6273289|gb|af191663.1|af191", 150, "tatacattaaag", "tagtataccaga"},
          {"gi|6273291|gb|af191665.1|af191", 156, "tatacattaaag", "tagtgtaccaga"}}},
        {"test1.mega",
         InputLayout::Mega,
         {{"mouse", 36, "aattttta", "ccccgggggg"},
          {"human", 36, "aaccctta", "ccccgggggg"},
          {"cat", 36, "aatttttacaaa", "ccccgggggg"}}},
        {"test2.mega",
         InputLayout::Mega,
         {{"mouse", 36, "aattttta", "ccccgggggg"},
          {"human", 36, "aaccctta", "ccccgggggg"},
          {"cat", 36, "aatttttacaaa", "ccccgggggg"}}},
        {"test4.mega",
         InputLayout::Mega,
         {{"cat", 15, "attcccggccg", "accc"},
          {"rat", 15, "attcccggggg", "accc"},
          {"rabbit", 15, "attcccgggaa", "accc"}}},
        {"dialign.ali",
         InputLayout::Dialign,
         {{"s1", 113, "acgtacgtagctagc", "gtcgatcgatcgatcg"},
          {"s2", 113, "acgtacgtagctagctagcatcgatcgaaaaa", "gtcgatcgatcgatcg"},
          {"s3", 113, "acgtaggtagc", "gtcgatcgatcgatcg"}}},
    };
    for (const auto& f : files) {
        InputLayout layout;
        const auto records = Read(Fixture(f.file), &layout);
        EXPECT_EQ(layout, f.layout) << f.file;
        ASSERT_EQ(records.size(), f.records.size()) << f.file;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const auto& [name, length, head, tail] = f.records[i];
            EXPECT_EQ(records[i].name, name) << f.file;
            // Only the length and the first and last letters are checked, not the whole sequence.
            EXPECT_EQ(records[i].sequence.size(), length) << f.file << " " << name;
            EXPECT_TRUE(records[i].sequence.starts_with(head)) << f.file << " " << records[i].sequence;
            EXPECT_TRUE(records[i].sequence.ends_with(tail)) << f.file << " " << records[i].sequence;
        }
    }
}

TEST(ReadSequenceText, RealFilesOfOtherTools) {
    // Plasmid-editor GenBank without ACCESSION, a BLAST report without hits, continued
    // definition lines of legacy BLAST, and BLAST+ hits: as Biopython reads them.
    const RealFile files[] = {
        {"pBAD30.gb", InputLayout::GenBank, {{"pbad30", 4923, "gctagcggagtg", "tatttgcccatg"}}},
        {"blastp_no_hits.txt", InputLayout::Blast, {}},
        // A sequence whose first block holds gaps alone stays in its place.
        {"odd_consensus.aln",
         InputLayout::Alignment,
         {{"at3g20900.1-cds", 207, "atgaacaaagta", "ggaacagagtag"},
          {"at3g20900.1-seq", 687, "atgaacaaagta", "ggaacagagtag"}}},
        {"blastn_continued_deflines.txt",
         InputLayout::Blast,
         {{"gi|1348916|gb|g26684|g26684", 285, "gatccctaccct", "gtntgttatttc"},
          {"gi|720683|gb|g03725|g03725", 16, "ctcaataaatgc", "ataaatgctagt"},
          {"gi|4516686|dbj|au026763.1|au026763", 16, "ggaaagttcttg", "agttcttgtagc"},
          {"gi|6120827|gb|g55508.1|g55508", 19, "gaaataaaaatg", "aaatggaaagtt"}}},
        {"blastplus_blastn.txt",
         InputLayout::Blast,
         {{"gi|356995852|ref|nm_013633.3|", 490, "gaggtgaaaccg", "ggagctagaaca"},
          {"gi|377833530|ref|xr_141831.1|", 490, "gaggtgaaaccg", "ggagctagaaca"},
          {"gi|260269517|ref|nm_001009178.2|", 488, "gaggtgcaaaca", "gaaggagctaga"},
          {"gi|295390144|ref|nr_033594.1|", 393, "atggctggacac", "gaaggagctaga"},
          {"gi|354487499|ref|xm_003505863.1|", 437, "atggctggacac", "ggaactggaaca"},
          {"gi|94721341|ref|nm_001040441.1|", 115, "gccattgcactc", "tcaaaaaaaaaa"},
          {"gi|332237160|ref|xm_003267724.1|", 62, "gccattgcactc", "aaaaaaaaaaaa"},
          {"gi|332254616|ref|xm_003276378.1|", 66, "tcatgccactgc", "aaaaaaaaaaaa"},
          {"gi|332865370|ref|xm_527768.3|", 66, "tcacgccattgc", "aaaaaaaaaaaa"},
          {"gi|332865372|ref|xm_003318468.1|", 66, "tcacgccattgc", "aaaaaaaaaaaa"}}},
    };
    for (const auto& f : files) {
        SequenceSet set;
        const auto outcome = ReadSequenceText(Fixture(f.file), set, SetName::Working, SequenceKind::Dna);
        EXPECT_EQ(outcome.layout, f.layout) << f.file;
        ASSERT_EQ(set.size(), f.records.size()) << f.file;
        for (std::size_t i = 0; i < set.size(); ++i) {
            const auto& [name, length, head, tail] = f.records[i];
            // The name as the reports print it; a BLAST hit is named by its definition's first word.
            const std::string& header = set[i].header;
            // The name is the header from its second character up to the first space or CR; a
            // header with neither gives everything after the first character.
            EXPECT_EQ(header.substr(1, header.find_first_of(" \r") - 1), name) << f.file;
            // These records keep their raw sequences, so they are cleaned here before being
            // measured.
            const std::string sequence = core::CleanDna(set[i].sequence);
            EXPECT_EQ(sequence.size(), length) << f.file << " " << name;
            EXPECT_TRUE(sequence.starts_with(head)) << f.file << " " << sequence;
            EXPECT_TRUE(sequence.ends_with(tail)) << f.file << " " << sequence;
        }
    }
}

TEST(ReadSequenceText, MendedLayoutRules) {
    const LayoutCase cases[] = {
        {"genbank without accession is named by its locus",
         "LOCUS       pTest        8 bp    DNA   circular\r\nFEATURES             Location/Qualifiers\r\n"
         "     rep_origin      1..8\r\nORIGIN\r\n        1 acgtacgt\r\n//\r\n",
         InputLayout::GenBank,
         {{"ptest", "acgtacgt"}}},
        {"genbank with an empty accession",
         "LOCUS       AB070938    4 bp\r\nACCESSION   \r\nORIGIN\r\n 1 ggcc\r\n//\r\n"
         "LOCUS       X2    2 bp\r\nACCESSION   U2\r\nORIGIN\r\n 1 tt\r\n//\r\n",
         InputLayout::GenBank,
         {{"ab070938", "ggcc"}, {"u2", "tt"}}},
        {"mega identity dots",
         "#mega\r\n!Title x;\r\n!Format DataType=DNA indel=- Identical=.;\r\n\r\n"
         "#one ACGTACGT\r\n#two ..T...-A\r\n#three .A......\r\n\r\n#one GG\r\n#two .A\r\n#three ..\r\n",
         InputLayout::Mega,
         {{"one", "acgtacgtgg"}, {"two", "acttacaga"}, {"three", "aagtacgtgg"}}},
        {"mega dots without the declaration stay gaps",
         "#mega\r\n#one ACGT\r\n#two A..T\r\n",
         InputLayout::Mega,
         {{"one", "acgt"}, {"two", "at"}}},
        {"blast report without hits",
         "BLASTN 2.2.26+\r\n\r\nQuery= q1\r\nLength=30\r\n\r\n***** No hits found *****\r\n\r\n"
         "Sequences producing significant alignments: none\r\n",
         InputLayout::Blast,
         {}},
        {"rich text",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Courier New;}}{\\colortbl ;\\red0\\green0\\blue0;}"
         "\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 >seq1 -tag10-20\\par\r\nACGT\\'41CGT\\par acgt\\par "
         "{\\*\\generator Riched20;}>two\\par GGCC\\u8211?TT\\par\r\n}\r\n",
         InputLayout::Fasta,
         {{"seq1 -tag10-20", "acgtacgtacgt"}, {"two", "ggcctt"}}},
    };
    // With Identical=. declared, a dot copies the first row's letter in its column: two's ..T...-A
    // under ACGTACGT reads acttac-a, which is acttaca without the gap, and .A under GG adds ga.
    for (const auto& c : cases) {
        InputLayout layout;
        EXPECT_EQ(Read(c.text, &layout), c.records) << c.title;
        EXPECT_EQ(layout, c.layout) << c.title;
    }
    // An indented ">" continues a hit's definition; BLAST+ definition lines ("> X01238.1 ...")
    // keep the accession next to the ">".
    const std::pair<std::string, std::vector<std::pair<std::string, std::string>>> blast[] = {
        {"BLASTN 2.2.10\r\nQuery= q\r\n>gi|1|gb|A1| one\r\n           >gi|2|gb|A2| same\r\n"
         "Sbjct: 1 acgt 4\r\n>gi|3| other\r\nSbjct: 1 ggcc 4\r\n",
         {{">gi|1|gb|a1| one", "acgt"}, {">gi|3| other", "ggcc"}}},
        {"BLASTN 2.2.26+\r\nQuery= q\r\n> X01238.1 Some gene\r\nSbjct  1  ACGT  4\r\n",
         {{">x01238.1 some gene", "acgt"}}},
    };
    // Headers come back lower-cased with their gi fields intact, and the indented line adds
    // nothing to the first hit's header.
    for (const auto& [text, hits] : blast) {
        SequenceSet set;
        EXPECT_EQ(ReadSequenceText(text, set, SetName::Working, SequenceKind::Dna).layout,
                  InputLayout::Blast);
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& r : set) got.emplace_back(r.header, core::CleanDna(r.sequence));
        EXPECT_EQ(got, hits) << text;
    }
}

TEST(LoadTextFile, RichTextFileReadsAsItsPlainText) {
    amplora::testing::TempFolder folder("rtf");
    const auto path = folder / "seqs.rtf";
    amplora::testing::WriteBytes(
        path, "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Arial;}\n\\f0 >a\\par\nAC\\{GT\\}\\line\nTT\\par\n}");
    // Only the plain text remains: control words and groups go, \par and \line become CRLF, and
    // escaped braces become plain ones.
    EXPECT_EQ(LoadTextFile(path), ">a\r\nAC{GT}\r\nTT\r\n");
    // A file without the RTF opening keeps its \par and only has LF turned into CRLF.
    amplora::testing::WriteBytes(path, ">plain\nACGT\\par\n");
    EXPECT_EQ(LoadTextFile(path), ">plain\r\nACGT\\par\r\n");  // not RTF: left as it is
}

TEST(LoadTextFile, MissingAndFolderPathsThrow) {
    EXPECT_THROW(LoadTextFile("/no/such/file.fa"), core::FileError);
    EXPECT_THROW(LoadTextFile(AMPLORA_TEST_DATA), core::FileError);
}

}  // namespace
}  // namespace amplora::seqio
