#include <gtest/gtest.h>

#include "app/primer_test.hpp"
#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "oligo/melting.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

PrimerTestResult Panel(const std::string& first, const std::string& second,
                       core::ReactionConditions conditions = {}, const std::string& similar = "80") {
    PrimerTestFields fields;
    fields.Olig1 = first;
    fields.Olig2 = second;
    fields.OligosSimilar = similar;
    return RecomputePrimerTest(fields, conditions);
}

TEST(PrimerTestPanel, MeasuresByLength) {
    // Four letters: length, CG% and MW only.
    EXPECT_EQ(Panel("ACGT", "").T1, "4nt  CG%=50.0 MW=1174");
    EXPECT_EQ(Panel("", "ACGT").T2, "4nt  CG%=50.0 MW=1174");
    // A second oligo of 6 letters is not measured, a first one is.
    EXPECT_EQ(Panel("", "acgtgc").T2, "6nt  CG%=66.7 MW=1792");
    const PrimerTestResult six = Panel("acgtgc", "");
    EXPECT_NE(six.T1.find(" Tm="), std::string::npos);
    EXPECT_NE(six.T1.find(" Quality=12.0"), std::string::npos);
    EXPECT_NE(six.T1.find("  No Dimer"), std::string::npos);
    EXPECT_TRUE(six.Ta1.empty());  // the annealing range wants more than 6 letters
    // Digits and blanks are cleaned away first.
    EXPECT_EQ(Panel("1 a c 2 g t", "").T1, Panel("acgt", "").T1);
    EXPECT_EQ(Panel("", "").T1, "");
}

TEST(PrimerTestPanel, SelfCrossDimersAndAnnealingRange) {
    const PrimerTestResult self = Panel("acgtacgt", "");
    EXPECT_EQ(self.lolig1, "5-acgtacgt->");
    EXPECT_EQ(self.Lchane, "  ||||||||");
    EXPECT_EQ(self.lolig2, "<-tgcatgca-5");
    EXPECT_EQ(self.T1.find("No Dimer"), std::string::npos);

    // Model 6 gives whole Tm values, 58 and 62; the lower one sets the range.
    core::ReactionConditions basic;
    basic.nearestNeighbourModel = oligo::kBasic;
    const std::string tm58 = "aaaaattttgggggccccc";    // 2 x 9 + 4 x 10
    const std::string tm62 = "aaaaaatttttgggggccccc";  // 2 x 11 + 4 x 10
    ASSERT_EQ(oligo::MeltingTemperature(tm58, basic), 58);
    ASSERT_EQ(oligo::MeltingTemperature(tm62, basic), 62);
    EXPECT_EQ(Panel(tm62, tm58, basic).Ta1, "Ta=55.4...61.4\u00B0C");
}

TEST(PrimerTestPanel, SimilarityFieldReadAsDigits) {
    // 0.8 reads as 8, which the dimer search raises to 50 %.
    const std::string a = "ttttttcaagtcgtatttttt";
    PrimerTestFields fields;
    fields.Olig1 = a;
    fields.Olig2 = "cctacgtcttgcc";  // pairs with 8 of 9 letters in the middle of the first
    fields.OligosSimilar = "0.8";
    fields.OligosInternal = "9";
    const PrimerTestResult loose = RecomputePrimerTest(fields, {});
    EXPECT_EQ(loose.lolig1, "5-ttttttcaagtcgtatttttt->");
    fields.OligosSimilar = "100";
    EXPECT_EQ(RecomputePrimerTest(fields, {}).lolig1, "");
    PrimerTestFields reset = fields;
    ResetPrimerTestFields(reset);
    EXPECT_EQ(reset.Oligos3End, "6");
    EXPECT_EQ(reset.OligosInternal, "10");
    EXPECT_EQ(reset.OligosSimilar, "80");
    EXPECT_TRUE(reset.Olig1.empty());
}

TEST(PrimerListReport, SpreadsheetSheet) {
    amplora::testing::TempFolder folder("primerlist");
    RecordingPlatform platform;
    Workbench bench(platform);
    bench.files.UseFolder(folder.Path());
    bench.reportOptions.mnuExcelReport = true;
    bench.SetEditorText(">p1\nagcgtaccgtatcgatcgga\n");
    bench.currentTask = "Tests";
    app::Run(bench);
    ASSERT_EQ(platform.sheets.size(), 1u);
    const Spreadsheet& sheet = platform.sheets[0];
    EXPECT_EQ(sheet.sheetName, "Primers List");
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0][6].text, "Primer Quality (0-140)");
    EXPECT_EQ(sheet.rows[1][0].text, "p1");
    EXPECT_EQ(sheet.rows[1][3].text, "58");  // Tm 58.1 as "##,0"
    EXPECT_TRUE(sheet.rows[1][3].numeric);
    EXPECT_EQ(platform.opened,
              (std::vector<std::filesystem::path>{folder / "result.xlsx", folder / "result.txt"}));
    EXPECT_TRUE(std::filesystem::exists(folder / "result.xlsx"));
}

}  // namespace
}  // namespace amplora::app
