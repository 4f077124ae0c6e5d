/*
 * Checks the RAPD task, which looks for inverted repeats in each record and reports them. A test
 * record holds a 20-letter arm, a 100-letter spacer and the arm's reverse complement. The tests
 * check the report layout, that the XML file is written only when asked for, the fallback values
 * written back to the length, similarity and product fields, that nothing is written when neither
 * repeats nor primers are asked for, primer design on a repeat, and the task's registered fields.
 * The fixture runs the "RAPD" task in a temporary folder and returns the report bytes.
 */
#include <gtest/gtest.h>

#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "core/composition.hpp"
#include "core/format.hpp"
#include "core/tables.hpp"
#include "oligo/melting.hpp"
#include "oligo/quality.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

using amplora::testing::RandomDna;
using amplora::testing::Rc;
using amplora::testing::ReadBytes;

const std::string kArm = "gattcgcaacgtgatcagtc";

// 140 letters: the arm, 100 letters that pair with nothing near the arm, its reverse complement.
std::string ArmSpacerArm() {
    // 2 + 96 + 2 spacer letters between the two 20-letter arms make 140 letters. The report places
    // the copies at 1 to 21 and at 141 to 121.
    return kArm + "aa" + RandomDna(96, 3) + "aa" + Rc(kArm);
}

class RapdTask : public ::testing::Test {
  protected:
    void SetUp() override {
        bench.files.UseFolder(folder.Path());
        bench.currentTask = "RAPD";
    }
    std::string RunTask() {
        app::Run(bench);
        return ReadBytes(bench.files.reportFile);
    }
    amplora::testing::TempFolder folder{"rapd"};
    RecordingPlatform platform;
    Workbench bench{platform};
};

std::string Deg(float v) {
    // The same mask and degree unit that the report uses for Tm and Tm10.
    return core::FormatMask(v, "##.0") + std::string(core::kDegreeUnit);
}

TEST_F(RapdTask, ReportOfOneRepeatInPrintZones) {
    bench.SetEditorText(">s1 first\r\n" + ArmSpacerArm() + "\r\n>s2\r\n" + RandomDna(60, 9) + "\r\n");
    // With primer design off, the report holds only the repeat part.
    bench.rapd.DesignPrimers = false;
    const std::string report = RunTask();
    const core::ReactionConditions& c = bench.conditions;
    // For s1: the header, the repeat count, both copies with their positions, then the arm's Tm,
    // Tm10, CG%, MW, length and quality line. s2 has no repeat and gets only empty lines.
    const std::string expected =
        ">s1 first \r\n\r\n\r\n"
        "\r\n"
        "inverted repeat n: 1 \r\n"
        " 1 " +
        std::string(11, ' ') + kArm + std::string(8, ' ') +
        " 21 \r\n"
        " 141 " +
        std::string(9, ' ') + kArm + std::string(8, ' ') +
        " 121 \r\n"
        "\r\n"
        ">Tm=" +
        Deg(oligo::MeltingTemperature(kArm, c)) + " Tm10=" + Deg(oligo::Tm10(kArm, c)) +
        " CG%=" + core::FormatMask(core::ComputeComposition(kArm).cgPercent, "##.0") +
        " MW=" + core::FormatMask(core::MolecularWeight(kArm), "###.0") +
        " D   20 bp:  PCR efficiency (quality)=" + core::NumberField(oligo::PrimerQualityScore(kArm)) +
        "\r\n"
        "5'-" +
        kArm +
        "\r\n"
        "\r\n"
        "\r\n\r\n"
        ">s2 \r\n\r\n\r\n"
        "\r\n\r\n"
        "\r\n";
    EXPECT_EQ(report, expected);
    EXPECT_EQ(platform.opened, std::vector<std::filesystem::path>{bench.files.reportFile});
    EXPECT_EQ(platform.lastMaximum, 4);
    EXPECT_EQ(platform.lastProgress, 2);
}

TEST_F(RapdTask, XmlOnlyWhenAskedFor) {
    bench.SetEditorText(">s1 a&b\r\n" + ArmSpacerArm() + "\r\n>s2\r\n" + RandomDna(60, 9) + "\r\n");
    bench.rapd.DesignPrimers = false;
    // A file written beforehand shows that the run leaves the XML alone while XMLpage is off.
    amplora::testing::WriteBytes(bench.files.xmlReportFile, "untouched");
    RunTask();
    EXPECT_EQ(ReadBytes(bench.files.xmlReportFile), "untouched");
    EXPECT_EQ(platform.opened.size(), 1u);

    bench.main.XMLpage = true;
    RunTask();
    // The id keeps only the name up to the first blank, so "a&b" never reaches the XML.
    EXPECT_EQ(ReadBytes(bench.files.xmlReportFile),
              "<?xml version=\"1.0\"?>\r\n<Reverse_in_silico_PCR>\r\n"
              "<sequence id=\">s1\">\r\n"
              "<repeat id=\"1\">\r\n<position1>1</position1>\r\n<sequence>" +
                  kArm +
                  "</sequence>\r\n<position2>141</position2>\r\n<length>20</length>\r\n</repeat>\r\n"
                  "</sequence>\r\n"
                  "<sequence id=\">s2\">\r\n</sequence>\r\n"
                  "</Reverse_in_silico_PCR>\r\n");
    // Opened files: the first run's report, then this run's report and the XML.
    ASSERT_EQ(platform.opened.size(), 3u);
    EXPECT_EQ(platform.opened[2], bench.files.xmlReportFile);
}

TEST_F(RapdTask, FallbacksAreWrittenBack) {
    struct Case {
        std::string len, sim, product;
        std::string lenAfter, simAfter, productAfter;
    };
    // Each case gives the typed length, similarity and product, and the values read back after the
    // run. 8 and 101 fall back to 20, 40 and 101 fall back to 85, and 10 and 100001 fall back to
    // 5000. The bounds 10, 50, 20 and 100, 100, 100000 are kept as typed.
    const Case cases[] = {
        {"8", "40", "10", "20", "85", "5000"}, {"101", "101", "100001", "20", "85", "5000"},
        {"10", "50", "20", "10", "50", "20"},  {"100", "100", "100000", "100", "100", "100000"},
        {"", "abc", "-30", "20", "85", "-30"},  // signs are ignored: 30 is accepted as typed
    };
    bench.SetEditorText(">s\r\n" + ArmSpacerArm() + "\r\n");
    bench.rapd.DesignPrimers = false;
    for (const Case& c : cases) {
        ASSERT_TRUE(bench.FindField("ReverseLen")->set(bench, c.len));
        ASSERT_TRUE(bench.FindField("ReverseSim")->set(bench, c.sim));
        ASSERT_TRUE(bench.FindField("ReverseProduct")->set(bench, c.product));
        RunTask();
        EXPECT_EQ(bench.FindField("ReverseLen")->get(bench), c.lenAfter) << c.len;
        EXPECT_EQ(bench.FindField("ReverseSim")->get(bench), c.simAfter) << c.sim;
        EXPECT_EQ(bench.FindField("ReverseProduct")->get(bench), c.productAfter) << c.product;
    }
    // With the fallback length 20 the 20-letter arms still count; with 21 they would not.
    bench.rapd.ReverseLen = "8";
    bench.rapd.ReverseProduct = "10000";
    EXPECT_NE(RunTask().find("inverted repeat n: 1 "), std::string::npos);
    bench.rapd.ReverseLen = "21";
    EXPECT_EQ(RunTask().find("inverted repeat"), std::string::npos);
}

TEST_F(RapdTask, NothingToDo) {
    RunTask();  // empty working set
    bench.SetEditorText(">s\r\n" + ArmSpacerArm() + "\r\n");
    // Together with the empty run above, neither run writes or opens anything.
    bench.rapd.ShowTagSeq = false;
    bench.rapd.DesignPrimers = false;
    RunTask();
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_FALSE(std::filesystem::exists(bench.files.reportFile));
}

TEST_F(RapdTask, PrimersDesignedOnTheConsensus) {
    // A 40-letter arm of moderate CG, the copy test off (each arm is a second site of its
    // primers) and the "any" presets, so that the candidate search returns primers.
    const std::string arm = "atggcagctcgtaccgtaagctgacgtcaggtaccagtgc";
    bench.SetEditorText(">chr\r\n" + arm + "aa" + RandomDna(200, 12) + "aa" + Rc(arm) + "\r\n");
    bench.parameters.copyTest = 0;
    bench.options.AnyPrimers = true;
    bench.rapd.ShowTagSeq = false;
    bench.main.XMLpage = true;
    const std::string report = RunTask();
    // "Primers: \r\n" is 11 characters, so the name line starts at at + 11.
    const std::size_t at = report.find("Primers: \r\n>1F_1_");
    ASSERT_NE(at, std::string::npos) << report;
    EXPECT_EQ(report.find("inverted repeat"), std::string::npos);
    const std::string nameLine = report.substr(at + 11, report.find("\r\n", at + 11) - at - 11);
    const std::string name = nameLine.substr(1, nameLine.find(' ') - 1);
    // The number after the last underscore of the name is the count of primers.
    const std::size_t count = std::stoul(name.substr(name.rfind('_') + 1));
    ASSERT_GE(count, 1u);
    // Every primer of the repeat carries the same name; the line ends in a blank.
    std::size_t lines = 0;
    // Each primer line has the form ">name Tm=...", ends in a blank and is followed by its "5'-"
    // line.
    for (std::size_t p = report.find(">" + name + " Tm="); p != std::string::npos;
         p = report.find(">" + name + " Tm=", p + 1)) {
        ++lines;
        const std::size_t end = report.find("\r\n", p);
        EXPECT_EQ(report[end - 1], ' ');
        EXPECT_NE(report.substr(p, end - p).find("bp: PCR efficiency (quality)="), std::string::npos);
        EXPECT_EQ(report.compare(end + 2, 3, "5'-"), 0);
    }
    EXPECT_EQ(lines, count);
    const std::string xml = ReadBytes(bench.files.xmlReportFile);
    // In the XML, the primer elements follow the repeat's closing tag.
    EXPECT_NE(xml.find("</repeat>\r\n<primer id=\"" + name + "\">\r\n<sequence>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("</quality>\r\n</primer>\r\n"), std::string::npos);
}

TEST_F(RapdTask, RegisteredWithItsFields) {
    const TaskInfo* task = FindTask("RAPD");
    ASSERT_NE(task, nullptr);
    // Each field must be both bound on the workbench and listed among the task's fields.
    for (const char* name : {"ShowTagSeq", "DesignPrimers", "ReverseLen", "ReverseSim", "ReverseProduct"}) {
        const FieldBinding* field = bench.FindField(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_NE(std::find(task->fields.begin(), task->fields.end(), name), task->fields.end()) << name;
    }
    // The default "15" differs from the 20 used when the typed length is out of range.
    EXPECT_EQ(bench.FindField("ReverseLen")->defaultValue, "15");
    EXPECT_EQ(bench.FindField("ReverseSim")->caption, "Primer similarity (50-100%):");
}

}  // namespace
}  // namespace amplora::app
