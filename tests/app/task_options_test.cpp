/*
 * Checks how the option words in a record's header become TaskOptions for primer design. Options
 * may apply to both sides or, with an l or r prefix, to one side; out-of-range values fall back;
 * and design regions come from -pd, -tag, -taqman, -hairpin, -mb, SNP and SSR lookups. Fixed
 * primers, product sizes, reference records and protein input are covered as well. Parse builds a
 * fresh workbench, lets a test adjust it, applies the window values, puts in one record and reads
 * back the options of record 0. Of flattens the regions so whole lists compare in one EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include "support/test_support.hpp"

#include <functional>
#include <random>

#include "app/design_inputs.hpp"
#include "app/options.hpp"
#include "app/workbench.hpp"
#include "core/sequence_ops.hpp"

namespace amplora::design {
namespace {

using amplora::testing::RandomDna;

// Parses the header options of one record of `length` random letters (or the given sequence).
TaskOptions Parse(const std::string& options, const std::string& sequence = RandomDna(2000, 1),
                  const std::function<void(app::Workbench&)>& setUp = {}) {
    app::RecordingPlatform platform;
    app::Workbench bench(platform);
    if (setUp) setUp(bench);
    // setUp runs before ApplyWindowValues, so the window options it changes are the ones applied.
    app::ApplyWindowValues(bench);
    // Everything after '>' on the header line is the option text; the default 2000 random letters
    // make the default region 1..2000.
    bench.SetEditorText(">" + options + "\n" + sequence + "\n");
    return app::TaskOptionsOf(bench, 0);
}

using Region = std::tuple<int, int, int>;
// Reduces each region to a (start, end, kind) tuple so that region lists can be compared directly.
std::vector<Region> Of(const std::vector<DesignRegion>& regions) {
    std::vector<Region> out;
    for (const auto& r : regions) out.emplace_back(r.start, r.end, r.kind);
    return out;
}

TEST(ParseTaskOptions, PerSideSettings) {
    struct Case {
        std::string header;
        std::function<void(const TaskOptions&)> check;
    };
    const Case cases[] = {
        {"x -mnpl=10",
         [](const TaskOptions& o) {
             // 10 is below the allowed length, so both sides fall back to 15.
             EXPECT_EQ(o.left.minLength, 15);
             EXPECT_EQ(o.right.minLength, 15);
         }},
        {"x -lmnpl=25 -mxpl=22",
         [](const TaskOptions& o) {
             EXPECT_EQ(o.left.minLength, 25);
             EXPECT_EQ(o.left.maxLength, 25);  // raised to the min length
             // The right side keeps its default minimum of 21 and takes 22 from the two-sided
             // -mxpl.
             EXPECT_EQ(o.right.minLength, 21);
             EXPECT_EQ(o.right.maxLength, 22);
         }},
        {"x -lmxtm=90 -mntm=60.5",
         [](const TaskOptions& o) {
             EXPECT_EQ(o.left.maxTm, 65);  // out of range
             EXPECT_EQ(o.left.minTm, 55);  // 605
         }},
        {"x -rmntm=58 -mxcg=70 -lmntm10=30",
         [](const TaskOptions& o) {
             // -rmntm sets only the right side, so the left keeps 55. -mxcg sets both sides, and
             // -lmntm10 sets only the left, leaving the right at 32.
             EXPECT_EQ(o.right.minTm, 58);
             EXPECT_EQ(o.left.minTm, 55);
             EXPECT_EQ(o.left.maxCg, 70);
             EXPECT_EQ(o.right.maxCg, 70);
             EXPECT_EQ(o.left.minTm10, 30);
             EXPECT_EQ(o.right.minTm10, 32);
         }},
        {"x -q=75",
         [](const TaskOptions& o) {
             EXPECT_EQ(o.left.quality, 75);
             EXPECT_EQ(o.right.quality, 75);
         }},
        {"x -lq=75",
         [](const TaskOptions& o) {
             EXPECT_EQ(o.left.quality, 75);
             // The one-side form leaves the right at its default of 70, which is also where -q=150
             // falls back.
             EXPECT_EQ(o.right.quality, 70);
         }},
        {"x -q=150", [](const TaskOptions& o) { EXPECT_EQ(o.left.quality, 70); }},
        {"x -ct=no",
         [](const TaskOptions& o) {
             EXPECT_EQ(o.left.copyTest, 0);
             EXPECT_EQ(o.right.copyTest, 0);
         }},
        {"x -ct=no -lct=yes",
         [](const TaskOptions& o) {
             // The later -lct=yes switches the left side back on after -ct=no turned both sides
             // off.
             EXPECT_EQ(o.left.copyTest, 1);
             EXPECT_EQ(o.right.copyTest, 0);
         }},
        {"x -c5=tsn! -c3=wss sws wws!",
         [](const TaskOptions& o) {
             // A pattern runs up to '!', and the spaces inside it are kept.
             EXPECT_EQ(o.left.pattern5, "tsn");
             EXPECT_EQ(o.right.pattern3, "wss sws wws");
         }},
        {"x -rc3=ws!",
         [](const TaskOptions& o) {
             EXPECT_EQ(o.right.pattern3, "ws");
             // -rc3 changes only the right side; the left keeps its default 3' patterns.
             EXPECT_EQ(o.left.pattern3, "wss ssa swa sws");
         }},
        {"x -lslfrep/15",
         [](const TaskOptions& o) {
             EXPECT_EQ(o.left.selfReporting, 15);
             EXPECT_EQ(o.right.selfReporting, 15);
         }},
        // "slfrep" is found inside the one-side form too: both sides take 12.
        {"x -rslfrep/12",
         [](const TaskOptions& o) {
             EXPECT_EQ(o.left.selfReporting, 12);
             EXPECT_EQ(o.right.selfReporting, 12);
         }},
        {"x -lslfrep", [](const TaskOptions& o) { EXPECT_EQ(o.right.selfReporting, 15); }},
        {"x -lloop/6 -rloop",
         [](const TaskOptions& o) {
             EXPECT_EQ(o.left.loop, 6);
             // A bare -rloop gives 21 on the right, while -lloop/6 sets the left to 6.
             EXPECT_EQ(o.right.loop, 21);
         }},
        {"x -add5e=TTTTacgta -radd3e=gg1c",
         [](const TaskOptions& o) {
             EXPECT_EQ(o.left.add5, "ttttacgta");
             EXPECT_EQ(o.right.add5, "ttttacgta");
             // Without a side prefix, -add5e sets both sides, lower-cased. -radd3e sets only the
             // right, and the non-letter '1' is dropped, so gg1c becomes ggc.
             EXPECT_EQ(o.right.add3, "ggc");
             EXPECT_EQ(o.left.add3, "");
         }},
        {"x -llux",
         [](const TaskOptions& o) {
             EXPECT_EQ(o.left.lux, 1);
             // -llux turns lux on for the left and sets its 3' patterns; the right is untouched.
             EXPECT_EQ(o.left.pattern3, "tns nts");
             EXPECT_EQ(o.right.lux, 0);
         }},
        {"x -lux", [](const TaskOptions& o) { EXPECT_EQ(o.right.pattern3, "tcg tgc tcc"); }},
        {"x -any -rbst -ldfs -lowgc -op=no",
         [](const TaskOptions& o) {
             // -any counts once on each side. -rbst, -ldfs and -lowgc set the right best, left
             // difficult and right low-CG flags, and -op=no turns off overlapping on the left.
             EXPECT_EQ(o.left.any + o.right.any, 2);
             EXPECT_EQ(o.right.best, 1);
             EXPECT_EQ(o.left.best, 0);
             EXPECT_EQ(o.left.difficult, 1);
             EXPECT_EQ(o.right.lowCg, 1);
             EXPECT_EQ(o.left.overlapping, 0);
         }},
        {"x ipcr gspcr",
         [](const TaskOptions& o) {
             // Words without a dash are read too: ipcr gives pcr type 0 and gspcr gives group mode
             // 1.
             EXPECT_EQ(o.pcrType, 0);
             EXPECT_EQ(o.groupMode, 1);
         }},
        {"x -mpcrtag/100/500/2/",
         [](const TaskOptions& o) {
             // The values after -mpcrtag are read into tagValues; the option also sets pcr type 2
             // and overlapping, and on 2000 letters gives a left region of 300..500 and a right
             // region of 696..896.
             EXPECT_EQ(o.pcrType, 2);
             EXPECT_TRUE(o.multiplexTag);
             EXPECT_EQ(o.tagValues, (std::vector<float>{100, 500, 2}));
             EXPECT_EQ(o.left.overlapping, 1);
             EXPECT_EQ(Of(o.leftRegions), (std::vector<Region>{{300, 500, 0}}));
             EXPECT_EQ(Of(o.rightRegions), (std::vector<Region>{{696, 896, 0}}));
         }},
        {"x frame/1/2/",
         [](const TaskOptions& o) {
             // frame/1/2/ lists frames 1 and 2, while a bare -frame gives 11, 22 and 33.
             EXPECT_EQ(o.frames, (std::vector<std::uint8_t>{1, 2}));
         }},
        {"x -frame",
         [](const TaskOptions& o) {
             EXPECT_EQ(o.frames, (std::vector<std::uint8_t>{11, 22, 33}));
         }},
        {"x",
         [](const TaskOptions& o) {
             EXPECT_TRUE(o.frames.empty());
             // A header with no options gives no frames, pcr type 1 and one region covering all
             // 2000 letters.
             EXPECT_EQ(o.pcrType, 1);
             EXPECT_EQ(Of(o.leftRegions), (std::vector<Region>{{1, 2000, 0}}));
             EXPECT_EQ(o.left.regionCount, 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        c.check(Parse(c.header));
    }
}

TEST(ParseTaskOptions, WindowCopyTestOff) {
    const auto off = [](app::Workbench& b) { b.options.Sitedupl = false; };
    TaskOptions o = Parse("x -ct=yes", RandomDna(2000, 1), off);
    EXPECT_EQ(o.left.copyTest, 0);  // the window text's -ct=no is tested after -ct=yes
    o = Parse("x -lct=yes -rct=yes", RandomDna(2000, 1), off);
    // The one-side forms are not overridden by the -ct=no that the window text adds.
    EXPECT_EQ(o.left.copyTest, 1);
    EXPECT_EQ(o.right.copyTest, 1);
}

TEST(ParseTaskOptions, Regions) {
    struct Case {
        std::string header;
        std::vector<Region> left, right;
    };
    // The cases show how regions are built. "e" stands for the end, so 200-e gives 1800..2000. A
    // tag gives windows on either side: /200 and /100 give that width, no value and /10 give 200,
    // and /500 is cut at 1 and 2000. -taqman gives kind 1 and -hairpin kind 2.
    const Case cases[] = {
        {"x -pd100-500", {{100, 500, 0}}, {{100, 500, 0}}},
        {"x -pd200-e", {{1800, 2000, 0}}, {{1800, 2000, 0}}},
        {"x -lpd1-300 -rpd900-1200", {{1, 300, 0}}, {{900, 1200, 0}}},
        {"x -tag650-700", {{450, 650, 0}}, {{700, 900, 0}}},
        {"x -tag650-700/10", {{450, 650, 0}}, {{700, 900, 0}}},
        {"x -tag300-800/200 -tag1000-1200/100",
         {{100, 300, 0}, {900, 1000, 0}},
         {{800, 1000, 0}, {1200, 1300, 0}}},
        {"x -tag100-1950/500", {{1, 100, 0}}, {{1950, 2000, 0}}},
        {"x -taqman300-500", {{300, 500, 1}}, {{300, 500, 1}}},
        {"x -hairpin100-400", {{100, 400, 2}}, {{100, 400, 2}}},
    };
    for (const auto& c : cases) {
        const TaskOptions o = Parse(c.header);
        EXPECT_EQ(Of(o.leftRegions), c.left) << c.header;
        EXPECT_EQ(Of(o.rightRegions), c.right) << c.header;
        // regionCount equals the number of left regions, here two for the double tag.
        EXPECT_EQ(o.left.regionCount, static_cast<int>(c.left.size())) << c.header;
    }
    EXPECT_EQ(Parse("x -taqman300-500").left.pattern5, "hhn");
    const TaskOptions beacon = Parse("x -mb300-500");
    // The molecular beacon tails are reverse complements of each other: cgcctg on the left 5' end
    // and caggcg on the right 3' end.
    EXPECT_EQ(beacon.left.add5, "cgcctg");
    EXPECT_EQ(beacon.right.add3, "caggcg");
    const TaskOptions sizes = Parse("x (400-500)");
    EXPECT_EQ(sizes.minProduct, 400);
    EXPECT_EQ(sizes.maxProduct, 500);
    // A product range of 20-50000 is clamped to 30..10000.
    const TaskOptions clamped = Parse("x (20-50000)");
    EXPECT_EQ(clamped.minProduct, 30);
    EXPECT_EQ(clamped.maxProduct, 10000);
    // -npd turns design off on both sides, while -lnpd leaves the right side on.
    EXPECT_EQ(Parse("x -npd").left.designEnabled + Parse("x -npd").right.designEnabled, 0);
    EXPECT_EQ(Parse("x -lnpd").right.designEnabled, 1);
}

TEST(ParseTaskOptions, SnpSsrAndFixedPrimers) {
    std::string sequence = RandomDna(1000, 2);
    // The SNP site is positions 501..509.
    sequence.replace(500, 9, "tgtctggac");
    TaskOptions o = Parse("x -lsnp=TGTCTGGAC", sequence);
    EXPECT_EQ(o.left.snp, 1);
    EXPECT_EQ(o.right.snp, 0);
    // The left region ends at the site's last letter and starts 23 letters before its first:
    // 478..509.
    EXPECT_EQ(Of(o.leftRegions), (std::vector<Region>{{501 - 23, 509, 0}}));
    o = Parse("x -snp=gggggggggggggggggg", sequence);
    EXPECT_EQ(o.left.snp + o.right.snp, 2);
    // The site isn't found, so both flags are still set but the region stays the whole sequence.
    EXPECT_EQ(Of(o.leftRegions), (std::vector<Region>{{1, 1000, 0}}));  // not found: no region

    std::string ssr = RandomDna(600, 3);
    ssr.replace(300, 40, "acacacacacacacacacacacacacacacacacacacac");
    // The (ac)20 run at 301..340 gives one locus, and both regions are 55 letters wide (end -
    // start = 54).
    o = Parse("x -ssr/50", ssr);
    ASSERT_EQ(o.ssrLoci, 1);
    ASSERT_EQ(o.leftRegions.size(), 1u);
    EXPECT_EQ(o.leftRegions[0].end - o.leftRegions[0].start, 54);
    EXPECT_EQ(o.rightRegions[0].end - o.rightRegions[0].start, 54);

    // One primer at the start of the given strand, the other's site on the opposite strand.
    const std::string forward = "atactccctccgtccctaaa";
    const std::string reverse = "actttgacaccatgagtaccacg";
    // The forward primer is at position 1 on the given strand. The reverse primer's complement
    // starts after 20 + 600 letters, at position 621, on the opposite strand.
    std::string target =
        forward + RandomDna(600, 4) + core::TransformSequence(reverse, core::kReverseComplement) + "acgt";
    o = Parse("x -fp=" + forward + " -fp=" + reverse + " -npd", target);
    ASSERT_EQ(o.fixedLeft.size(), 1u);
    ASSERT_EQ(o.fixedRight.size(), 1u);
    EXPECT_EQ(o.fixedLeft[0].position, 1);
    EXPECT_EQ(o.fixedLeft[0].strand, 1);
    EXPECT_EQ(o.fixedRight[0].strand, 0);
    EXPECT_EQ(o.fixedRight[0].position, 621);
    EXPECT_NE(o.fixedLeft[0].name.find('F'), std::string::npos);
    EXPECT_NE(o.fixedRight[0].name.find('R'), std::string::npos);
    EXPECT_EQ(o.left.regionCount, 1);
    EXPECT_EQ(o.fixedLeft[0].region, 0);  // no region of its own: it pairs across all of them
    EXPECT_GT(o.fixedLeft[0].tm, 40);
    // Loop tails apply to fixed primers as to searched ones.
    o = Parse("x -fp=" + forward + " -lloop/6", target);
    ASSERT_EQ(o.fixedLeft.size(), 1u);
    // A 6-letter loop prepends the reverse complement of the primer's last 6 letters (from offset
    // 14 of 20) to the fixed primer.
    EXPECT_EQ(o.fixedLeft[0].text,
              core::TransformSequence(forward.substr(14), core::kReverseComplement) + forward);
    // A primer without a site is kept as given: left for lfp=, otherwise right.
    o = Parse("x -lfp=gggggggggggcccccccccc -rfp=ccccccccccggggggggggg", target);
    EXPECT_EQ(o.fixedLeft.size(), 1u);
    EXPECT_EQ(o.fixedRight.size(), 1u);
}

TEST(ParseTaskOptions, ReferenceByNamesAndProtein) {
    // Builds a setUp that loads three reference records and sets the synchronizing mode.
    const auto withReference = [](int mode) {
        return [mode](app::Workbench& b) {
            b.ReferenceDataset = {
                {">x1 \r\n", "aaaa", "", 0}, {">y \r\n", "cccc", "", 0}, {">x2 \r\n", "gggg", "", 0}};
            b.parameters.synchronizingMode = mode;
        };
    };
    // In mode 1 the left reference text joins the letters of x1 and x2, each after a space; in
    // mode 2 the right reference text is only y's letters.
    EXPECT_EQ(Parse("x", RandomDna(100, 5), withReference(1)).left.referenceText, " aaaa gggg");
    EXPECT_EQ(Parse("x", RandomDna(100, 5), withReference(2)).right.referenceText, " cccc");

    // With ListDNA set, the record is read as protein, and M W is turned into atgtgg with a region
    // of 1..6.
    const TaskOptions protein = Parse("p", "MW", [](app::Workbench& b) { b.main.ListDNA = 1; });
    EXPECT_EQ(protein.left.protein, 1);
    EXPECT_EQ(protein.left.sequence, "atgtgg");
    EXPECT_EQ(Of(protein.leftRegions), (std::vector<Region>{{1, 6, 0}}));
}

}  // namespace
}  // namespace amplora::design
