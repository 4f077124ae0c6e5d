/*
 * Runs the Cutter task on short records and checks the report text. The tests choose which enzymes
 * are tested and how they are sorted, and set every field through the workbench's named field
 * bindings, just as the options panel would. Setting a field this way also applies its side
 * effects, such as the all-enzymes box switching the length choice. A last test runs the amplora
 * command to list the built-in enzyme table and the Cutter fields.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "support/amplora_command.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

class CutterTask : public ::testing::Test {
  protected:
    void SetUp() override { bench.files.UseFolder(folder.Path()); }
    std::string RunTask(const std::string& text) {
        bench.SetEditorText(text);
        bench.currentTask = "Cutter";
        app::Run(bench);
        return amplora::testing::ReadBytes(bench.files.reportFile);
    }
    // If the name is unknown or the value is rejected, the ASSERT ends only this helper, though it
    // still fails the test.
    void Set(std::string_view field, std::string_view value) {
        const FieldBinding* f = Workbench::FindField(field);
        ASSERT_NE(f, nullptr) << field;
        ASSERT_TRUE(f->set(bench, value)) << field;
    }
    amplora::testing::TempFolder folder{"cutter"};
    RecordingPlatform platform;
    Workbench bench{platform};
};

// Heading written for record s1 before its enzyme lines.
const std::string kHead = ">s1 \r\n\r\nName   Sequence: Cut Positions  \r\n";

TEST_F(CutterTask, WritesEveryCuttingEnzymeByName) {
    // gatc at 3: the GATC family; DpnI cuts blunt in the middle.
    EXPECT_EQ(RunTask(">s1\nacgatcaa\n"), kHead +
                                              "BfuCI\tGATC\t ( 1 ) : 3   \r\n"
                                              "Bsp143I\tGATC\t ( 1 ) : 3   \r\n"
                                              "DpnI\tGATC\t ( 1 ) : 5   \r\n"
                                              "DpnII\tGATC\t ( 1 ) : 3   \r\n"
                                              "MboI\tGATC\t ( 1 ) : 3   \r\n"
                                              "Sau3AI\tGATC\t ( 1 ) : 3   \r\n");
    EXPECT_EQ(platform.opened.size(), 1u);
}

TEST_F(CutterTask, SelectsByLengthAndEndType) {
    const std::string sequence = ">s1\nacgatcaattgacgtcaa\n";  // gatc at 3, AatII's gacgtc at 11
    // With all enzymes off, only the length choice selects enzymes, and only while MinCheck is
    // ticked.
    Set("AllEnzymesCheck", "0");
    Set("MinCheck", "1");
    Set("EnzymeLengthList", "2");  // recognition length 6
    const std::string six = RunTask(sequence);
    EXPECT_EQ(six.find("GATC"), std::string::npos);
    // The gacgtc site spans 11..16, and the line reports 16 for it.
    EXPECT_NE(six.find("AatII\tGACGTC\t ( 1 ) : 16   \r\n"), std::string::npos) << six;
    // Unticking an end type drops the enzymes of that type: AatII carries code 105.
    Set("Over5Check", "0");
    EXPECT_EQ(RunTask(sequence).find("AatII"), std::string::npos);
    Set("Over5Check", "1");
    // Index 0 brings back the four-letter sites, as the GATC lines below show.
    Set("EnzymeLengthList", "0");
    Set("BluntCheck", "0");
    const std::string four = RunTask(sequence);
    EXPECT_NE(four.find("MboI\tGATC"), std::string::npos);
    EXPECT_EQ(four.find("DpnI\t"), std::string::npos);  // blunt
    // Neither check box: nothing is tested.
    Set("MinCheck", "0");
    // With both selection boxes off, only the heading is written.
    EXPECT_EQ(RunTask(">s1\nacgatcaa\n"), kHead);
}

TEST_F(CutterTask, AnalysesATypedSiteAloneOnBothStrands) {
    Set("NotCutCheck", "1");
    Set("EnzymeInput", "gg-TCTC");  // cleaned to ggtctc
    // The typed site is found at 2, and its reverse complement gagacc at 12, which gives two
    // positions.
    EXPECT_EQ(RunTask(">s1\naggtctcaaaagagaccaa\n"), kHead + "Input\tGGTCTC\t ( 2 ) : 2    12   \r\n");
    // With the length choice the typed site's own length decides.
    Set("AllEnzymesCheck", "0");
    Set("MinCheck", "1");
    // Index 1 selects a length other than six, so the typed six-letter site is skipped.
    Set("EnzymeLengthList", "1");
    EXPECT_EQ(RunTask(">s1\naggtctcaa\n"), kHead);
    Set("EnzymeLengthList", "2");
    EXPECT_EQ(RunTask(">s1\naggtctcaa\n"), kHead + "Input\tGGTCTC\t ( 1 ) : 2   \r\n");
    // One letter or a hundred: ignored, the table applies.
    for (const std::string& typed : {std::string("g"), std::string(100, 'a')}) {
        Set("EnzymeInput", typed);
        const std::string report = RunTask(">s1\nacgatcaa\n");
        EXPECT_EQ(report.find("Input"), std::string::npos);
        EXPECT_NE(report.find("Noncutters: "), std::string::npos);
    }
}

TEST_F(CutterTask, ListsNonCuttersAfterEachRecord) {
    Set("NotCutCheck", "1");
    Set("AllEnzymesCheck", "0");
    Set("MinCheck", "1");
    Set("EnzymeLengthList", "35");  // recognition length 39: PI-SceI alone
    // Each record gets its own heading followed by its own noncutter block.
    EXPECT_EQ(RunTask(">s1\nacgt\n>s2\nacgt\n"),
              kHead +
                  " \r\n \r\nNoncutters:  PI-SceI\r\n \r\n>s2 \r\n\r\nName   Sequence: Cut Positions  \r\n"
                  " \r\n \r\nNoncutters:  PI-SceI\r\n \r\n");
}

TEST_F(CutterTask, SortsBySite) {
    Set("SortEnzymeSeq", "1");
    // The ccagg site spans 3..7 and gatc starts at 11. Sorting by site must still put CCNGG before
    // GATC.
    const std::string report = RunTask(">s1\naaccaggaacgatcaa\n");  // ccagg (BssKI, ...) and gatc
    const auto ccngg = report.find("\tCCNGG\t"), gatc = report.find("\tGATC\t");
    ASSERT_NE(ccngg, std::string::npos);
    ASSERT_NE(gatc, std::string::npos);
    EXPECT_LT(ccngg, gatc);
    Set("SortEnzymeName", "1");
    const std::string byName = RunTask(">s1\naaccaggaacgatcaa\n");
    EXPECT_LT(byName.find("BfuCI"), byName.find("BssKI")) << byName;
}

// Clearing AllEnzymesCheck enables the length controls. Setting it again unticks MinCheck,
// disables both controls and ticks the end types back on.
TEST_F(CutterTask, AllEnzymesCheckSwitchesTheLengthChoice) {
    Set("AllEnzymesCheck", "0");
    EXPECT_TRUE(bench.cutter.MinCheckEnabled);
    EXPECT_TRUE(bench.cutter.EnzymeLengthListEnabled);
    Set("MinCheck", "1");
    Set("Over3Check", "0");
    Set("BluntCheck", "0");
    Set("AllEnzymesCheck", "1");
    EXPECT_FALSE(bench.cutter.MinCheck);
    EXPECT_FALSE(bench.cutter.MinCheckEnabled);
    EXPECT_FALSE(bench.cutter.EnzymeLengthListEnabled);
    EXPECT_TRUE(bench.cutter.Over3Check);
    EXPECT_TRUE(bench.cutter.BluntCheck);
    EXPECT_EQ(Workbench::FindField("MinCheck")->get(bench), "0");
}

TEST(CutterCommand, ListsTheBuiltInEnzymesAndTheFields) {
    const auto enzymes = amplora::testing::RunAmplora({"enzymes"});
    EXPECT_EQ(enzymes.exitCode, 0);
    // The enzyme listing has 374 lines of tab-separated fields. The first line is AarI, and AlfI
    // appears among the rest.
    EXPECT_EQ(std::count(enzymes.out.begin(), enzymes.out.end(), '\n'), 374);
    EXPECT_EQ(enzymes.out.rfind("AarI\tcacctgc\t7\t211\n", 0), 0u);
    EXPECT_NE(enzymes.out.find("\nAlfI\tgcannnnnntgc\t6\t-510\n"), std::string::npos);
    const auto fields = amplora::testing::RunAmplora({"fields", "Cutter"});
    EXPECT_EQ(fields.exitCode, 0);
    // Each field line gives the name, the default value and the caption.
    EXPECT_NE(fields.out.find("AllEnzymesCheck\t1\tAll type II restriction enzymes\n"), std::string::npos);
    EXPECT_NE(fields.out.find("SortEnzymeSeq\t0\tEnzymes sort by sequence\n"), std::string::npos);
}

}  // namespace
}  // namespace amplora::app
