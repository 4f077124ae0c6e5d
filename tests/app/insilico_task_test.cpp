/*
 * Tests the in-silico task, which looks for the sites of the primer list in the editor's sequences
 * and writes what it finds to the report file. Each test fills the editor and the primer list and
 * sets search options on bench.insilico. It then calls RunTask, which names the task, calls
 * app::Run and reads back the report. The recording platform keeps the messages shown and the
 * files opened, so tests can check what the user sees. Positions in the expected report text are
 * one-based, so a site placed at index 100 is reported from 101.
 */
#include <gtest/gtest.h>

#include "app/selection.hpp"
#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "app/working_set.hpp"
#include "core/sequence_ops.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

// Reverse primers are planted as their reverse complement, so they bind on the opposite strand.
std::string Rc(std::string_view s) {
    return core::TransformSequence(s, core::kReverseComplement);
}

class InsilicoTask : public ::testing::Test {
  protected:
    void SetUp() override { bench.files.UseFolder(folder.Path()); }
    // Defaults to the "Insilico" task; the standard-primers test passes its own task name.
    std::string RunTask(const std::string& task = "Insilico") {
        bench.currentTask = task;
        app::Run(bench);
        return amplora::testing::ReadBytes(bench.files.reportFile);
    }
    amplora::testing::TempFolder folder{"insilico"};
    RecordingPlatform platform;
    Workbench bench{platform};
};

// Two 20-letter primers. kReverse is found only where its reverse complement is planted.
const std::string kForward = "ggatccgtacgttagcacgt";
const std::string kReverse = "ttgcaggtcatcgtagcatc";

// Two runs: primers with no sequence, then a sequence with no primers. Neither opens a file on the
// platform.
TEST_F(InsilicoTask, NothingWithoutSequencesOrPrimers) {
    SetPrimerList(bench, ">p\n" + kForward);
    RunTask();
    bench.SetEditorText(">s\n" + std::string(100, 'a'));
    SetPrimerList(bench, "");
    // Clearing the parsed set as well as the list text leaves no primer from the first run.
    bench.PrimerListSet.clear();
    RunTask();
    EXPECT_TRUE(platform.opened.empty());
}

TEST_F(InsilicoTask, SaysWhichPrimerReachedTheSiteLimitOnWhichSequence) {
    // 120 copies of the primer site: the report keeps 100, the user is told.
    std::string s;
    // Each site is followed by 30 random letters, with a new seed per copy, giving 120 separate
    // sites on chr1. chr2 has a single site, well under the limit.
    for (int i = 0; i < 120; ++i) s += kForward + amplora::testing::RandomDna(30, static_cast<unsigned>(i));
    bench.SetEditorText(">chr1\n" + s + "\n>chr2\n" + kForward + std::string(40, 'a') + "\n");
    SetPrimerList(bench, ">fw1\n" + kForward);
    RunTask();
    // Exactly one message, naming the primer and chr1 but not chr2.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find("100 sites per primer reached"), std::string::npos);
    EXPECT_NE(platform.messages[0].find("fw1 on chr1"), std::string::npos) << platform.messages[0];
    EXPECT_EQ(platform.messages[0].find("chr2"), std::string::npos);
}

TEST_F(InsilicoTask, MarksSitesAndShowsTheMarkedText) {
    const std::string s = std::string(50, 'c') + kForward + std::string(50, 'a');
    bench.SetEditorText(">s\n" + s + "\n");
    SetPrimerList(bench, ">p\n" + kForward);
    RunTask();
    // Found sites are marked by upper-casing their letters in the working sequence. The editor
    // then shows a " \r\n" line, the header with a trailing space, and the marked text.
    const std::string marked = std::string(50, 'c') + "GGATCCGTACGTTAGCACGT" + std::string(50, 'a');
    EXPECT_EQ(bench.WorkingSet[0].sequence, marked);
    EXPECT_EQ(bench.EditorText(), " \r\n>s \r\n" + marked);
}

TEST_F(InsilicoTask, ProductsLinearCircularAndForwardReverse) {
    // Forward site near the end, reverse site near the start of a 3000-letter plasmid.
    std::string plasmid(3000, 'c');
    // The reverse site lies before the forward one, so a linear molecule gives no product.
    plasmid.replace(2800, 20, kForward);
    plasmid.replace(100, 20, Rc(kReverse));
    bench.SetEditorText(">plasmid\n" + plasmid + "\n");
    SetPrimerList(bench, ">abcf\n" + kForward + "\n>abcr\n" + kReverse + "\n");
    std::string report = RunTask();
    EXPECT_EQ(report.find("PCR product size"), std::string::npos);  // linear only: nothing
    bench.insilico.inSilicoCircular = true;
    // The editor text is set again before each run because the previous run replaced it with
    // marked text.
    bench.SetEditorText(">plasmid\n" + plasmid + "\n");
    report = RunTask();
    // The circular product wraps past the end: one-based 2801 to 3000 is 200 letters, plus 1 to
    // 120 at the start, giving 320 (written as 101 - 2801 + 3000 + 20).
    EXPECT_NE(report.find("Primers: \r\n>abcf \r\n5'-" + kForward + "\r\n>abcr \r\n5'-" + kReverse +
                          "\r\n  PCR product size: " + std::to_string(101 - 2801 + 3000 + 20) + "bp\r\n"),
              std::string::npos)
        << report;

    // F/R pairs only: a later "f" primer finds no partner after it.
    bench.insilico.inSilicoCircular = false;
    std::string linear(1000, 'c');
    linear.replace(100, 20, kForward);
    linear.replace(600, 20, Rc(kReverse));
    bench.insilico.inSilicoRFTest = true;
    bench.SetEditorText(">lin\n" + linear + "\n");
    SetPrimerList(bench, ">abcr\n" + kReverse + "\n>abcf\n" + kForward + "\n");
    report = RunTask();
    EXPECT_EQ(report.find("PCR product size"), std::string::npos);
    bench.SetEditorText(">lin\n" + linear + "\n");
    SetPrimerList(bench, ">abcf\n" + kForward + "\n>abcr\n" + kReverse + "\n>other\n" + kReverse + "\n");
    report = RunTask();
    // 520 runs from one-based 101, the forward start, to 620, the end of the reverse site placed
    // at index 600.
    EXPECT_NE(report.find("  PCR product size: 520bp"), std::string::npos);
    // The second "r" primer after abcr gets no product line of its own.
    EXPECT_EQ(report.find(">other \r\n5'-" + kReverse + "\r\n  PCR"), std::string::npos);
}

TEST_F(InsilicoTask, ExtractsStopAtTenThousand) {
    std::string text;
    std::string s;
    // 100 sites per sequence times 101 sequences gives 10100 sites, just over the 10000 extracts
    // that are written.
    for (int i = 0; i < 100; ++i) s += kForward + "cccc";
    for (int i = 0; i < 101; ++i) text += ">s" + std::to_string(i) + "\n" + s + "\n";
    bench.SetEditorText(text);
    SetPrimerList(bench, ">p\n" + kForward);
    bench.insilico.ExtractCheck = true;
    bench.insilico.inSilicoPCRshow = false;
    const std::string report = RunTask();
    EXPECT_TRUE(report.ends_with("\r\nOnly the first 10000 extracts are written.\r\n"));
    std::size_t extracts = 0;
    // Each extract is counted by its bare ">" header line. The search restarts one past each
    // match.
    for (std::size_t at = 0; (at = report.find("\r\n>\r\n", at)) != std::string::npos; ++at) ++extracts;
    EXPECT_EQ(extracts, 10000u);
}

TEST_F(InsilicoTask, StandardPrimersCommandAndPreset) {
    // The menu command switches the task and loads a preset of 52 primers and search settings.
    ASSERT_TRUE(SelectMenuCommand(bench, "mnuStprimers"));
    EXPECT_EQ(bench.currentTask, "StandardPrimers");
    EXPECT_EQ(bench.PrimerListSet.size(), 52u);
    EXPECT_EQ(bench.insilico.inSilicoKmer, "8");
    EXPECT_EQ(bench.insilico.inSilicoSimilar, "80");
    EXPECT_EQ(bench.insilico.inSilicoErrorLabel, "Mismatches allowed in last 12 bases of 3'-end, 0..5 nt:");
    // pUC19-like stretch holding the M13 forward site.
    bench.SetEditorText(">vector\n" + std::string(40, 'c') + "cgacgttgtaaaacgacggccagt" +
                        std::string(40, 'c') + "\n");
    const std::string report = RunTask("StandardPrimers");
    EXPECT_NE(report.find(">up_(m13-20) \r\n5'-cgacgttgtaaaacgacggccagt"), std::string::npos);
    // The error label is built from Insilico3End, so setting 9 rewrites the number in the label.
    ASSERT_TRUE(bench.FindField("Insilico3End")->set(bench, "9"));
    EXPECT_EQ(bench.insilico.inSilicoErrorLabel, "Mismatches allowed in last 9 bases of 3'-end, 0..5 nt:");
}

}  // namespace
}  // namespace amplora::app
