/*
 * Holds fixed lists (file-open captions, primer binding words, the 16 dinucleotides and the 64
 * trinucleotides, each with its number of distinct letters) and builds the shared lookup tables:
 * simple-repeat probes, degenerate-base match weights, the IUPAC union used for consensus,
 * per-letter word codes, pyrimidine flags and protein pair scores from BLOSUM62. Pair tables are
 * flat vectors of kPairStride squared entries addressed through PairIndex; the union table has one
 * entry per pair of alignment-alphabet letters, at row times alphabet size plus column. All of
 * these are built together on the first call to Tables(), and later calls return the same const
 * object.
 */
#include "core/tables.hpp"

#include <sstream>

namespace amplora::core {

// A brace list shorter than kOpenFormatCaptionCount would still compile, leaving empty views at
// the end, so adding a format means adding its caption here in matching order.
const std::array<std::string_view, kOpenFormatCaptionCount> kOpenFormatCaptions = {
    "Open Raw (Text/Plain) Sequence",
    "Open FASTA Sequences with a \xE2\x80\x99>\xE2\x80\x99 symbol",
    "Open Tab Columns Sequences",
    "Open Raw Sequence",
    "Open EMBL Accession Sequence with ID and SQ",
    "Open MEGA Format",
    "Open Blast Queue WEB alignments with Query-Sbjct",
    "Open GCG/MSF Sequences",
    "Open Dialign Alignment",
    "Open Alignment Format",
    "Open BLAST Accession Sequence",
};

// Kept in the given order; like the captions, a shorter list than kPrimerBindingSiteCount would
// compile with empty trailing entries.
const std::array<std::string_view, kPrimerBindingSiteCount> kPrimerBindingSiteList = {
    "tggtatccgagc", "tggtatcggcat", "tggtatcagagc", "tggttccattgc", "tggccaagatat", "tggtggcgacgc",
    "tggtgctttcat", "tggtgcgccagg", "tggtgattgatg", "tggtgatggaaa", "tggtgactccgc", "tggtctagtgct",
    "tggtccacaagt", "tggtcatggctg", "tggtcatatctt", "tggtattggcat", "tggtattagagc", "tggtatgagagc",
    "tggtatctttcg", "tggtatctcggt", "tggtatctatcg", "tggtatctagag", "tggttgcgattc", "tggtatcggcag",
    "tggtatcggcaa", "tggtatcgacat", "tgtatcagagca", "tggtatcatgag", "tggtatcatcgc", "tggtatcatagc",
    "tggtatcagtga", "tggtatcagtct", "tggtatcagtcg", "tggtatcagggc", "tggtatcagcat", "tggtatcagatt",
    "tggtatcagatc", "tggtatcagagg", "tggttctttgtg", "tggtatcagaga", "tggtatcagacg", "tggtatcagaca",
    "tggtatcagaac", "tggtatcacgtt", "tggtatcacgat", "tggtatcaagag", "tggtatcaaatt", "tggtatcaaagg",
    "tggtatcaaagc", "tggtatacagag", "tggtataagagc", "tggtataacgat", "tggtagacagtg", "tggtacgagttg",
    "tggtacctgaag", "tggtaccagagc", "tggtaccaaagc", "tggtaatcggag", "tggtaatcagag", "tggaaagtgcaa",
    "tgggtttttacc", "tgggtgattctc", "tggggtttgtat", "tggggtggattg", "tgggccatgacc", "tgggccagggct",
    "tgggatcgtaac", "tgggagtactcc", "tgggacacgagt", "tggctttgctgc", "tggcttcgaact", "tggctggttttg",
    "tggctcttggat", "tggctcttgatt", "tggctctgggac", "tggctctcggat", "tggctctcgaat", "tggctctcagtt",
    "tggctctcaaat", "tggctcgttctg", "tggctcgtccct", "tggctcatccgg", "tggcgtcgttgt", "tggcggtcgaca",
    "tggcggctggcg", "tggcgctgttgc", "tggcgctagaag", "tggcgcgccagg", "tggcgccgttgc", "tggcgccgtctg",
    "tggcgccgtccg", "tggcgccgaccg", "tggcgcccacct", "tggaattaaaag", "tggcgcccacca", "tggcgccaggta",
    "tggcgcaggttc", "tggcgaggaaga", "tggcgagctcgt", "tggcgactccgc", "tggcgactccac", "tggcgaccagcg",
    "tggcgaagagat", "tggccagggggc", "tggccaagtttt", "tggcattcgatg", "tggcatgatgag", "tggcatcttcgt",
    "tggcatctgagc", "tggcatcgtgag", "tggcatcggagc", "tggcatccgagc", "tggcatcatgag", "tggcataaacca",
    "tggcaggttcct", "tggaagttggag", "tggcacgccagg", "tggattatggat", "tggattacttgg", "tggatcatcagc",
    "tggagtcggcga", "tggagtcgccgg", "tggagtacctcg", "tggaggctatgt", "tggagaatttat", "tggcacgcccag",
};

// Each of the 16 ordered pairs of a c g t appears exactly once.
const std::array<std::string_view, 16> kDinucleotideList = {
    "aa", "at", "ac", "ag", "tt", "ta", "tg", "tc", "cc", "ca", "ct", "cg", "gg", "ga", "gt", "gc",
};

namespace {

// The count is 1 plus one for each later letter not seen before: "aaa" gives 1, "ata" gives 2,
// "act" gives 3.
constexpr Trinucleotide Tri(std::string_view t) {
    return {t, 1 + (t[1] != t[0]) + (t[2] != t[0] && t[2] != t[1])};
}

}  // namespace

// Each of the 64 possible three-letter words over a c g t appears exactly once; code that uses an
// index into this list depends on the order given here.
const std::array<Trinucleotide, 64> kTrinucleotideList = {{
    Tri("ata"), Tri("att"), Tri("atc"), Tri("atg"), Tri("aca"), Tri("acc"), Tri("acg"), Tri("aga"),
    Tri("agt"), Tri("agc"), Tri("agg"), Tri("aaa"), Tri("aat"), Tri("aac"), Tri("aag"), Tri("tta"),
    Tri("ttt"), Tri("ttc"), Tri("ttg"), Tri("tca"), Tri("tct"), Tri("tcc"), Tri("tcg"), Tri("tga"),
    Tri("tgt"), Tri("tgc"), Tri("tgg"), Tri("taa"), Tri("tat"), Tri("tac"), Tri("tag"), Tri("cta"),
    Tri("ctt"), Tri("ctc"), Tri("ctg"), Tri("cca"), Tri("cct"), Tri("ccc"), Tri("ccg"), Tri("cga"),
    Tri("cgt"), Tri("cgc"), Tri("cgg"), Tri("caa"), Tri("cat"), Tri("cac"), Tri("cag"), Tri("gta"),
    Tri("gtt"), Tri("gtc"), Tri("gtg"), Tri("gca"), Tri("gct"), Tri("gcc"), Tri("gcg"), Tri("gga"),
    Tri("ggt"), Tri("ggc"), Tri("ggg"), Tri("gaa"), Tri("gat"), Tri("gac"), Tri("gag"), Tri("act"),
}};

namespace {

// Letters in the order a < t < c < g used by the repeat probe list.
constexpr std::string_view kRepeatOrder = "atcg";

// Tests every period that divides the length: "atat" is periodic with period 2 and "aaa" with
// period 1, while "atc" is not. A one-letter unit has no shorter period, so it returns false.
bool IsRepeatOfShorterUnit(const std::string& unit) {
    for (std::size_t len = 1; len < unit.size(); ++len) {
        if (unit.size() % len != 0) continue;
        bool periodic = true;
        for (std::size_t i = len; i < unit.size() && periodic; ++i) periodic = unit[i] == unit[i - len];
        if (periodic) return true;
    }
    return false;
}

// Counts n from 0 to 4^length - 1 and writes it in base 4, most significant digit first, with
// digits mapped to a t c g; the units therefore come out in dictionary order under a < t < c < g.
// Periodic units are skipped, so length 2 yields 12 units (aa, tt, cc and gg dropped) and length 4
// yields 240.
std::vector<std::string> UnitsOfLength(int length) {
    std::vector<std::string> units;
    int total = 1;
    for (int i = 0; i < length; ++i) total *= 4;
    for (int n = 0; n < total; ++n) {
        std::string unit(length, 'a');
        for (int i = length - 1, v = n; i >= 0; --i, v /= 4) unit[i] = kRepeatOrder[v % 4];
        if (!IsRepeatOfShorterUnit(unit)) units.push_back(unit);
    }
    return units;
}

std::string Repeat(const std::string& unit, int copies) {
    std::string out;
    for (int i = 0; i < copies; ++i) out += unit;
    return out;
}

// Probes in order: six copies of each single letter, six copies of each dinucleotide unit except
// gc, six of each trinucleotide unit, and five of each tetranucleotide unit. That gives 4 + 11 +
// 60 + 240 = 315 entries. Note that cg is kept as a unit while gc is dropped.
std::vector<std::string> BuildSimpleRepeatList() {
    std::vector<std::string> list;
    for (char c : kRepeatOrder) list.push_back(std::string(6, c));
    for (const auto& unit : UnitsOfLength(2))
        if (unit != "gc") list.push_back(Repeat(unit, 6));
    for (const auto& unit : UnitsOfLength(3)) list.push_back(Repeat(unit, 6));
    // The tetranucleotide unit gggc stands between ccct and cccg.
    std::vector<std::string> tetra = UnitsOfLength(4);
    // gggc would otherwise sit near the end of the dictionary order, so it is removed here and
    // added back next to cccg.
    std::erase(tetra, "gggc");
    for (const auto& unit : tetra) {
        if (unit == "cccg") list.push_back(Repeat("gggc", 5));
        list.push_back(Repeat(unit, 5));
    }
    return list;
}

// Pairs weighed by how far their base sets overlap; a-g and c-t earn transition credit.
constexpr std::string_view kWeightLetters = "acgtrymkswbdhvn";
// Rows and columns follow kWeightLetters; a letter's weight against itself is 1.
constexpr float kWeights[15][15] = {
    {1, 0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0, 0.5f, 0, 0.33f, 0.33f, 0.33f, 0.25f},
    {0, 1, 0, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f, 0, 0.33f, 0, 0.33f, 0.33f, 0.25f},
    {0.5f, 0, 1, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0.33f, 0.33f, 0, 0.33f, 0.25f},
    {0, 0.5f, 0, 1, 0, 0.5f, 0, 0.5f, 0, 0.5f, 0.33f, 0.33f, 0.33f, 0.3f, 0.25f},
    {0.5f, 0, 0.5f, 0, 1, 0, 0.33f, 0.25f, 0.25f, 0.33f, 0.25f, 0.66f, 0.25f, 0.66f, 0.5f},
    {0, 0.5f, 0, 0.5f, 0, 1, 0.33f, 0.25f, 0.33f, 0.33f, 0.66f, 0.25f, 0.66f, 0.25f, 0.5f},
    {0.5f, 0.5f, 0, 0, 0.33f, 0.33f, 1, 0, 0.33f, 0.33f, 0.33f, 0.25f, 0.66f, 0.66f, 0.5f},
    {0, 0, 0.5f, 0.5f, 0.25f, 0.25f, 0, 1, 0.25f, 0.25f, 0.66f, 0.66f, 0.25f, 0.25f, 0.5f},
    {0, 0.5f, 0.5f, 0, 0.25f, 0.33f, 0.33f, 0.25f, 1, 0, 0.66f, 0.25f, 0.25f, 0.66f, 0.5f},
    {0.5f, 0, 0, 0.5f, 0.33f, 0.33f, 0.33f, 0.25f, 0, 1, 0.25f, 0.66f, 0.66f, 0.25f, 0.5f},
    {0, 0.33f, 0.33f, 0.33f, 0.25f, 0.66f, 0.33f, 0.66f, 0.66f, 0.25f, 1, 0.66f, 0.66f, 0.5f, 0.75f},
    {0.33f, 0, 0.33f, 0.33f, 0.66f, 0.25f, 0.25f, 0.66f, 0.25f, 0.66f, 0.66f, 1, 0.5f, 0.5f, 0.75f},
    {0.33f, 0.33f, 0, 0.33f, 0.25f, 0.66f, 0.66f, 0.25f, 0.25f, 0.66f, 0.66f, 0.5f, 1, 0.5f, 0.75f},
    {0.33f, 0.33f, 0.33f, 0.3f, 0.66f, 0.25f, 0.66f, 0.25f, 0.66f, 0.25f, 0.5f, 0.5f, 0.5f, 1, 0.75f},
    {0.25f, 0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 0.75f, 0.75f, 1},
};

// Only pairs of the fifteen weight letters are written; any pair involving another character, such
// as x, u or a gap, keeps weight 0.
std::vector<float> BuildDegenerateMatchWeight() {
    std::vector<float> table(kPairStride * kPairStride, 0.0f);
    for (std::size_t i = 0; i < kWeightLetters.size(); ++i)
        for (std::size_t j = 0; j < kWeightLetters.size(); ++j)
            table[PairIndex(kWeightLetters[i], kWeightLetters[j])] = kWeights[i][j];
    return table;
}

// IUPAC codes as sets of bases: a 1, c 2, g 4, t 8.
int BaseSet(char c) {
    switch (c) {
        case 'a':
            return 1;
        case 'c':
            return 2;
        case 'g':
            return 4;
        case 't':
            return 8;
        case 'r':
            return 1 | 4;
        case 'y':
            return 2 | 8;
        case 'm':
            return 1 | 2;
        case 'k':
            return 4 | 8;
        case 's':
            return 2 | 4;
        case 'w':
            return 1 | 8;
        case 'b':
            return 2 | 4 | 8;
        case 'd':
            return 1 | 4 | 8;
        case 'h':
            return 1 | 2 | 8;
        case 'v':
            return 1 | 2 | 4;
        case 'n':
            return 15;
        default:
            return 0;
    }
}

// codeOfSet maps each of the 15 non-empty four-bit base sets to its IUPAC letter; the fifteen
// codes cover all of them, so the union of two known codes always finds a letter. Example: a (1)
// with g (4) gives set 5, which is r; y (10) with a (1) gives 11, which is h. Characters with no
// base set (x, the gap) keep the other code, two gaps give a space, and any other pair gives a
// gap.
std::vector<std::string> BuildIupacUnionTable() {
    constexpr std::string_view codes = "acgtrymkswbdhvn";
    char codeOfSet[16] = {};
    for (char c : codes) codeOfSet[BaseSet(c)] = c;
    const std::size_t n = kAlignmentAlphabet.size();
    std::vector<std::string> table(n * n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const char a = kAlignmentAlphabet[i];
            const char b = kAlignmentAlphabet[j];
            std::string& entry = table[i * n + j];
            if (a == ' ' || b == ' ') continue;  // empty: the position is left unchanged
            const int sa = BaseSet(a);
            const int sb = BaseSet(b);
            // Assigning a char makes the entry a one-letter string; ConsensusOfTwo reads its first
            // letter.
            if (sa && sb)
                entry = codeOfSet[sa | sb];
            else if (sa)
                entry = a;  // a code with x or a gap keeps the code
            else if (sb)
                entry = b;
            else if (a == '-' && b == '-')
                entry = " ";
            else
                entry = "-";  // x with x, x with a gap
        }
    }
    return table;
}

// BLOSUM62 (Henikoff & Henikoff 1992, PNAS 89:10915), rows and columns in the order below.
constexpr std::string_view kBlosumOrder = "arndcqeghilkmfpstwyv";
constexpr std::string_view kBlosum62Rows[20] = {
    " 4 -1 -2 -2  0 -1 -1  0 -2 -1 -1 -1 -1 -2 -1  1  0 -3 -2  0",
    "-1  5  0 -2 -3  1  0 -2  0 -3 -2  2 -1 -3 -2 -1 -1 -3 -2 -3",
    "-2  0  6  1 -3  0  0  0  1 -3 -3  0 -2 -3 -2  1  0 -4 -2 -3",
    "-2 -2  1  6 -3  0  2 -1 -1 -3 -4 -1 -3 -3 -1  0 -1 -4 -3 -3",
    " 0 -3 -3 -3  9 -3 -4 -3 -3 -1 -1 -3 -1 -2 -3 -1 -1 -2 -2 -1",
    "-1  1  0  0 -3  5  2 -2  0 -3 -2  1  0 -3 -1  0 -1 -2 -1 -2",
    "-1  0  0  2 -4  2  5 -2  0 -3 -3  1 -2 -3 -1  0 -1 -3 -2 -2",
    " 0 -2  0 -1 -3 -2 -2  6 -2 -4 -4 -2 -3 -3 -2  0 -2 -2 -3 -3",
    "-2  0  1 -1 -3  0  0 -2  8 -3 -3 -1 -2 -1 -2 -1 -2 -2  2 -3",
    "-1 -3 -3 -3 -1 -3 -3 -4 -3  4  2 -3  1  0 -3 -2 -1 -3 -1  3",
    "-1 -2 -3 -4 -1 -2 -3 -4 -3  2  4 -2  2  0 -3 -2 -1 -2 -1  1",
    "-1  2  0 -1 -3  1  1 -2 -1 -3 -2  5 -1 -3 -1  0 -1 -3 -2 -2",
    "-1 -1 -2 -3 -1  0 -2 -3 -2  1  2 -1  5  0 -2 -1 -1 -1 -1  1",
    "-2 -3 -3 -3 -2 -3 -3 -3 -1  0  0 -3  0  6 -4 -2 -2  1  3 -1",
    "-1 -2 -2 -1 -3 -1 -1 -2 -2 -3 -3 -1 -2 -4  7 -1 -1 -4 -3 -2",
    " 1 -1  1  0 -1  0  0  0 -1 -2 -2  0 -1 -2 -1  4  1 -3 -2 -2",
    " 0 -1  0 -1 -1 -1 -1 -2 -2 -1 -1 -1 -1 -2 -1  1  5 -2 -2  0",
    "-3 -3 -4 -4 -2 -2 -3 -2 -2 -3 -2 -3 -1  1 -4 -3 -2 11  2 -3",
    "-2 -2 -2 -3 -2 -1 -2 -3  2 -1 -1 -2 -1  3 -3 -2 -2  2  7 -1",
    " 0 -3 -3 -3 -1 -2 -2 -3 -3  3  1 -2  1 -1 -2 -2  0 -3 -1  4",
};

// Each BLOSUM62 row is parsed from its text with a stream, 20 integers per row, in kBlosumOrder.
// Of the 23 letters, b is scored as d and z as e, so b against e gives the d-e score of 2. x is
// missing from kBlosumOrder, so it maps to -1 and scores -1 against every letter, itself included.
// Pairs outside the 23 letters stay 0.
std::vector<int> BuildProteinScoreTable() {
    int blosum[20][20];
    for (int i = 0; i < 20; ++i) {
        std::istringstream row{std::string(kBlosum62Rows[i])};
        for (int j = 0; j < 20; ++j) row >> blosum[i][j];
    }
    // b is scored as d and z as e; x scores -1 against every letter.
    auto rowOf = [](char c) -> int {
        if (c == 'b') c = 'd';
        if (c == 'z') c = 'e';
        const auto pos = kBlosumOrder.find(c);
        return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
    };
    constexpr std::string_view letters = "arndcqeghilkmfpstwyvbzx";
    std::vector<int> table(kPairStride * kPairStride, 0);
    for (char a : letters) {
        for (char b : letters) {
            const int ra = rowOf(a);
            const int rb = rowOf(b);
            table[PairIndex(a, b)] = (ra < 0 || rb < 0) ? -1 : blosum[ra][rb];
        }
    }
    return table;
}

// Each degenerate letter takes the code of one of its own bases: with a, g, c, t coded 0, 1, 2, 3,
// r and k take 1 (g); y, s, b, h, v and n take 2 (c); m, w and d take 0 (a). Only the thirteen
// letters listed get a pyrimidine flag of 1.
NucleotideTables BuildTables() {
    NucleotideTables t;
    t.simpleRepeatList = BuildSimpleRepeatList();
    t.degenerateMatchWeight = BuildDegenerateMatchWeight();
    t.iupacUnionTable = BuildIupacUnionTable();
    // Degenerate letters take the code of one of their bases.
    constexpr std::string_view codeLetters = "agctrymkswbdhvn";
    constexpr std::uint8_t codes[] = {0, 1, 2, 3, 1, 2, 0, 1, 2, 0, 2, 0, 2, 2, 2};
    for (std::size_t i = 0; i < codeLetters.size(); ++i)
        t.wordCode[static_cast<unsigned char>(codeLetters[i])] = codes[i];
    for (char c : std::string_view("bcdhkmnstvwxy")) t.pyrimidineBit[static_cast<unsigned char>(c)] = 1;
    t.proteinScoreTable = BuildProteinScoreTable();
    return t;
}

}  // namespace

// A function-local static is initialised once, on first use, and that initialisation is
// thread-safe; every caller then shares one read-only object.
const NucleotideTables& Tables() {
    static const NucleotideTables tables = BuildTables();
    return tables;
}

// Returns the letter's position in kAlignmentAlphabet, or -1 when the letter is absent;
// ConsensusOfTwo skips positions where either letter gives -1.
int AlignmentIndex(char c) {
    const auto pos = kAlignmentAlphabet.find(c);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

}  // namespace amplora::core
