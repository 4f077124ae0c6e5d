/*
 * Pins MeltingTemperature, Tm10 and AnnealingTemperature to fixed expected values. One table
 * drives all eight models over five oligos. Further checks cover empty and one-letter oligos, odd
 * letters, low salt and finite results. Tm10 is then tied to the whole-oligo result for its last
 * ten letters, and the annealing formula is checked to within 1e-12.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "oligo/melting.hpp"

namespace amplora::oligo {
namespace {

// Expected values from an independent transcription of the formulas (single-precision sums),
// default conditions: oligo 2e-6 M, K 0.05 M, Mg 0.0015 M.
TEST(MeltingTemperature, EveryModel) {
    struct Case {
        std::string oligo;
        // One expected value per model number 0 to 7, indexed by the same number that is passed to
        // MeltingTemperature.
        float tm[8];
    };
    const Case cases[] = {
        {"agcgtaccgtatcgatcgga",
         {58.104248f, 62.094402f, 66.08456f, 63.19977f, 61.01446f, 58.47958f, 62, 58.291916f}},
        {"acgtiacgtigcat",
         {28.188719f, 38.943394f, 46.993523f, 52.929806f, 51.716755f, 42.18672f, 36, 35.18772f}},
        {"acgtnnnacgta",
         {37.430637f, 36.014908f, 34.599174f, 39.363487f, 38.46067f, 37.121246f, 26, 37.27594f}},
        // Four letters beyond a c g t: every model falls back to the empirical formula.
        {"acgtnnnnacgta",
         {40.63727f, 40.63727f, 40.63727f, 40.63727f, 40.63727f, 40.63727f, 40.63727f, 40.63727f}},
        {"gggcccgggcccatatgcgc",
         {69.86671f, 75.22196f, 80.57722f, 68.983376f, 74.34747f, 68.72958f, 72, 69.29814f}},
    };
    const core::ReactionConditions conditions;
    for (const auto& c : cases)
        for (int model = 0; model < 8; ++model)
            EXPECT_FLOAT_EQ(MeltingTemperature(model, c.oligo, conditions), c.tm[model])
                << c.oligo << " model " << model;
}

TEST(MeltingTemperature, EdgeCases) {
    const core::ReactionConditions conditions;
    // The basic model's expectations fit two degrees for each a, t or w and four for each g or c,
    // with n adding nothing: acgt gives 2+2+4+4 = 12, and the w raises it to 14.
    EXPECT_EQ(MeltingTemperature(kBasic, "acgt", conditions), 12);
    EXPECT_EQ(MeltingTemperature(kBasic, "acgtw", conditions), 14);
    EXPECT_EQ(MeltingTemperature(kBasic, "acgtn", conditions), 12);
    // Salt below 2 mM is replaced by 51.5 mM.
    EXPECT_FLOAT_EQ(MeltingTemperature(kAllawi, "agcgtaccgtatcgatcgga", 2e-6, 0.001, 0), 57.67657f);
    // One letter: only the start values, a finite number.
    EXPECT_TRUE(std::isfinite(MeltingTemperature(kAllawi, "a", conditions)));
    // An empty oligo must yield exactly 0 under both the Allawi and the empirical model.
    EXPECT_EQ(MeltingTemperature(kAllawi, "", conditions), 0);
    EXPECT_EQ(MeltingTemperature(kEmpirical, "", conditions), 0);
    for (const char* oligo : {"acgtacgtagctagcatcga", "ggggaaaattttcccc", "nnnnnnnn", "ACGT"}) {
        const float a = MeltingTemperature(kAllawi, oligo, conditions);
        const float b = MeltingTemperature(kBreslauer, oligo, conditions);
        // The unified model is checked as the mean of the Allawi and Breslauer results only for
        // oligos without n whose first letter is not an upper-case A, so nnnnnnnn and ACGT get
        // only the finiteness check.
        if (std::string_view(oligo).find('n') == std::string_view::npos && oligo[0] != 'A') {
            EXPECT_NEAR(MeltingTemperature(kUnified, oligo, conditions), (a + b) / 2, 1e-4) << oligo;
        }
        for (int model = 0; model < 8; ++model)
            EXPECT_TRUE(std::isfinite(MeltingTemperature(model, oligo, conditions))) << oligo << model;
    }
}

TEST(Tm10, LastTenLetters) {
    core::ReactionConditions conditions;
    conditions.nearestNeighbourModel = kSugimoto;
    const std::string oligo = "ttttttttttagcgtaccgt";
    // Tm10 takes its model from conditions.nearestNeighbourModel and scores the last ten letters;
    // an oligo of eight letters is scored whole.
    EXPECT_EQ(Tm10(oligo, conditions), MeltingTemperature(kSugimoto, "agcgtaccgt", conditions));
    EXPECT_EQ(Tm10("agcgtacc", conditions), MeltingTemperature(kSugimoto, "agcgtacc", conditions));
}

TEST(AnnealingTemperature, Formula) {
    EXPECT_NEAR(AnnealingTemperature(60, 58, 500), 0.7 * (81.05 - 1.35) + 0.3 * 58 - 14, 1e-12);
}

}  // namespace
}  // namespace amplora::oligo
