/*
 * Checks base composition, molecular weights, linguistic complexity and windowed composition
 * profiles against hand-worked numbers and against slow direct versions. PlainComplexity recounts
 * each window straight from the definition, and every window of CompositionProfile is compared
 * with ComputeComposition of the same slice.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/composition.hpp"

namespace amplora::core {
namespace {

// In acgtn, n adds half a G/C to gcCount: 2+0.5=2.5, and 2.5/5 gives 50%. Balance is purines over
// pyrimidines, so aacrtyy has a, a and r against c, t, y and y, 3/4=0.75, and text with no
// pyrimidine gives 0.
TEST(ComputeComposition, CountsAndWeights) {
    const Composition c = ComputeComposition("acgtn");
    EXPECT_EQ(c.a + c.c + c.g + c.t + c.n, 5);
    EXPECT_EQ(c.n, 1);
    EXPECT_EQ(c.degenerate, 1);
    EXPECT_FLOAT_EQ(c.gcCount, 2.5f);
    EXPECT_FLOAT_EQ(c.cgPercent, 50);
    EXPECT_FLOAT_EQ(c.balance, 1);

    EXPECT_NEAR(ComputeComposition("ggcc--").cgPercent, 66.67, 0.005);  // gaps count in the length
    EXPECT_FLOAT_EQ(ComputeComposition("GGCC").cgPercent, 0);           // upper case is no letter
    EXPECT_FLOAT_EQ(ComputeComposition("").cgPercent, 0);
    EXPECT_FLOAT_EQ(ComputeComposition("vbhd").gcCount, 2 * 0.66667f + 2 * 0.33333f);
    EXPECT_FLOAT_EQ(ComputeComposition("aag").balance, 0);  // no pyrimidine
    EXPECT_FLOAT_EQ(ComputeComposition("aact").balance, 1);
    EXPECT_FLOAT_EQ(ComputeComposition("aacrtyy").balance, 0.75f);
    EXPECT_EQ(ComputeComposition("mrswykhvbdnui").degenerate, 11);
}

TEST(MolecularWeight, Tables) {
    // Empty text weighs 0 in both tables, and the mixed text is checked against a sum of
    // per-letter values less one fixed term.
    EXPECT_NEAR(MolecularWeight("a"), 251.245, 1e-3);
    EXPECT_EQ(MolecularWeight(""), 0);
    EXPECT_NEAR(MolecularWeight("acgtuix"),
                313.209 + 289.184 + 329.208 + 304.196 + 290.169 + 314.194 + 309 - 61.964, 1e-3);
    EXPECT_NEAR(ProteinMolecularWeight("gg"), 133.2, 1e-4);
    EXPECT_EQ(ProteinMolecularWeight(""), 0);
    EXPECT_NEAR(ProteinMolecularWeight("o"), 90, 1e-4);
}

// The window count exactly as the definition reads: every word of every length counts unless it
// lies entirely within the letters before it in the window.
std::vector<float> PlainComplexity(int alphabet, const std::string& text, int window) {
    std::vector<float> out;
    const int n = static_cast<int>(text.size());
    if (n == 0) return out;
    // The window shrinks to the text length, so a short text yields exactly one window.
    const int w = std::min(window, n);
    double vocabulary = 0;
    for (int k = 1; k <= w; ++k) {
        double power = 1;
        for (int i = 0; i < k && power < 1e18; ++i) power *= alphabet;
        // For each length k, the number of possible words is the smaller of the alphabet power and
        // the w-k+1 places in the window. From k=15 on the place count is used as it stands, and
        // the power loop stops near 1e18 to avoid overflow.
        vocabulary += k >= 15 ? w - k + 1 : std::min<double>(power, w - k + 1);
    }
    for (int p = 0; p + w <= n; ++p) {
        const std::string win = text.substr(p, w);
        long count = 0;
        for (int k = 1; k <= w; ++k)
            for (int j = 0; j + k <= w; ++j)
                if (j == 0 || win.substr(0, j).find(win.substr(j, k)) == std::string::npos) ++count;
        out.push_back(static_cast<float>(count * 100.0 / vocabulary));
    }
    return out;
}

TEST(LinguisticComplexity, SmallExamples) {
    EXPECT_EQ(LinguisticComplexity(4, "acgt", 2), (std::vector<float>{100, 100, 100}));
    const auto aa = LinguisticComplexity(4, "aa", 2);
    ASSERT_EQ(aa.size(), 1u);
    EXPECT_NEAR(aa[0], 66.67, 0.005);
    EXPECT_EQ(LinguisticComplexity(4, "acgtac", 50).size(), 1u);  // window reduced to the length
    EXPECT_TRUE(LinguisticComplexity(4, "", 10).empty());
}

TEST(LinguisticComplexity, MatchesThePlainCountOnRandomAndRepetitiveText) {
    std::mt19937 rng(7);
    // Fixed repetitive texts plus seeded random ones over two-, four- and twenty-letter alphabets.
    // The fourth fixed text mixes in upper case, x and gaps.
    std::vector<std::string> texts = {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "acacacacacacacacacacacacacgt",
                                      "aacaacaacaacaacaacaacaactaacaa", "acgtNNxx--acgtacgtAC"};
    for (int length : {1, 5, 17, 40, 90}) {
        for (const char* alphabet : {"ac", "acgt", "acdefghiklmnpqrstvwy"}) {
            std::string text;
            std::uniform_int_distribution<int> pick(0,
                                                    static_cast<int>(std::string_view(alphabet).size()) - 1);
            for (int i = 0; i < length; ++i) text += alphabet[pick(rng)];
            texts.push_back(text);
        }
    }
    // Exact float equality: the fast version must give the same numbers as the plain count, not
    // merely close ones.
    for (const auto& text : texts)
        for (int window : {1, 2, 3, 7, 10, 16, 33, 200})
            for (int alphabet : {4, 20})
                EXPECT_EQ(LinguisticComplexity(alphabet, text, window),
                          PlainComplexity(alphabet, text, window))
                    << text << " W=" << window << " A=" << alphabet;
}

TEST(CompositionProfile, EqualsCompositionOfEachWindow) {
    std::mt19937 rng(11);
    std::string text;
    for (int i = 0; i < 300; ++i) text += "acgtnrysw-X"[rng() % 11];
    for (int mode : {0, 1}) {
        // Mode 1 gives cgPercent per window and mode 0 gives balance times 100. With 300 letters
        // and a window of 25 there are 300-25+1=276 windows.
        const auto profile = CompositionProfile(mode, text, 25);
        ASSERT_EQ(profile.size(), 276u);
        for (std::size_t p = 0; p < profile.size(); ++p) {
            const Composition c = ComputeComposition(std::string_view(text).substr(p, 25));
            EXPECT_EQ(profile[p], mode == 1 ? c.cgPercent : static_cast<float>(c.balance * 100.0)) << p;
        }
    }
    // A text shorter than the window gets one window covering its whole length.
    EXPECT_EQ(CompositionProfile(1, "ggcc", 10), (std::vector<float>{100}));
    EXPECT_TRUE(CompositionProfile(1, "", 10).empty());
}

}  // namespace
}  // namespace amplora::core
