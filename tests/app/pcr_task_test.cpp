/*
 * Tests the PCR design task end to end. Each test writes a record whose header carries options
 * such as product limits in parentheses, fixed primers (-fp, -lfp), target regions or probe
 * options. It runs the task and reads both the candidate report and the second report of
 * compatible pairs. Fixed-primer sites are planted in seeded random DNA, reverse primers as their
 * reverse complement, so positions and product sizes can be worked out by hand. The PCR mode on
 * bench.main selects standard, inverse, group or unique designs.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "app/working_set.hpp"
#include "core/sequence_ops.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

using amplora::testing::RandomDna;

std::string Rc(std::string_view s) {
    return core::TransformSequence(s, core::kReverseComplement);
}

class PcrTask : public ::testing::Test {
  protected:
    void SetUp() override { bench.files.UseFolder(folder.Path()); }
    // Stores both reports in members; PairLines reads the pairs member, so it must come after a
    // Design call.
    void Design(const std::string& text) {
        bench.SetEditorText(text);
        bench.currentTask = "PCR";
        app::Run(bench);
        report = amplora::testing::ReadBytes(bench.files.reportFile);
        pairs = amplora::testing::ReadBytes(bench.files.secondReportFile);
    }
    // Keeps only lines holding "bp", the lines with a product size. getline splits on '\n' only,
    // so each kept line still ends in '\r'.
    std::vector<std::string> PairLines() const {
        std::vector<std::string> lines;
        std::istringstream in(pairs);
        for (std::string line; std::getline(in, line);)
            if (line.find("bp") != std::string::npos) lines.push_back(line);
        return lines;
    }
    amplora::testing::TempFolder folder{"pcr"};
    RecordingPlatform platform;
    Workbench bench{platform};
    std::string report, pairs;
};

TEST_F(PcrTask, StandardRunNamesAndStrictProductLimits) {
    Design(">s (400-500)\n" + RandomDna(1000, 21) + "\n");
    EXPECT_NE(report.find("1F1_"), std::string::npos);
    EXPECT_NE(report.find("1R1_"), std::string::npos);
    EXPECT_TRUE(pairs.starts_with("Compatible combination of pair primers\r\n\r\n>s (400-500) \r\n"));
    const auto lines = PairLines();
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        const std::size_t bp = line.find("bp");
        // The size is the word ending in "bp", read from the space before it.
        const int product = std::stoi(line.substr(line.rfind(' ', bp - 1) + 1));
        // The limits are strict: products of exactly 400 or 500 would fail.
        EXPECT_GT(product, 400) << line;
        EXPECT_LT(product, 500) << line;
    }
}

TEST_F(PcrTask, TagAlternativesLine) {
    // Fixed primers 180 bases apart; unit 2, 10 repeats here, alternatives 8 and 12 repeats.
    const std::string f = "atactccctccgtccctaaa";
    const std::string r = "actttgacaccatgagtaccacg";
    std::string s = RandomDna(400, 8);
    s.replace(50, f.size(), f);
    // r starts at index 50+180-23 = 207 and ends at 229, and 229-50+1 = 180.
    s.replace(50 + 180 - r.size(), r.size(), Rc(r));  // 180 bases from f's first letter to r's last
    Design(">s -fp=" + f + " -fp=" + r + " -npd mpcrtag/2/100/10/8/12/ \n" + s + "\n");
    const auto lines = PairLines();
    ASSERT_EQ(lines.size(), 1u) << pairs;
    EXPECT_NE(lines[0].find("180bp"), std::string::npos);
    // The two alternatives differ from 10 repeats of a 2-letter unit by two repeats, so their
    // sizes are 180 ± 4.
    EXPECT_TRUE(lines[0].ends_with("C 8(176) 12(184) \r")) << lines[0];
}

TEST_F(PcrTask, FixedPrimersPairAcrossRegionsWithTrueProductSizes) {
    const std::string f1 = "atactccctccgtccctaaa";
    const std::string f2 = "gcaagtcgatcgtgcttcag";
    const std::string r1 = "actttgacaccatgagtaccacg";
    std::string s = RandomDna(1200, 9);
    s.replace(100, f1.size(), f1);                  // F1 at 101
    s.replace(250, f2.size(), f2);                  // F2 at 251
    s.replace(673 - r1.size(), r1.size(), Rc(r1));  // R1 ends at 673
    const std::string fixed = " -fp=" + f1 + " -fp=" + f2 + " -fp=" + r1;
    struct Case {
        const char* title;
        std::string options;
        std::vector<std::string> expected;  // "left right size" of every pair with a fixed primer
    };
    // F1 at 101 to R1 ending at 673 gives 573, and F2 at 251 gives 423. Limits (423-573) exclude
    // both sizes, and (422-574) keep both.
    const Case cases[] = {
        {"fixed primers only",
         fixed + " -npd",
         {"fixedF1_101-120 fixedR1_651-673 573bp", "fixedF1_251-270 fixedR1_651-673 423bp"}},
        {"limits apply to the true size", fixed + " -npd (423-573)", {}},
        {"limits apply to the true size, open",
         fixed + " -npd (422-574)",
         {"fixedF1_101-120 fixedR1_651-673 573bp", "fixedF1_251-270 fixedR1_651-673 423bp"}},
    };
    for (const auto& c : cases) {
        Design(">s" + c.options + " \n" + s + "\n");
        std::vector<std::string> got;
        for (const auto& line : PairLines()) {
            std::istringstream words(line);
            std::string a, b, size;
            // Only the first three words are compared: left name, right name and size.
            words >> a >> b >> size;
            got.push_back(a + " " + b + " " + size);
        }
        EXPECT_EQ(got, c.expected) << c.title << "\n" << pairs;
    }

    // A target region elsewhere: its right candidates still pair with the fixed left primer.
    Design(">s -tag700-800/150 -fp=" + f1 + " \n" + s + "\n");
    bool fixedPaired = false;
    // The pair line starts with the fixed left primer's name followed by two spaces.
    for (const auto& line : PairLines()) fixedPaired |= line.starts_with("fixedF1_101-120  ");
    EXPECT_TRUE(fixedPaired) << pairs;

    // Two fixed primers on the left do not search the left side twice.
    Design(">s -fp=" + f1 + " -fp=" + f2 + " \n" + s + "\n");
    std::istringstream in(report);
    std::set<std::string> texts;
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        // The primer text is the second tab-separated field. Each text must appear only once in
        // the report.
        EXPECT_TRUE(texts.insert(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1)).second) << line;
    }
}

TEST_F(PcrTask, FixedPrimerWithoutSiteIsNotPaired) {
    const std::string r1 = "actttgacaccatgagtaccacg";
    std::string s = RandomDna(1000, 10);
    s.replace(600 - r1.size(), r1.size(), Rc(r1));
    // The 23-letter -lfp text is not planted, so it is named fixedF1_0-22 and reported as not
    // found in both reports.
    Design(">s -lfp=ggggggggccccccccaaaattt -fp=" + r1 + " -npd \n" + s + "\n");
    EXPECT_TRUE(PairLines().empty()) << pairs;
    EXPECT_NE(report.find("fixedF1_0-22 not found in the sequence\r\n"), std::string::npos) << report;
    EXPECT_NE(pairs.find("fixedF1_0-22 not found in the sequence\r\n"), std::string::npos) << pairs;
}

TEST_F(PcrTask, InversePcrPairsOnlyOutwardFacingPrimers) {
    // A fixed primer on the forward strand with forward right candidates 17 bases on: no product.
    const std::string f = "atactccctccgtccctaaa";
    std::string s = RandomDna(1000, 52);
    s.replace(500, f.size(), f);
    bench.main.pcrMode = PcrMode::iPCR;
    // The fixed primer ends at one-based 520, so the right region starts 17 letters on.
    Design(">s -fp=" + f + " -lnpd -rpd537-800 \n" + s + "\n");
    EXPECT_NE(report.find("F1_"), std::string::npos) << report;
    EXPECT_TRUE(PairLines().empty()) << pairs;
}

TEST_F(PcrTask, XmlReportsStayWellFormedWhateverTheHeaderHolds) {
    bench.main.XMLpage = true;
    Design(">a&b <x \"q\"\n" + RandomDna(600, 12) + "\n");
    const std::string xml = amplora::testing::ReadBytes(bench.files.xmlReportFile);
    EXPECT_NE(xml.find("<primerset id=\"a&amp;b &lt;x &quot;q&quot;\">\r\n"), std::string::npos) << xml;
    bench.currentTask = "SSR";
    bench.SetEditorText(">r&d<1\n" + std::string(60, 'a') + "\n");
    app::Run(bench);
    const std::string ssr = amplora::testing::ReadBytes(bench.files.xmlReportFile);
    EXPECT_NE(ssr.find("<sequence id=\">r&amp;d&lt;1\">\r\n"), std::string::npos) << ssr;
}

TEST_F(PcrTask, ExistingPrimerDimersAreDropped) {
    const std::string s = RandomDna(1000, 21);
    // The first design supplies the text of the first forward candidate.
    Design(">s\n" + s + "\n");
    const std::size_t tab = report.find('\t', report.find("1F1_"));
    const std::string first = report.substr(tab + 1, report.find('\t', tab + 1) - tab - 1);
    // Its reverse complement goes into the primer list, and the second design must no longer offer
    // that candidate.
    SetPrimerList(bench, ">mine\n" + Rc(first) + "\n");
    Design(">s\n" + s + "\n");
    EXPECT_EQ(report.find("\t" + first + "\t"), std::string::npos);
}

TEST_F(PcrTask, GroupAndUniqueModes) {
    const std::string shared = RandomDna(600, 31);
    const std::string a = shared + RandomDna(400, 32);
    const std::string b = shared + RandomDna(400, 33);
    const std::string c = RandomDna(1000, 34);
    // a and b share their first 600 letters, and c shares nothing with them.
    bench.main.pcrMode = PcrMode::GrPrimers;
    Design(">a\n" + a + "\n>b\n" + b + "\n>c\n" + c + "\n");
    EXPECT_EQ(report.find("F1_"), std::string::npos);  // nothing binds all three
    bench.main.pcrMode = PcrMode::UniquePCR;
    Design(">a\n" + a + "\n>b\n" + b + "\n>c\n" + c + "\n");
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        // Lines of record 3, c, are skipped, along with lines that are not candidates.
        if (tab == std::string::npos || line.find("3_") != std::string::npos) continue;
        // A unique candidate of a or b lies outside the shared first 600 bases.
        const int position = std::stoi(line.substr(line.find('_') + 1));
        // The parsed number is the candidate's position after '_'. The +10 lets a candidate start
        // slightly before the end of the shared stretch.
        EXPECT_GT(position + 10, 590) << line;
    }
    // c, unlike any other record, still yields right candidates.
    EXPECT_NE(report.find("R3_"), std::string::npos);
}

TEST_F(PcrTask, ProbesAreListedNotPairedAndBeaconStem) {
    // With TaqMan probes on 200-500, nothing appears in the pair report.
    Design(">s -taqman200-500 \n" + RandomDna(1000, 41) + "\n");
    EXPECT_TRUE(PairLines().empty());
    bench.main.BeaconDesign = true;
    Design(">s\n" + RandomDna(800, 42) + "\n");
    // Beacon design fills AdditionalSeq with "cgcctg". Each candidate starts with it and ends with
    // its reverse complement, "caggcg".
    EXPECT_EQ(bench.main.AdditionalSeq, "cgcctg");
    std::istringstream in(report);
    int candidates = 0;
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string text = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
        EXPECT_TRUE(text.starts_with("cgcctg") && text.ends_with("caggcg")) << text;
        ++candidates;
    }
    EXPECT_GT(candidates, 0);
}

TEST_F(PcrTask, InversePcrSwapsLettersAndPairsOutwards) {
    bench.main.pcrMode = PcrMode::iPCR;
    // Left region 1-300 and right region 700-1000.
    Design(">s -lpd1-300 -rpd700-1000 \n" + RandomDna(1000, 51) + "\n");
    EXPECT_NE(report.find("1R1_"), std::string::npos);  // left primers read the reverse strand
    const auto lines = PairLines();
    EXPECT_TRUE(lines.empty());  // no product sizes for inverse PCR
    EXPECT_NE(pairs.find("F1_"), std::string::npos);
}

TEST_F(PcrTask, EmptyAndOddInput) {
    bench.currentTask = "PCR";
    // With no editor text, the run opens nothing.
    app::Run(bench);
    EXPECT_TRUE(platform.opened.empty());
    // The run must finish despite an all-n record, a 4-letter record, and a header whose region
    // and limits lie outside its 300 letters.
    Design(">n\n" + std::string(500, 'n') + "\n>tiny\nacgt\n>odd -tag5000-9000 -pd99999-e (0-0)\n" +
           RandomDna(300, 2) + "\n");
    // Even the 4-letter record appears in the report.
    EXPECT_NE(report.find(">tiny"), std::string::npos);
}

}  // namespace
}  // namespace amplora::app
