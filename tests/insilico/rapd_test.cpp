#include <gtest/gtest.h>

#include <random>

#include "core/sequence_ops.hpp"
#include "insilico/rapd.hpp"
#include "support/test_support.hpp"

namespace amplora::insilico {
namespace {

using amplora::testing::RandomDna;
using amplora::testing::Rc;

// A 20-letter arm and a 100-letter spacer whose ends do not pair with the arm's neighbours.
const std::string kArm = "gattcgcaacgtgatcagtc";

// Random letters between two "aa": the arms' neighbours meet a against t, a transversion
// followed by another unequal pair, so no extension runs into the spacer.
std::string Spacer(std::size_t length, unsigned seed) {
    return "aa" + RandomDna(length - 4, seed) + "aa";
}

InvertedRepeatParameters Defaults() {
    return {15, 0.74, 10000};
}

TEST(FindInvertedRepeats, ArmAndItsReverseComplementGiveOneRepeat) {
    const std::string s = kArm + Spacer(100, 3) + Rc(kArm);
    ASSERT_EQ(s.size(), 140u);
    const auto repeats = FindInvertedRepeats(s, Defaults());
    ASSERT_EQ(repeats.size(), 1u);
    EXPECT_EQ(repeats[0].arm1, 1);
    EXPECT_EQ(repeats[0].arm2, 121);
    EXPECT_EQ(repeats[0].length, 20);
    EXPECT_EQ(repeats[0].matched, 20);
    EXPECT_EQ(repeats[0].armText, kArm);
    EXPECT_EQ(repeats[0].pairedText, kArm);
    EXPECT_EQ(repeats[0].consensus, kArm);
}

TEST(FindInvertedRepeats, DistanceBetweenArmStartsDecides) {
    // Arms 5 letters apart: the arm starts are 25 apart, more than L - 1, so the repeat stays.
    const std::string gap = "aacca";  // its ends do not pair across it
    auto repeats = FindInvertedRepeats(kArm + gap + Rc(kArm), Defaults());
    ASSERT_EQ(repeats.size(), 1u);
    EXPECT_EQ(repeats[0].arm2, 26);
    // A gap that pairs across its centre fuses the arms into one hairpin read from its middle
    // outwards: both arms start at the same letter, closer than L - 1, and the repeat is dropped.
    repeats = FindInvertedRepeats(kArm + "gcagc" + Rc(kArm), Defaults());
    EXPECT_TRUE(repeats.empty());
    // A perfect palindrome is its own reverse complement: dropped the same way.
    EXPECT_TRUE(FindInvertedRepeats(Spacer(30, 8) + kArm + Rc(kArm) + Spacer(30, 9), Defaults()).empty());
    // Farther apart than the largest product.
    EXPECT_TRUE(FindInvertedRepeats(kArm + Spacer(100, 3) + Rc(kArm), {15, 0.74, 100}).empty());
    EXPECT_EQ(FindInvertedRepeats(kArm + Spacer(100, 3) + Rc(kArm), {15, 0.74, 120}).size(), 1u);
}

TEST(FindInvertedRepeats, TransitionsMismatchesAndTheirBridges) {
    const std::string spacer = Spacer(100, 3);
    struct Case {
        std::size_t at;        // 0-based letter of the second copy changed
        std::string letters;   // what it becomes (one or two letters)
        std::size_t repeats;   // found
        std::int32_t matched;  // of the first repeat
        char consensusLetter;  // at that place of the consensus
    };
    // kArm[9] is 'c': 't' is a transition (0.5, extension goes on), 'g' a true mismatch (1,
    // bridged because the next pair matches), "gg" two adjacent mismatches (extension ends short
    // of L on both sides of them).
    const Case cases[] = {
        {9, "t", 1, 20, 'y'},
        {9, "g", 1, 19, 's'},
        {9, "gt", 0, 0, ' '},
    };
    for (const Case& c : cases) {
        std::string copy = kArm;
        copy.replace(c.at, c.letters.size(), c.letters);
        const auto repeats = FindInvertedRepeats(kArm + spacer + Rc(copy), Defaults());
        ASSERT_EQ(repeats.size(), c.repeats) << c.letters;
        if (c.repeats == 0) continue;
        EXPECT_EQ(repeats[0].length, 20) << c.letters;
        EXPECT_EQ(repeats[0].matched, c.matched) << c.letters;  // 19.5 rounds to even 20
        EXPECT_EQ(repeats[0].consensus[c.at], c.consensusLetter) << c.letters;
        EXPECT_EQ(repeats[0].pairedText, copy) << c.letters;
    }
}

TEST(FindInvertedRepeats, SimilarityThresholdAndMinimalLength) {
    const std::string s = kArm + Spacer(100, 3) + Rc(kArm);
    EXPECT_TRUE(FindInvertedRepeats(s, {21, 0.74, 10000}).empty());
    EXPECT_EQ(FindInvertedRepeats(s, {20, 0.74, 10000}).size(), 1u);
    // Two true mismatches in 20 letters: 18 / 20 = 0.9 is not above 0.9.
    std::string copy = kArm;
    copy[4] = 'a';   // c -> a
    copy[14] = 'g';  // t -> g
    const std::string twice = kArm + Spacer(100, 3) + Rc(copy);
    EXPECT_TRUE(FindInvertedRepeats(twice, {15, 0.9, 10000}).empty());
    EXPECT_EQ(FindInvertedRepeats(twice, {15, 0.89, 10000}).size(), 1u);
}

TEST(FindInvertedRepeats, ShortAndEmptySequences) {
    for (const std::string& s :
         {std::string(), std::string("acgt"), std::string("acgtacgt"), std::string(14, 'a')})
        EXPECT_TRUE(FindInvertedRepeats(s, Defaults()).empty()) << s;
}

// The index over the reverse complement must give what the substring search gives.
TEST(FindInvertedRepeats, IndexedLookupEqualsSubstringSearch) {
    std::mt19937 rng(11);
    std::vector<std::string> texts;
    texts.push_back(RandomDna(10000, 1));
    // Repetitive: a few units copied with point changes, in both orientations, with n runs and
    // degenerate letters.
    std::string repetitive;
    const std::string unit = RandomDna(60, 2);
    for (int k = 0; k < 80; ++k) {
        std::string u = (rng() % 2) ? unit : Rc(unit);
        for (int m = 0; m < 3; ++m) u[rng() % u.size()] = "acgtnrykm"[rng() % 9];
        repetitive += u + RandomDna(rng() % 40, static_cast<unsigned>(k));
        if (k % 20 == 0) repetitive += std::string(30, 'n');
    }
    texts.push_back(repetitive);
    texts.push_back(std::string(300, 'a') + std::string(300, 't') + std::string(50, 'n') + "acgtacgt");
    for (const std::string& text : texts) {
        for (const auto& p :
             {InvertedRepeatParameters{15, 0.74, 10000}, InvertedRepeatParameters{10, 0.49, 100000}}) {
            const auto a = FindInvertedRepeats(text, p, {}, SeedLookup::Indexed);
            const auto b = FindInvertedRepeats(text, p, {}, SeedLookup::Substring);
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t k = 0; k < a.size(); ++k) {
                EXPECT_EQ(a[k].arm1, b[k].arm1) << k;
                EXPECT_EQ(a[k].arm2, b[k].arm2) << k;
                EXPECT_EQ(a[k].length, b[k].length) << k;
                EXPECT_EQ(a[k].consensus, b[k].consensus) << k;
            }
        }
    }
    EXPECT_FALSE(FindInvertedRepeats(texts[1], Defaults()).empty());
}

TEST(FindInvertedRepeats, MoreThanTenThousandRepeatsAreAllKept) {
    // Short, loose arms turn up everywhere in 100 kb of random DNA.
    const auto repeats = FindInvertedRepeats(RandomDna(100000, 5), {10, 0.49, 100000});
    ASSERT_GT(repeats.size(), 10000u);
    for (const auto& r : repeats) {
        ASSERT_GE(r.length, 10);
        ASSERT_EQ(r.armText.size(), static_cast<std::size_t>(r.length));
        ASSERT_LE(r.arm2 + r.length - 1, 100000);
    }
}

TEST(FindInvertedRepeats, StopsWhenAsked) {
    const std::string s = RandomDna(100000, 4);
    int polls = 0;
    const core::RunControl control([&] { return ++polls > 1; }, {});
    EXPECT_THROW(FindInvertedRepeats(s, Defaults(), control), core::RunCancelled);
}

}  // namespace
}  // namespace amplora::insilico
