#include "oligo/unified_tm.hpp"

#include <gtest/gtest.h>

#include "oligo/melting.hpp"

namespace amplora::oligo {
namespace {

// Without Mg2+ the 2008 correction is Owczarzy's 2004 monovalent one; the values are primer3's
// oligotm 2.3.7 (-tp 1 -sc 2 -dv 0 -n 0) at 50 nM oligo, 50 mM and (with 250 nM) 200 mM.
TEST(UnifiedTm, AgreesWithOligotmOnMonovalentSalt) {
    struct Case {
        const char* oligo;
        double at50mM;
        double at200mM;
    };
    const Case cases[] = {{"ggatccgtacgttagcacgt", 54.157375, 65.476301},
                          {"ttgcaggtcatcgtagcatc", 51.866180, 63.405953},
                          {"acgtacgtacgtaaaaa", 40.337761, 52.404076},
                          {"gcgcgcgcgcatatatat", 53.138154, 64.525645},
                          {"atgcatgcat", 23.379063, 35.866914},  // self-complementary
                          {"gaattc", -21.664015, -9.980382}};
    for (const Case& c : cases) {
        EXPECT_NEAR(UnifiedMeltingTemperature(c.oligo, {0.05, 0, 0, 50e-9}), c.at50mM, 0.01) << c.oligo;
        EXPECT_NEAR(UnifiedMeltingTemperature(c.oligo, {0.2, 0, 0, 250e-9}), c.at200mM, 0.01) << c.oligo;
    }
}

TEST(UnifiedTm, MagnesiumRaisesTmAndDntpTakesSomeOfItBack) {
    const char* oligo = "ggatccgtacgttagcacgt";
    const double none = UnifiedMeltingTemperature(oligo, {0.05, 0, 0, 50e-9});
    const double mg = UnifiedMeltingTemperature(oligo, {0.05, 0.0015, 0, 50e-9});
    const double mgDntp = UnifiedMeltingTemperature(oligo, {0.05, 0.0015, 0.0006, 50e-9});
    EXPECT_GT(mg, none + 3);
    EXPECT_LT(mgDntp, mg);
    EXPECT_GT(mgDntp, none);
    // Mg2+ alone (no monovalent ions) takes the Mg2+ form of the correction, not a division by zero.
    const double mgOnly = UnifiedMeltingTemperature(oligo, {0, 0.01, 0, 50e-9});
    EXPECT_GT(mgOnly, 40);
    EXPECT_LT(mgOnly, 80);
}

TEST(UnifiedTm, DegenerateOligosGiveTheRangeOfTheirForms) {
    const SaltConditions salt;
    const TmRange r = UnifiedMeltingTemperatureRange("ggatccgtasgttagcacgt", salt);  // s: c or g
    const double c = UnifiedMeltingTemperature("ggatccgtacgttagcacgt", salt);
    const double g = UnifiedMeltingTemperature("ggatccgtaggttagcacgt", salt);
    EXPECT_TRUE(r.complete);
    EXPECT_DOUBLE_EQ(r.low, std::min(c, g));
    EXPECT_DOUBLE_EQ(r.high, std::max(c, g));
    // 4^6 forms: too many to list; bounded by the G+C-poorest and richest forms.
    const TmRange wide = UnifiedMeltingTemperatureRange("nnnnnnggatccgtacgttagc", salt);
    EXPECT_FALSE(wide.complete);
    EXPECT_DOUBLE_EQ(wide.low, UnifiedMeltingTemperature("aaaaaaggatccgtacgttagc", salt));
    EXPECT_DOUBLE_EQ(wide.high, UnifiedMeltingTemperature("ccccccggatccgtacgttagc", salt));
    EXPECT_EQ(UnifiedMeltingTemperature("acgx", salt), 0);
    EXPECT_EQ(UnifiedMeltingTemperatureRange("a", salt).high, 0);
}

TEST(UnifiedTm, IsTheNinthModelOfMeltingTemperature) {
    core::ReactionConditions conditions;
    conditions.nearestNeighbourModel = kModern;
    const float tm = MeltingTemperature("ggatccgtacgttagcacgt", conditions);
    const double expected = UnifiedMeltingTemperature(
        "ggatccgtacgttagcacgt",
        {conditions.kclConcentration, conditions.mgcl2Concentration, 0, conditions.primerConcentration / 10});
    EXPECT_FLOAT_EQ(tm, static_cast<float>(expected));
}

}  // namespace
}  // namespace amplora::oligo
