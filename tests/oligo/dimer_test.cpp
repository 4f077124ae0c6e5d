#include <gtest/gtest.h>

#include "core/sequence_ops.hpp"
#include "oligo/dimer.hpp"
#include "oligo/quality.hpp"

namespace amplora::oligo {
namespace {

DimerResult Search(std::string_view a, std::string_view b, double similarity = 0.8, int internal = 10) {
    return DimerSearch({a, b, 3, 6, internal, similarity, true, 1000});
}

TEST(DimerSearch, PalindromeDrawing) {
    const DimerResult r = Search("acgtacgt", "acgtacgt");
    ASSERT_GE(r.Count(), 1);
    const DimerDrawing& d = r.drawings[1];
    EXPECT_EQ(d.top, "5-acgtacgt->");
    EXPECT_EQ(d.bar, "  ||||||||");
    EXPECT_EQ(d.bottom, "<-tgcatgca-5");
    EXPECT_EQ(d.kind, kEndToEnd);
    EXPECT_TRUE(r.representative);
    EXPECT_EQ(r.drawings[0].top, d.top);
}

// A: tttttt caagtcgta tttttt; B's reverse complement: gg caagacgta gg (one mismatch, bridged).
constexpr std::string_view kBridgedA = "ttttttcaagtcgtatttttt";
const std::string kBridgedB = core::TransformSequence("ggcaagacgtagg", core::kReverseComplement);

TEST(DimerSearch, BridgedMismatchAndSimilarity) {
    DimerResult r = Search(kBridgedA, kBridgedB, 0.8, 9);
    ASSERT_EQ(r.Count(), 1);  // 8 of 9 paired passes 0.79
    EXPECT_EQ(r.drawings[1].kind, kInternal);
    EXPECT_EQ(r.drawings[1].top, "5-ttttttcaagtcgtatttttt->");
    EXPECT_EQ(r.drawings[1].bottom, "    <-" + std::string(kBridgedB.rbegin(), kBridgedB.rend()) + "-5");
    EXPECT_EQ(Search(kBridgedA, kBridgedB, 0.9, 9).Count(), 0);   // but not 0.89
    EXPECT_EQ(Search(kBridgedA, kBridgedB, 80, 9).Count(), 1);    // percent
    EXPECT_EQ(Search(kBridgedA, kBridgedB, 30, 9).Count(), 1);    // raised to 0.5
    EXPECT_EQ(Search(kBridgedA, kBridgedB, 100, 9).Count(), 0);   // 1.0
    EXPECT_EQ(Search(kBridgedA, kBridgedB, 0.8, 10).Count(), 0);  // internal and too short
}

TEST(DimerSearch, ThreeEndDuplexKeptInternalDropped) {
    // B's 3' end pairs inside A over six letters.
    const std::string b3 = core::TransformSequence("gactcctttt", core::kReverseComplement);
    DimerResult r = Search("ccccgactcccccccc", b3);
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.drawings[1].kind, kThreeEnd);
    EXPECT_EQ(r.drawings[0].kind, kThreeEnd);
    // Eight letters in the middle of both: internal, below 10, dropped.
    const std::string b8 = core::TransformSequence("ttttgactccagtttt", core::kReverseComplement);
    EXPECT_EQ(Search("ccccgactccagcccc", b8).Count(), 0);
}

TEST(DimerSearch, LengthLimitsAndCapacity) {
    EXPECT_EQ(Search("acgta", "acgtacgt").Count(), 0);
    EXPECT_EQ(Search(std::string(501, 'a'), "tttttttt").Count(), 0);
    // B's 3' end pairs with each of 29 repeats of A; the capacity bounds the drawings kept.
    std::string repeats;
    for (int i = 0; i < 30; ++i) repeats += "gcatgctttt";
    DimerParameters p{repeats, "gcatgcaa", 3, 6, 10, 0.8, true, 7};
    const DimerResult capped = DimerSearch(p);
    EXPECT_EQ(capped.Count(), 7);
    p.capacity = 1000;
    EXPECT_EQ(DimerSearch(p).Count(), 29);
}

TEST(Scores, TypicalOligos) {
    EXPECT_EQ(PrimerQualityScore("acgtacgta"), 18);
    EXPECT_EQ(PrimerQualityScore(""), 0);
    EXPECT_EQ(PrimerComplexityScore("acgtacgtacgt"), 36);
    EXPECT_EQ(PrimerQualityScore(std::string(20, 'a')), 5);
    // No self-dimer: the score is the sum of the terms (computed independently: 101.11).
    ASSERT_EQ(
        DimerSearch({"tgaccaaggctcaatgtagc", "tgaccaaggctcaatgtagc", 4, 6, 10, 0.8, false, 500}).Count(), 0);
    EXPECT_EQ(PrimerQualityScore("tgaccaaggctcaatgtagc"), 101);
    for (const char* oligo :
         {"nnnnnnnnnnnnnnnnnnnn", "NNNNNNNNNNNN", "acgt acgt 1234 acgt", "iiiiiiiiiiiiii"})
        EXPECT_GE(PrimerQualityScore(oligo), 5) << oligo;
}

TEST(Scores, ComplexityTerms) {
    // aaa in the whole oligo and in its first, last and middle twelve letters: 4; the run costs 15.
    EXPECT_EQ(PrimerComplexityScore(std::string(13, 'a')), 4 - 15 + 5);
}

}  // namespace
}  // namespace amplora::oligo
