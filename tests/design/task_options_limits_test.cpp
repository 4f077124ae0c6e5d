#include <gtest/gtest.h>

#include "support/test_support.hpp"

#include <string>

#include "core/sequence_ops.hpp"
#include "design/design_parameters.hpp"
#include "design/task_options.hpp"

namespace amplora::design {
namespace {

using amplora::testing::RandomDna;

// The options of one header on `sequence`, after the window's default option text.
TaskOptions Parse(const std::string& options, const std::string& sequence = RandomDna(2000, 4)) {
    static const DesignParameters parameters;
    DesignInputs inputs;
    inputs.parameters = &parameters;
    seqio::SequenceRecord record{">s " + options + " \r\n", sequence, {}, 0};
    return ParseTaskOptions(1, OptionTextFor(record, "", OptionText(parameters, false)), record, inputs,
                            MainWindowSwitches{});
}

std::string Repeated(const std::string& option, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += option + " ";
    return text;
}

TEST(ParseTaskOptions, PrimerLengthsHeldAtTheLongestPrimer) {
    struct Case {
        std::string header;
        int minLength, maxLength;  // both sides
    };
    const Case cases[] = {
        {"-mxpl=100", 21, 100},
        {"-mxpl=101", 21, 100},
        {"-mxpl=2147483647", 21, 100},
        {"-mxpl=1000000000000000000000000000000", 21, 21},  // unreadable: 0, below the min
        {"-mnpl=2147483647", 100, 100},
        {"-mnpl=150 -mxpl=120", 100, 100},
        {"-mnpl=-1 -mxpl=-1", 15, 15},  // signs are ignored: 1 is below 12
        {"-mnpl=abc", 15, 23},
    };
    for (const auto& c : cases) {
        const TaskOptions o = Parse(c.header);
        for (const auto* side : {&o.left, &o.right}) {
            EXPECT_EQ(side->minLength, c.minLength) << c.header;
            EXPECT_EQ(side->maxLength, c.maxLength) << c.header;
        }
    }
}

TEST(ParseTaskOptions, RegionsFromValuesAtTheEndOfTheWholeNumbers) {
    const std::string sequence = RandomDna(2000, 4);
    {
        // A target end at the last whole number: its right flank is cut at the sequence end,
        // then starts past its end, so it covers the sequence.
        const TaskOptions o = Parse("-tag100-2147483647/1000", sequence);
        ASSERT_EQ(o.rightRegions.size(), 1u);
        EXPECT_EQ(o.rightRegions[0].start, 1);
        EXPECT_EQ(o.rightRegions[0].end, 2000);
        EXPECT_EQ(o.leftRegions[0].start, 1);
        EXPECT_EQ(o.leftRegions[0].end, 100);
    }
    {
        const TaskOptions o = Parse("-pd2147483647-e", sequence);
        EXPECT_EQ(o.leftRegions[0].start, 2000 - 2147483647);
        EXPECT_EQ(o.leftRegions[0].end, 2000);
    }
    {
        // Tags beyond the whole numbers read 0; the regions are computed without overflow.
        const TaskOptions o =
            Parse("mpcrtag/2/2147483647/" + std::string("1") + std::string(30, '0') + "/8/", sequence);
        ASSERT_EQ(o.tagValues.size(), 4u);
        EXPECT_EQ(o.tagValues[2], 0.0f);
        EXPECT_FLOAT_EQ(o.tagValues[1], 2147483647.0f);
        ASSERT_FALSE(o.leftRegions.empty());
        EXPECT_EQ(o.leftRegions[0].end, 2000 - 23);      // beyond the sequence: end - max length
        EXPECT_EQ(o.rightRegions[0].start, 2147483644);  // A3 x A1 + A2 - 4
        EXPECT_EQ(o.rightRegions[0].end, 2147483647);
    }
    {
        // A SNP near the end with the longest primer.
        const std::string snp = sequence.substr(1990, 10);
        const TaskOptions o = Parse("-mxpl=2147483647 -snp=" + snp, sequence);
        const auto q = static_cast<std::int32_t>(sequence.find(snp)) + 1;
        EXPECT_EQ(q, 1991);
        ASSERT_FALSE(o.rightRegions.empty());
        EXPECT_EQ(o.rightRegions.back().start, q);
        EXPECT_EQ(o.rightRegions.back().end, 2000);
        EXPECT_EQ(o.leftRegions.back().start, q - 100);
    }
}

TEST(ParseTaskOptions, RegionAndFixedPrimerCounts) {
    const std::string sequence = RandomDna(2000, 4);
    // The region count of a side is a byte.
    for (const std::string option : {"-tag300-400", "-pd100-200", "-taqman100-200", "lpd5-90"}) {
        const TaskOptions o = Parse(Repeated(option, 300), sequence);
        EXPECT_EQ(o.leftRegions.size(), 255u) << option;
        EXPECT_EQ(o.left.regionCount, 255) << option;
    }
    // Fixed primers: at most 100 a side; one longer than any primer is no primer.
    const std::string absent = "cgcgcgatatatcgcgatatcg";
    const TaskOptions many = Parse(Repeated("lfp=" + absent, 300), sequence);
    EXPECT_EQ(many.fixedLeft.size(), 100u);
    EXPECT_TRUE(many.fixedRight.empty());
    const std::string longest = sequence.substr(500, 100);
    EXPECT_EQ(Parse("lfp=" + longest, sequence).fixedLeft.size(), 1u);
    EXPECT_TRUE(Parse("lfp=" + sequence.substr(500, 101), sequence).fixedLeft.empty());
}

}  // namespace
}  // namespace amplora::design
