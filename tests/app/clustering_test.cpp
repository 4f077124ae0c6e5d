// "Clustering" and "Mite": whole reports on small working sets, the panel's fallbacks, and the
// shared-word pre-filter against the comparison of every pair.
#include <gtest/gtest.h>

#include <random>

#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "app/working_set.hpp"
#include "support/report_lines.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

using amplora::testing::RandomDna;
using amplora::testing::Rc;
using amplora::testing::WithoutElapsedSeconds;
using amplora::testing::Zones;

// Fixture shared by every test below. Each test gets its own temporary folder, and SetUp points
// the workbench's file locations at it, so the report file sits in that folder.
class Clustering : public ::testing::Test {
  protected:
    void SetUp() override { bench.files.UseFolder(folder.Path()); }
    // Runs the named task on whatever editor text and clustering fields the test has set, then
    // returns the report file's bytes. Calling it again reruns the task with the same inputs.
    std::string RunTask(const std::string& task) {
        bench.currentTask = task;
        app::Run(bench);
        return amplora::testing::ReadBytes(bench.files.reportFile);
    }
    amplora::testing::TempFolder folder{"clustering"};
    RecordingPlatform platform;
    // The bench must be declared after the platform, because members are built in declaration
    // order and the bench is built on the platform.
    Workbench bench{platform};
};

TEST_F(Clustering, OneClusterForTheTwoRelatedSequencesInFullBlocks) {
    // 1 and 3 share 200 letters between flanks that neither match nor bridge; 2 is unrelated.
    const std::string shared = RandomDna(200, 1);
    // Record one carries the shared letters after 50 flank letters, so they start at 51. Record
    // three has 30 flank letters, so they start at 31. Those are the starting values of a and b
    // below.
    bench.SetEditorText(">one\n" + std::string(50, 'a') + shared + std::string(50, 'a') + "\n>two\n" +
                        RandomDna(300, 2) + "\n>three\n" + std::string(30, 'c') + shared +
                        std::string(30, 'c') + "\n");
    bench.clustering.OutputLen = "100";  // 200 columns: two full blocks and an empty third
    std::string expected = "\r\n\r\n\r\n" + std::string(62, '-') + "\r\n Cluster n = 1  by >one \r\n\r\n" +
                           "\r\n>three \r\n\r\n" + "\r\nSimilarity=100% 200 bp\r\n";
    std::int64_t a = 51, b = 31;
    // The third block takes substr(200, 100) of a 200-letter string, which gives an empty piece
    // with n = 0. Its numbers become " 251 " and " 250 ", since a + n - 1 = 251 + 0 - 1. Block 0
    // covers 51..150 against 31..130, and block 1 covers 151..250 against 131..230.
    for (int block = 0; block < 3; ++block) {
        const std::string piece = shared.substr(static_cast<std::size_t>(block) * 100, 100);
        const auto n = static_cast<std::int64_t>(piece.size());
        expected +=
            Zones({" " + std::to_string(a) + " ", piece, " " + std::to_string(a + n - 1) + " "}) + "\r\n";
        expected += Zones({"", std::string(piece.size(), '|')}) + "\r\n";
        expected +=
            Zones({" " + std::to_string(b) + " ", piece, " " + std::to_string(b + n - 1) + " "}) + "\r\n";
        expected += "\r\n";
        a += n, b += n;
    }
    expected += "\r\n";
    // Timing is stripped before the comparison so that only the deterministic text is checked.
    EXPECT_EQ(WithoutElapsedSeconds(RunTask("Clustering")), expected);
    // With three records in the set, the platform recorded one opened file and a last progress of
    // 2 out of a maximum of 3.
    EXPECT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(platform.lastProgress, 2);
    EXPECT_EQ(platform.lastMaximum, 3);
}

TEST_F(Clustering, IdenticalSequencesGetTheIdentityAlignment) {
    const std::string s = RandomDna(120, 7);
    bench.SetEditorText(">x\n" + s + "\n>y\n" + s + "\n");
    // SeqExtract writes each member's letters under its header. An OutputLen of 200 exceeds the
    // 120 letters, so the alignment is one block numbered 1..120.
    bench.clustering.SeqExtract = true;
    bench.clustering.OutputLen = "200";
    const std::string expected = "\r\n\r\n\r\n" + std::string(62, '-') +
                                 "\r\n Cluster n = 1  by >x \r\n\r\n" + ">x \r\n\r\n" + s + "\r\n\r\n" +
                                 "\r\n>y \r\n\r\n" + s + "\r\n\r\n" + "\r\nSimilarity=100% 120 bp\r\n" +
                                 Zones({" 1 ", s, " 120 "}) + "\r\n" + Zones({"", std::string(120, '|')}) +
                                 "\r\n" + Zones({" 1 ", s, " 120 "}) + "\r\n\r\n\r\n";
    EXPECT_EQ(WithoutElapsedSeconds(RunTask("Clustering")), expected);
}

TEST_F(Clustering, OneSequenceIsComparedWithItselfWithoutHeadersOfJ) {
    std::string s = RandomDna(700, 3);
    // The replace copies 0-based letters 99..158 over 499..558, giving a repeat at 1-based
    // positions 100 and 500.
    s.replace(499, 60, s.substr(99, 60));  // the same 60 letters at 100 and at 500
    bench.SetEditorText(">solo\n" + s + "\n");
    bench.clustering.YesAlign = true;
    const std::string report = WithoutElapsedSeconds(RunTask("Clustering"));
    EXPECT_TRUE(report.starts_with("\r\n\r\n\r\n" + std::string(62, '-') +
                                   "\r\n Cluster n = 1  by >solo \r\n\r\n" + "\r\nSimilarity=100%"))
        << report;
    EXPECT_NE(report.find(Zones({" 100 ", s.substr(99, 60)})), std::string::npos);
    EXPECT_NE(report.find(Zones({" 500 ", s.substr(99, 60)})), std::string::npos);
    // The self-comparison must not write the record's header a second time, directly after its
    // own.
    EXPECT_EQ(report.find(">solo \r\n\r\n\r\n>solo"), std::string::npos);
}

TEST_F(Clustering, TooSmallValuesFallBackAndAreWrittenBack) {
    bench.SetEditorText(">x\nacgtacgtac\n");
    auto& f = bench.clustering;
    // Every value is either below its floor or not a number, so the run replaces each one and
    // writes the replacement back into the field.
    f.wSize = "0", f.fSize = "3", f.SecFilter = "x", f.gSize = "0", f.OutputLen = "9.4", f.SimilarText = "10";
    RunTask("Mite");
    EXPECT_EQ(f.wSize, "10");
    EXPECT_EQ(f.fSize, "11");
    EXPECT_EQ(f.SecFilter, "12");
    EXPECT_EQ(f.gSize, "20");
    EXPECT_EQ(f.OutputLen, "100");
    EXPECT_EQ(f.SimilarText, "10");     // the engine clamps it
    f.wSize = "7.5 nt", f.fSize = "8";  // the leading number, rounded half to even: 8
    RunTask("Mite");
    EXPECT_EQ(f.fSize, "8");
    // With the word size at 6, a flank size of 5 is raised to 7. In the previous run, 8 was kept
    // with a word size of 8.
    f.wSize = "6.5";  // 6
    f.fSize = "5";
    RunTask("Mite");
    EXPECT_EQ(f.fSize, "7");
}

// No editor text was set, so neither task creates the report file.
TEST_F(Clustering, EmptyWorkingSetWritesNothing) {
    RunTask("Clustering");
    RunTask("Mite");
    EXPECT_FALSE(std::filesystem::exists(bench.files.reportFile));
}

TEST_F(Clustering, MiteReportsAPalindromeButNotDistantArms) {
    const std::string arm = RandomDna(15, 4);
    // In the near record the arm sits at 101..115 and its reverse complement at 116..130. The
    // 30-letter palindrome therefore reads 101..130 forward and 130..101 on the opposite strand.
    const std::string near = RandomDna(100, 5) + arm + Rc(arm) + RandomDna(100, 6);
    const std::string far =
        RandomDna(100, 8) + arm + arm + RandomDna(500, 9) + Rc(arm + arm) + RandomDna(100, 10);
    bench.SetEditorText(">near\n" + near + "\n>far\n" + far + "\n");
    bench.clustering.SecFilter = "25";
    const std::string palindrome = arm + Rc(arm);
    const std::string expected =
        ">near \r\n\r\n\r\nSimilarity=100%\r\n" + Zones({" 101 ", palindrome, " 130 "}) + "\r\n" +
        Zones({"", std::string(30, '|')}) + "\r\n" + Zones({" 130 ", palindrome, " 101 "}) + "\r\n\r\n";
    const std::string report = WithoutElapsedSeconds(RunTask("Mite"));
    // The far pair is found by the engine (its header is written) but its arms do not meet.
    EXPECT_EQ(report, expected + ">far \r\n\r\n\r\n");
}

// A working set with related families (direct and reverse), unrelated sequences, identical and
// short ones: the pre-filtered run must write exactly what comparing every pair writes.
TEST_F(Clustering, PreFilterChangesNothing) {
    // A fixed seed keeps the working set, and so both reports, the same on every run.
    std::mt19937 rng(17);
    std::string text;
    const std::string family = RandomDna(400, 30);
    for (int i = 0; i < 24; ++i) {
        std::string s = RandomDna(150 + rng() % 300, 100 + i);
        // Records with i % 3 == 0 get a forward 150-letter piece of the family. Records 3, 9, 15
        // and 21 also get a reverse-complement piece, so both strand cases are covered.
        if (i % 3 == 0) s.insert(rng() % s.size(), family.substr(rng() % 200, 150));
        if (i % 6 == 3) s.insert(rng() % s.size(), Rc(family.substr(rng() % 200, 150)));
        // Records 10 and 11 become identical four-letter sequences. Record 12 gets ambiguity
        // letters, replacing the family piece it received above.
        if (i == 10) s = "acgt";
        if (i == 11) s = "acgt";
        if (i == 12) s = "acgtacgtacgtacgtnnnnnrrryy";
        text += ">s" + std::to_string(i) + "\n" + s + "\n";
    }
    // Runs the task once comparing every pair and once with the pre-filter. It requires identical
    // reports, and a cluster heading numbered 3 so that the set really forms several clusters.
    const auto compare = [&](const std::string& what) {
        bench.clustering.allPairs = true;
        const std::string all = WithoutElapsedSeconds(RunTask("Clustering"));
        bench.clustering.allPairs = false;
        const std::string filtered = WithoutElapsedSeconds(RunTask("Clustering"));
        EXPECT_EQ(filtered, all) << what;
        EXPECT_NE(all.find("Cluster n = 3 "), std::string::npos) << what;
    };
    bench.SetEditorText(text);
    compare("7-index");
    // Each later comparison keeps the earlier settings unless it resets them: word size 11, then
    // the purine/pyrimidine index at 95% similarity, then the substring-scan algorithm with word
    // size 9.
    bench.clustering.wSize = "11";
    compare("11-index");
    bench.clustering.ClustPurin = true;
    bench.clustering.SimilarText = "95";
    compare("purine/pyrimidine index");
    bench.clustering.ClustPurin = false;
    bench.clustering.algorithm = ClusteringAlgorithm::KMerYes;
    bench.clustering.wSize = "9";
    compare("substring scan");
}

TEST_F(Clustering, ProteinsClusterOnTheirOwnText) {
    std::mt19937 rng(3);
    const std::string letters = "acdefghiklmnpqrstvwy";
    const auto protein = [&](std::size_t n) {
        std::string s(n, 'a');
        for (char& c : s) c = letters[rng() % letters.size()];
        return s;
    };
    const std::string shared = protein(80);
    // The proteins use twenty letters. p1 carries the shared 80 letters after 40 others, hence the
    // positions 41..120 checked below. p3 starts with them, and p2 shares nothing.
    bench.main.ListDNA = 1;
    bench.SetEditorText(">p1\n" + protein(40) + shared + "\n>p2\n" + protein(200) + "\n>p3\n" + shared +
                        protein(30) + "\n");
    const std::string report = WithoutElapsedSeconds(RunTask("Clustering"));
    EXPECT_NE(report.find(" Cluster n = 1  by >p1 \r\n"), std::string::npos) << report;
    EXPECT_NE(report.find(">p3 \r\n"), std::string::npos);
    EXPECT_EQ(report.find(">p2 \r\n"), std::string::npos);
    EXPECT_NE(report.find(Zones({" 41 ", shared, " 120 "})), std::string::npos) << report;
}

}  // namespace
}  // namespace amplora::app
