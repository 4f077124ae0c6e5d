/*
 * Tests the LTR tasks. LTR finds LTR copies in the editor's records or in each file of a
 * chromosome folder. LTR3 takes the LTRs in the editor and finds full elements and single LTRs in
 * chromosome files. LTR2 and ClusteringPrimers cluster sequences. Test data is seeded random DNA
 * with planted LTRs around a fixed twelve-letter site and a 4500-letter internal region, so every
 * expected report can be written out exactly. LTR reports end with an elapsed-seconds line whose
 * value changes from run to run, so WithoutElapsed cuts it off before comparing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

using amplora::testing::RandomDna;
using amplora::testing::Rc;
using amplora::testing::ReadBytes;
using amplora::testing::WriteBytes;

// A random LTR of n letters whose last two letters are forced to "ca".
std::string Ltr(std::size_t n, unsigned seed) {
    std::string ltr = RandomDna(n, seed);
    ltr.replace(n - 2, 2, "ca");
    return ltr;
}

// flank + LTR + PBS + internal region + LTR + flank.
std::string Element(const std::string& ltr5, const std::string& ltr3, unsigned seed) {
    // Layout by length: 1500 flank, LTR, 12 letters, 4500 internal, LTR, 1500 flank. Each random
    // part gets its own seed.
    return RandomDna(1500, seed) + ltr5 + "tggtggcgacgc" + RandomDna(4500, seed + 1) + ltr3 +
           RandomDna(1500, seed + 2);
}

// The report without its last line (the elapsed seconds), which must be a number field.
std::string WithoutElapsed(const std::string& report) {
    // Searching back from size-3 skips the final CRLF, so last is the line break that opens the
    // last line.
    const std::size_t last = report.rfind("\r\n", report.size() - 3);
    EXPECT_EQ(report.substr(last + 2, 1), " ");
    EXPECT_TRUE(report.ends_with(" \r\n"));
    return report.substr(0, last + 2);
}

class LtrTasks : public ::testing::Test {
  protected:
    void SetUp() override { bench.files.UseFolder(folder.Path()); }
    void RunTask(const std::string& task) {
        bench.currentTask = task;
        app::Run(bench);
    }
    amplora::testing::TempFolder folder{"ltr_tasks"};
    RecordingPlatform platform;
    Workbench bench{platform};
};

TEST_F(LtrTasks, CopiesOfEveryRecordNumberedOverTheRun) {
    const std::string ltr = Ltr(300, 1), other = Ltr(300, 2);
    std::string withN = ltr;
    withN.replace(200, 4, "nnnn");  // inside the copy: numbered, not written
    bench.SetEditorText(">r1\n" + Element(ltr, withN, 10) + "\n>r2\n" + RandomDna(3000, 20) + "\n>r3\n" +
                        Element(other, other, 30) + "\n");
    // With length 150, each expected copy is the last 150 letters of its LTR.
    bench.main.LTRlengthText = "150";
    RunTask("LTR");
    const std::string c1 = ltr.substr(150), c3 = other.substr(150);
    // r1 writes copy 1 only, since copy 2 holds n. r2 has no element and writes just its header.
    // r3 writes copies 3 and 4, so numbers run on across records.
    EXPECT_EQ(WithoutElapsed(ReadBytes(bench.files.reportFile)), "\r\n>r1 \r\n>1\r\n" + c1 +
                                                                     "\r\n\r\n>r2 \r\n\r\n>r3 \r\n>3\r\n" +
                                                                     c3 + "\r\n>4\r\n" + c3 + "\r\n\r\n");
    // Only the LTR report is opened.
    EXPECT_EQ(platform.opened, std::vector<std::filesystem::path>{bench.files.reportFile});

    // With the clustering after the search, its reports get names of their own and the LTR
    // report stays; the copy with n is clustered and written (it has no run of nine n).
    bench.ltr.ClustLTRsCheck = true;
    RunTask("LTR");
    // The cluster report is the third report written so far.
    ASSERT_EQ(bench.WrittenReports().size(), 3u);
    const std::filesystem::path clusters = bench.WrittenReports()[2];
    EXPECT_EQ(clusters, folder / "result_ltr_clusters.txt");
    EXPECT_EQ(ReadBytes(bench.files.reportFile).substr(0, 12), "\r\n>r1 \r\n>1\r\n");
    const std::string c2 = withN.substr(150);
    // Copies 1 and 2 come from the same LTR, differing by four n, and cluster together. The two
    // equal copies of the other LTR form the second cluster.
    EXPECT_EQ(ReadBytes(clusters), "Clusters find: 2 \r\n\r\n\r\n>1 \r\n" + c1 + "\r\n>2 \r\n" + c2 +
                                       "\r\n\r\n\r\n>3 \r\n" + c3 + "\r\n>4 \r\n" + c3 + "\r\n\r\n\r\n");
}

TEST_F(LtrTasks, LengthIsClampedAndShownInTheBox) {
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"40", "70"}, {"", "70"}, {"150", "150"}, {"1000", "255"}, {"1x2", "70"}};
    bench.SetEditorText(">r\n" + RandomDna(500, 3) + "\n");
    for (const auto& c : cases) {
        bench.main.LTRlengthText = c.typed;
        RunTask("LTR");
        EXPECT_EQ(bench.main.LTRlengthText, c.shown) << c.typed;
    }
    // A 500-letter random record yields only its header.
    EXPECT_EQ(WithoutElapsed(ReadBytes(bench.files.reportFile)), "\r\n>r \r\n\r\n");
}

TEST_F(LtrTasks, FolderSearchWritesBesideEachFileAndSkipsWhatIsNoChromosome) {
    const std::string ltr = Ltr(300, 5), element = Element(ltr, ltr, 40);
    const amplora::testing::TempFolder chromosomes{"ltr_chromosomes"};
    // b.fa holds the element on the reverse strand, and a.fa splits it over two lines.
    WriteBytes(chromosomes / "b.fa", ">chr b\n" + Rc(element) + "\n");
    WriteBytes(chromosomes / "a.fa",
               ">chr a\n" + element.substr(0, 4000) + "\n" + element.substr(4000) + "\n");
    // An existing report name beside a.fa makes the new report a.fa.2.ltr.txt instead of
    // overwriting it.
    WriteBytes(chromosomes / "a.fa.ltr.txt", "an earlier report");
    WriteBytes(chromosomes / "c.txt", "");
    // The literal is split so the hex escape stops after 7f and does not take the next letter. The
    // explicit length of 10 keeps the embedded zero bytes.
    WriteBytes(chromosomes / "d.bin", std::string("\x7f"
                                                  "ELF\0\0acgt",
                                                  10));
    WriteBytes(chromosomes / "e.fa", ">no sequence\n");
    std::filesystem::create_directory(chromosomes / "sub");
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(chromosomes.Path()))
        if (entry.is_regular_file()) before[entry.path().filename().string()] = ReadBytes(entry.path());

    bench.chromosomesFolder = chromosomes.Path();
    bench.main.LTRlengthText = "40";
    RunTask("LTR");
    // In folder mode a length of 40 is raised to 100, not to 70 as for the editor.
    EXPECT_EQ(bench.main.LTRlengthText, "100");
    // Every file present before the run keeps its bytes.
    for (const auto& [name, bytes] : before) EXPECT_EQ(ReadBytes(chromosomes / name), bytes) << name;
    const std::vector<std::filesystem::path> reports{chromosomes / "a.fa.2.ltr.txt",
                                                     chromosomes / "b.fa.ltr.txt"};
    EXPECT_EQ(bench.WrittenReports(), reports);
    // With length 100, each copy is the last 100 letters of the LTR. Both files give the same two
    // copies, including the reverse-strand one.
    const std::string copy = ltr.substr(200);
    for (const auto& report : reports)
        EXPECT_EQ(WithoutElapsed(ReadBytes(report)), ">1\r\n" + copy + "\r\n>2\r\n" + copy + "\r\n\r\n")
            << report;
    // One message for each entry that is not searched.
    EXPECT_EQ(platform.messages.size(), 5u);  // a.fa.ltr.txt, c.txt, d.bin, e.fa, sub
    for (const std::string name : {"a.fa.ltr.txt", "c.txt", "d.bin", "e.fa", "sub"})
        EXPECT_TRUE(std::any_of(platform.messages.begin(), platform.messages.end(),
                                [&](const std::string& m) { return m.find(name) != std::string::npos; }))
            << name;
}

TEST_F(LtrTasks, FullSizeElementsAndSoloLtrsFromChromosomeFiles) {
    // With no LTR in the editor, LTR3 only shows a message.
    RunTask("LTR3");
    EXPECT_EQ(platform.messages, std::vector<std::string>{"No LTRs sequences load!"});

    std::string ltr = RandomDna(300, 50);
    ltr.replace(296, 4, "acca");
    // The first LTR starts at index 1000 and the second at 1000+300+12+5688 = 7000. The element
    // thus spans 6301 letters from index 999, and the second LTR is taken from 6999.
    const std::string c1 =
        RandomDna(1000, 51) + ltr + "tggtatccgagc" + RandomDna(5688, 52) + ltr + "aaaa" + RandomDna(1000, 53);
    const std::string c2 = RandomDna(2000, 54) + ltr + RandomDna(500, 55);
    const amplora::testing::TempFolder chromosomes{"ltr3_chromosomes"};
    WriteBytes(chromosomes / "c1.fa", ">c1\n" + c1 + "\n");
    // c2.fa has no header line and is still searched.
    WriteBytes(chromosomes / "c2.fa", c2 + "\n");
    bench.SetEditorText(">ltr\n" + ltr + "\n");
    bench.chromosomesFolder = chromosomes.Path();
    bench.main.LTRlengthText = "300";
    RunTask("LTR3");
    EXPECT_EQ(bench.WrittenReports(),
              (std::vector<std::filesystem::path>{chromosomes / "c1.fa_", chromosomes / "c2.fa_"}));
    EXPECT_EQ(ReadBytes(chromosomes / "c1.fa_"),
              ">1\r\n" + c1.substr(999, 6301) + "\r\n>ltr1\r\n" + c1.substr(6999, 301) + "\r\n");
    // The single LTR at index 2000 is written from 1999, with one letter before it, like the LTRs
    // in c1.
    EXPECT_EQ(ReadBytes(chromosomes / "c2.fa_"), ">ltr2\r\n" + c2.substr(1999, 301) + "\r\n");
}

TEST_F(LtrTasks, LtrClusteringReports) {
    const std::string a = RandomDna(200, 60), c = RandomDna(200, 61);
    // The threshold as a whole percent or as a fraction gives the same clusters.
    for (const char* threshold : {"85", "0.85"}) {
        bench.SetEditorText(">a\n" + a + "\n>b\n" + a + "\n>c\n" + c + "\n");
        bench.ltr.LTRsimText = threshold;
        RunTask("LTR2");
        // The identical a and b form the cluster; c goes to the second report as a single
        // sequence.
        EXPECT_EQ(ReadBytes(bench.files.reportFile),
                  "Clusters find: 1 \r\n\r\n\r\n>a \r\n" + a + "\r\n>b \r\n" + a + "\r\n\r\n\r\n");
        EXPECT_EQ(ReadBytes(bench.files.secondReportFile),
                  ">c \r\n" + c + "\r\n\r\n\r\nSingle sequences finds: 1 \r\n");
    }
    // Fewer than two sequences: nothing.
    const auto written = bench.WrittenReports().size();
    bench.SetEditorText(">a\n" + a + "\n");
    RunTask("LTR2");
    // A single sequence writes no new report.
    EXPECT_EQ(bench.WrittenReports().size(), written);
}

TEST_F(LtrTasks, PrimerClusteringReports) {
    const std::string a = RandomDna(24, 70), c = RandomDna(24, 71);
    bench.SetEditorText(">a\n" + a + "\n>b\n" + a + "\n>c\n" + c + "\n");
    RunTask("ClusteringPrimers");
    EXPECT_EQ(ReadBytes(bench.files.reportFile),
              "Clusters find:  1 \r\n\r\n>a \r\n" + a + "\r\n>b \r\n" + a + "\r\n\r\n\r\n");
    EXPECT_EQ(ReadBytes(bench.files.secondReportFile), "Single sequences:\r\n\r\n>c \r\n" + c + "\r\n");
    EXPECT_EQ(bench.WrittenReports().size(), 2u);
}

}  // namespace
}  // namespace amplora::app
