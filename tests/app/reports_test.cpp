// Report commands and small tasks where a workbench shows more than a golden file: edge cases
// and the spreadsheet read back from its zip container.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

using amplora::testing::ReadBytes;
using amplora::testing::TempFolder;

// Command runs a registered command's routine directly, dereferencing the lookup without a check.
// Task selects a task by name and runs it, as the Run key would. Report reads the report file's
// bytes.
class Reports : public ::testing::Test {
  protected:
    void SetUp() override { bench.files.UseFolder(folder.Path()); }
    void Command(const std::string& name) { FindCommand(name)->routine(bench); }
    void Task(const std::string& name) {
        bench.currentTask = name;
        app::Run(bench);
    }
    std::string Report() { return ReadBytes(bench.files.reportFile); }

    TempFolder folder{"reports"};
    RecordingPlatform platform;
    Workbench bench{platform};
};

TEST_F(Reports, EmptyWorkingSetWritesNothing) {
    // With nothing in the editor, none of the four commands or three tasks opens a file or creates
    // the report.
    for (const char* command : {"mnuJoin", "mnuExcel", "mnuName", "PositionCutter"}) Command(command);
    for (const char* task : {"RunDegSequence", "SequenceSimilar", "FragmentExtract"}) Task(task);
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_FALSE(std::filesystem::exists(bench.files.reportFile));
}

TEST_F(Reports, ConsensusOfOneSequenceUsesItsReverseComplement) {
    bench.SetEditorText(">a\nacgg\n");
    Task("RunDegSequence");
    // Each column of acgg and its reverse complement ccgt becomes one degenerate code: a/c gives
    // m, c/c gives c, g/g gives g and g/t gives k. The working set still holds the one typed
    // sequence.
    EXPECT_EQ(Report(), ">\r\nmcgk\r\n \r\n");  // acgg with ccgt
    EXPECT_EQ(bench.WorkingSet.size(), 1u);
}

TEST_F(Reports, SimilarityNeedsTwoAndNeverDividesByZero) {
    bench.SetEditorText(">a\nacgt\n");
    // A single sequence gives nothing to compare, so no report is written.
    Task("SequenceSimilar");
    EXPECT_FALSE(std::filesystem::exists(bench.files.reportFile));
    bench.SetEditorText("x msf\n//\nx    ------\ny    acgtac\n");
    Task("SequenceSimilar");
    // Row x is all gaps, so its similarities print as .0 rather than failing a division by zero; y
    // against itself is 100.0.
    EXPECT_EQ(Report(), "x\r\ny\r\n\r\n.0 .0 \r\n.0 100.0 \r\n");
}

TEST_F(Reports, FragmentsBeyondTheSequenceAreCut) {
    bench.SetEditorText(">x\nacgtacgtac\n");
    // On a 10-letter sequence, 8 20 is cut to positions 8..10, "tac", while 30 40 lies wholly
    // beyond the end and gives an empty record.
    bench.main.ListPrimerRefer = "8 20\r\n30 40 0";
    Task("FragmentExtract");
    EXPECT_EQ(Report(), ">8-20\r\ntac\r\n>30-40\r\n\r\n");
}

TEST_F(Reports, SpreadsheetIsARealWorkbook) {
    bench.SetEditorText(">Alpha one\nacgt\n>beta\ngg\n");
    Command("mnuExcel");
    const auto xlsx = folder / "result.xlsx";
    ASSERT_EQ(platform.opened, std::vector<std::filesystem::path>{xlsx});
    ASSERT_EQ(platform.sheets.size(), 1u);
    // The workbook is read back with the unzip command through popen, so unzip must be on the
    // path. A pipe that can't be opened yields an empty string, and the checks below then fail.
    const auto unzip = [&](const std::string& member) {
        const std::string command = "unzip -p '" + xlsx.string() + "' " + member;
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
            pclose(pipe);
        }
        return out;
    };
    EXPECT_NE(unzip("xl/workbook.xml").find("name=\"DataSet\""), std::string::npos);
    EXPECT_NE(unzip("xl/styles.xml").find("Courier New"), std::string::npos);
    const std::string strings = unzip("xl/sharedStrings.xml");
    // Sequence names are written upper-cased into the shared strings, while the letters keep their
    // case.
    EXPECT_NE(strings.find("<t>ALPHA ONE</t>"), std::string::npos) << strings;
    EXPECT_NE(strings.find("<t>acgt</t>"), std::string::npos);
    EXPECT_NE(strings.find("<t>BETA</t>"), std::string::npos);
}

TEST_F(Reports, SpreadsheetFailureIsReported) {
    bench.SetEditorText(">a\nacgt\n");
    // The report's folder doesn't exist, so the workbook can't be written; no file is opened and
    // one message names result.xlsx.
    bench.files.SetReportFile(folder / "missing" / "result.txt");
    Command("mnuExcel");
    EXPECT_TRUE(platform.opened.empty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find("result.xlsx"), std::string::npos);
}

}  // namespace
}  // namespace amplora::app
