/*
 * Checks the sequence helpers: strand transforms, alphabet cleaning, header parsing, two-sequence
 * consensus, the lenient number readers and the IUPAC base sets. Each test feeds fixed strings and
 * compares the exact output, including how upper case, gaps, digits and line ends are treated.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/numbers.hpp"
#include "core/sequence_ops.hpp"

namespace amplora::core {
namespace {

// Mode 1 complements, 2 reverses and 3 does both: acgtn reversed is ntgca, whose complement is
// nacgt. Mode 0 and an unknown mode such as 7 return the text unchanged. Letters outside the
// lower-case alphabet pass through.
TEST(TransformSequence, Modes) {
    struct Case {
        std::string in;
        int mode;
        std::string out;
    };
    const Case cases[] = {
        {"acgtn", 3, "nacgt"}, {"ab", 2, "ba"}, {"acgt", 0, "acgt"},
        {"acgt", 7, "acgt"},   {"u", 1, "a"},   {"acgturymkswbdhvnxi-", 1, "tgcaayrkmswvhdbnxi-"},
        {"AcG", 1, "AgG"},  // upper case is not complemented
        {"", 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransformSequence(c.in, c.mode), c.out) << c.in << " mode " << c.mode;
    // u complements to a, and a complements to t, so applying mode 1 twice does not restore u.
    EXPECT_EQ(TransformSequence(TransformSequence("u", 1), 1), "t");
}

TEST(Cleaning, KeepsOnlyItsAlphabet) {
    // u becomes t, and upper case, digits, spaces and symbols outside the alphabet are dropped.
    EXPECT_EQ(CleanDna("acgu xi*"), "acgtxi");
    EXPECT_EQ(CleanDna("ACGT 12 nnrr\r\n"), "nnrr");
    EXPECT_EQ(CleanProtein("mkl* efpqz 1o\tj"), "mkl*efpqz");
    EXPECT_EQ(ToPurinePyrimidine("agtcnu"), "rryynu");
    EXPECT_EQ(RemoveGaps("a-c--g"), "acg");
    EXPECT_EQ(RemoveControlChars("a b\tc\r\nd\x07"), "abcd\x07");
    EXPECT_EQ(CountNonAcgt("acgtnnn"), 3);
    // Upper-case letters count as non-ACGT.
    EXPECT_EQ(CountNonAcgt("ACGT"), 4);
}

TEST(CleanOligoList, SpacesOnlyAfterTheFirstThreeLetters) {
    EXPECT_EQ(CleanOligoList("  ACGTA  ccgg "), "acgta  ccgg");
    // Text is lowered and trimmed at both ends. A space is kept only after at least three letters;
    // digits and letters outside the alphabet are dropped.
    EXPECT_EQ(CleanOligoList("ac gtac"), "acgtac");  // space after a two-letter scrap vanishes
    EXPECT_EQ(CleanOligoList("acg\r\ntt1u i"), "acgtt ");
    EXPECT_EQ(CleanOligoList(""), "");
}

TEST(LooksLikeSequence, AnyHintLetterInAnyCase) {
    EXPECT_TRUE(LooksLikeSequence("12 A"));
    EXPECT_TRUE(LooksLikeSequence("l"));
    EXPECT_FALSE(LooksLikeSequence("123 ozqjp*\r\n"));
    EXPECT_FALSE(LooksLikeSequence(""));
}

TEST(HeaderName, DropsMarkAndLineEnd) {
    EXPECT_EQ(HeaderName(">seq2  \r\n"), "seq2");
    EXPECT_EQ(HeaderName("> \r\n"), "");
    // With no line end present, trailing text after the mark is kept whole.
    EXPECT_EQ(HeaderName(">gi|123| some hit"), "gi|123| some hit");  // BLAST headers have no line end
    EXPECT_EQ(HeaderName(""), "");
    EXPECT_EQ(HeaderName(">"), "");
}

// Each position takes the IUPAC code that covers both letters: acgt with aggtc gives a, c+g=s, g,
// t, and then the longer input's tail c. tttt with aa gives w at the overlap and tt after it.
TEST(ConsensusOfTwo, UnionCodes) {
    struct Case {
        std::string a, b, out;
    };
    const Case cases[] = {
        {"acgt", "aggtc", "asgtc"}, {"a-", "ax", "a-"}, {"x", "x", "-"},    {"ag", "rr", "rr"},
        {"ry", "yr", "nn"},         {"cs", "sc", "ss"}, {"an", "na", "nn"}, {"x-", "gc", "gc"},
        {"--", "-a", " a"},         {"a ", "ca", "ma"}, {"aZ", "cq", "mq"}, {"", "acg", "acg"},
        {"tttt", "aa", "wwtt"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConsensusOfTwo(c.a, c.b), c.out) << c.a << " + " << c.b;
}

TEST(NumberReaders, Lenient) {
    struct UnsignedCase {
        std::string text;
        std::int32_t value;
    };
    const UnsignedCase unsignedCases[] = {
        {"Tm 60-65", 6065},
        {"", 0},
        {"-12", 12},
        {"1.5", 15},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"99999999999999999999", 0},
        {"abc", 0},
        {"007", 7},
    };
    for (const auto& c : unsignedCases) EXPECT_EQ(ParseUnsigned(c.text), c.value) << c.text;

    struct RealCase {
        std::string text;
        float value;
    };
    // The first dot or comma is the decimal point, later separators are skipped, and signs and
    // letters are ignored: "1.2.3" gives 1.23.
    const RealCase realCases[] = {
        {".5", 0.5f},     {".", 0},        {"", 0},          {"-1,5", 1.5f},
        {"1.2.3", 1.23f}, {"47.5", 47.5f}, {"a1b,2c", 1.2f}, {std::string(60, '9'), 0},
    };
    for (const auto& c : realCases) EXPECT_FLOAT_EQ(ParseReal(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace amplora::core

namespace amplora::core {
namespace {

// Only lower-case letters have bases, u stands for t, and a gap stands for none.
TEST(IupacBases, EachLetterStandsForItsBasesAndComplementsConsistently) {
    EXPECT_EQ(IupacBases('r'), "ag");
    EXPECT_EQ(IupacBases('n'), "acgt");
    EXPECT_EQ(IupacBases('u'), "t");
    EXPECT_EQ(IupacBases('-'), "");
    EXPECT_EQ(IupacBases('A'), "");  // letters compare exactly
    // The complement of a letter stands for the complements of its bases.
    for (char c : std::string_view("acgtrymkswbdhvn")) {
        std::string complemented;
        for (char b : IupacBases(c)) complemented += ComplementLetter(b);
        std::sort(complemented.begin(), complemented.end());
        EXPECT_EQ(IupacBases(ComplementLetter(c)), complemented) << c;
    }
}

}  // namespace
}  // namespace amplora::core
