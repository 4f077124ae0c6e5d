// "Alignment": queries of the alignment window against the working set in four orientations,
// whole reports, the options' fallbacks, the marked sequences; "AlignmentTable": the hit table
// read back from a report.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"
#include "support/report_lines.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

using amplora::testing::Field;
using amplora::testing::RandomDna;
using amplora::testing::Rc;
using amplora::testing::Zones;

// Builds a heading as the report writes one: a 34-underscore rule, the title, the rule again, a
// blank line and the query header line, all with CRLF endings.
std::string Heading(const std::string& title, const std::string& queryHeader) {
    const std::string rule(34, '_');
    return rule + "\r\n" + title + "\r\n" + rule + "\r\n\r\n" + queryHeader + "\r\n";
}

// Each orientation's title and the text up to the next title, in the order written.
std::vector<std::pair<std::string, std::string>> Sections(const std::string& report) {
    std::vector<std::pair<std::string, std::string>> sections;
    const std::string rule = std::string(34, '_') + "\r\n";
    // Each rule opens a section. The title is the next line, and the body starts after that line
    // and the second rule, running to the next opening rule or to the end. For example,
    // Heading("A", ">q ") + "x" gives the title "A" and the body "\r\n>q \r\nx".
    std::size_t at = report.find(rule);
    while (at != std::string::npos) {
        const std::size_t titleStart = at + rule.size();
        const std::size_t titleEnd = report.find("\r\n", titleStart);
        const std::size_t bodyStart = titleEnd + 2 + rule.size();
        const std::size_t next = report.find(rule, bodyStart);
        sections.emplace_back(report.substr(titleStart, titleEnd - titleStart),
                              report.substr(bodyStart, next == std::string::npos ? next : next - bodyStart));
        at = next;
    }
    return sections;
}

// Changes every fourth letter: 75 % identity, no two neighbouring mismatches.
std::string EveryFourthChanged(std::string s) {
    // An 'a' becomes 'c' and any other letter becomes 'a', so a changed letter never equals its
    // original. For example, "acgtacgt" gives "acgaacga".
    for (std::size_t i = 3; i < s.size(); i += 4) s[i] = s[i] == 'a' ? 'c' : 'a';
    return s;
}

class AlignmentSearch : public ::testing::Test {
  protected:
    // Each test writes its reports under its own temporary folder.
    void SetUp() override { bench.files.UseFolder(folder.Path()); }
    // Sets the query text, runs the Alignment task and returns the report file's bytes.
    std::string Search(const std::string& queries) {
        bench.alignmentWindow.Text1 = queries;
        bench.currentTask = "Alignment";
        app::Run(bench);
        return amplora::testing::ReadBytes(bench.files.reportFile);
    }
    amplora::testing::TempFolder folder{"alignment"};
    RecordingPlatform platform;
    Workbench bench{platform};
    const std::string one = RandomDna(300, 11), two = RandomDna(300, 12), three = RandomDna(400, 13);
    void LoadThree() { bench.SetEditorText(">one\n" + one + "\n>two\n" + two + "\n>three\n" + three + "\n"); }
};

TEST_F(AlignmentSearch, QueryFromTheThirdSequenceIsReportedUnderItsHeaderAndMarked) {
    LoadThree();
    bench.alignmentWindow.OutputWidth = "25";  // 60 columns: blocks of 25, 25 and 10
    const std::string query = three.substr(100, 60);
    // Only the hit sequence "three" appears under the Direct heading.
    std::string expected =
        Heading("   Direct Search", ">q ") + "\r\n\r\n>three \r\nSimilarity=100% 60 bp\r\n";
    // Blocks start at 0, 25 and 50, with lengths 25, 25 and 10. The query side counts from 1. The
    // database side counts from 101, because the query was cut at offset 100. The last block, for
    // example, spans 51..60 against 151..160.
    for (std::int64_t from = 0; from < 60; from += 25) {
        const std::string piece = query.substr(static_cast<std::size_t>(from), 25);
        const auto n = static_cast<std::int64_t>(piece.size());
        expected += Zones({Field(from + 1), piece, Field(from + n)}) + "\r\n";
        expected += Zones({"", std::string(piece.size(), '|')}) + "\r\n";
        expected += Zones({Field(101 + from), piece, Field(100 + from + n)}) + "\r\n\r\n";
    }
    expected += "\r\n\r\n";
    // With the defaults three orientations are written. The plain reverse appears only when
    // Reverse is set, as in the next test.
    expected += Heading("    AntiSense Search", ">q ") + "\r\n\r\n\r\n";
    expected += Heading("   AntiSense Reverse Search", ">q ") + "\r\n\r\n\r\n";
    EXPECT_EQ(Search(">q\n" + query + "\n"), expected);
    // The finished report is opened on the platform, and progress ends at 1.
    EXPECT_EQ(platform.opened.front(), bench.files.reportFile);
    EXPECT_EQ(platform.lastProgress, 1);

    // The hit in upper case, in the marked text beside the report and in the editor; the
    // working set is read again from it.
    std::string marked = three;
    // Letters 100 to 159 of three are raised to capitals by ASCII offset: exactly the aligned
    // stretch.
    for (std::size_t i = 100; i < 160; ++i) marked[i] = static_cast<char>(marked[i] - 'a' + 'A');
    const std::string database =
        " \r\n>one \r\n" + one + " \r\n>two \r\n" + two + " \r\n>three \r\n" + marked;
    EXPECT_EQ(amplora::testing::ReadBytes(bench.files.secondReportFile), database);
    EXPECT_EQ(bench.EditorText(), database);
    ASSERT_EQ(bench.WorkingSet.size(), 3u);
    // The result equals the lower-case original, so reading the marked text back leaves the
    // sequence letters in lower case.
    EXPECT_EQ(bench.WorkingSet[2].sequence, three);
    EXPECT_EQ(bench.WrittenReports().back(), bench.files.secondReportFile);
}

TEST_F(AlignmentSearch, EachOrientationFindsItsOwnQuery) {
    LoadThree();
    // Reverse adds a fourth orientation. With CapsCheck off no marked text is written, which the
    // last check confirms.
    bench.alignmentWindow.Reverse = true;
    bench.alignmentWindow.CapsCheck = false;
    const std::string x = two.substr(50, 80);
    // The four queries are x itself, x transformed with 1, x transformed with 2, and x
    // reverse-complemented, in that order.
    const std::string report =
        Search(">direct\n" + x + "\n>complement\n" + core::TransformSequence(x, 1) + "\n>reverse\n" +
               core::TransformSequence(x, 2) + "\n>rc\n" + Rc(x) + "\n");
    // Each query's four sections in the order written: which of them holds the alignment.
    std::string found;
    for (const auto& [title, body] : Sections(report)) {
        const bool hit = body.find("\r\n>two \r\nSimilarity=100% 80 bp\r\n") != std::string::npos;
        // One digit per section, four sections per query, in the order written.
        found += hit ? '1' : '0';
        if (hit) {
            // The aligned stretch is 51..130 of two, because x was cut at offset 50 with 80
            // letters.
            EXPECT_NE(body.find(Zones({" 51 ", x, " 130 "})), std::string::npos) << title;
        }
    }
    // Only the diagonal is set: each query is found in just one orientation, and each query in a
    // different one.
    EXPECT_EQ(found,
              "1000"
              "0100"
              "0010"
              "0001");
    EXPECT_FALSE(std::filesystem::exists(bench.files.secondReportFile));
}

TEST_F(AlignmentSearch, QueryShorterThanTheMinimalAlignmentIsStillFound) {
    LoadThree();
    // 18 letters against a minimal alignment of 20: searched for 17 and more.
    const std::string report = Search(">short\n" + one.substr(200, 18) + "\n");
    // The query side runs 1..18. A short query is still aligned whole.
    EXPECT_NE(report.find(">one \r\nSimilarity=100% 18 bp\r\n" + Zones({" 1 ", one.substr(200, 18), " 18 "})),
              std::string::npos)
        << report;
    EXPECT_EQ(bench.alignmentWindow.SecFilter, "20");  // the box keeps its value
}

TEST_F(AlignmentSearch, OutOfRangeOptionsFallBackAndAreWrittenBack) {
    LoadThree();
    auto& f = bench.alignmentWindow;
    f.wSize = "1", f.fSize = "x", f.SecFilter = "3", f.gSize = "-5", f.OutputWidth = "9.4",
    f.SimilarText = "15";
    // Each out-of-range value is replaced, and the replacement is written back into the window
    // fields. The Search("") calls below show that this happens even with no query to search.
    Search(">q\nacgtacgtacgtacgt\n");
    EXPECT_EQ(f.wSize, "2");
    EXPECT_EQ(f.fSize, "4");
    EXPECT_EQ(f.SecFilter, "6");
    EXPECT_EQ(f.gSize, "0");
    EXPECT_EQ(f.OutputWidth, "500");
    EXPECT_EQ(f.SimilarText, "80");
    f.SimilarText = "101";
    Search("");
    EXPECT_EQ(f.SimilarText, "80");
    f.wSize = "11", f.fSize = "10";  // below K
    f.SimilarText = "20";            // in range, kept
    Search("");
    // With wSize at 11, fSize 10 is raised to 13.
    EXPECT_EQ(f.fSize, "13");
    EXPECT_EQ(f.SimilarText, "20");
}

TEST_F(AlignmentSearch, SimilarityBelowTwentyRunsWithEighty) {
    // A 20-letter exact seed, then 200 letters at 75 % identity; the last letter, changed, is
    // left out: 171 / 219 = 78 %.
    const std::string db = RandomDna(600, 21);
    bench.SetEditorText(">db\n" + db + "\n");
    const std::string query = db.substr(100, 20) + EveryFourthChanged(db.substr(120, 200));
    // A SimilarText of 50 is kept, so the 78% hit passes. At 15 the value falls back to 80, above
    // the hit's 78%, so the second search reports nothing.
    bench.alignmentWindow.SimilarText = "50";
    const std::string found = Search(">q\n" + query + "\n");
    EXPECT_NE(found.find("Similarity=78% 219 bp"), std::string::npos) << found;
    bench.alignmentWindow.SimilarText = "15";  // the engine alone would raise it to 50
    EXPECT_EQ(Search(">q\n" + query + "\n").find("Similarity="), std::string::npos);
    EXPECT_EQ(bench.alignmentWindow.SimilarText, "80");
}

TEST_F(AlignmentSearch, BlockPositionsCountGapColumns) {
    // The database holds three letters more than the query between two 40-letter stretches.
    // Letters around the insertion that allow no other placement of the gap.
    const std::string left = RandomDna(37, 31) + "tca", right = "cat" + RandomDna(37, 32);
    const std::string db = RandomDna(100, 33) + left + "ggg" + right + RandomDna(100, 34);
    bench.SetEditorText(">db\n" + db + "\n");
    // Only the direct orientation is searched, so the expected block can be found in just one
    // place.
    bench.alignmentWindow.Direct = true;
    bench.alignmentWindow.AntiSense = bench.alignmentWindow.AntiReverse = false;
    const std::string report = Search(">q\n" + left + right + "\n");
    // 83 columns, made of 40 and 40 matched letters and a 3-letter gap, give 80/83, about 96%. The
    // database side runs 101..183 because 100 random letters come first.
    const std::string expected = ">db \r\nSimilarity=96% 83 bp\r\n" +
                                 Zones({" 1 ", left + "---" + right, " 83 "}) + "\r\n" +
                                 Zones({"", std::string(40, '|') + "   " + std::string(40, '|')}) + "\r\n" +
                                 Zones({" 101 ", left + "ggg" + right, " 183 "}) + "\r\n\r\n";
    EXPECT_NE(report.find(expected), std::string::npos) << report;
}

TEST_F(AlignmentSearch, ExtractedSequencesAreWrittenOncePerOrientation) {
    LoadThree();
    // With ShowSeq on and AlignCheck off, the report lists the query and each hit sequence whole
    // instead of alignment blocks.
    bench.alignmentWindow.ShowSeq = true;
    bench.alignmentWindow.AlignCheck = false;
    bench.alignmentWindow.AntiSense = bench.alignmentWindow.AntiReverse = false;
    // The query occurs twice in "one".
    std::string twice = one;
    // Letters 20..59 are copied over 200..239, so the query occurs twice in this sequence.
    twice.replace(200, 40, one.substr(20, 40));
    bench.SetEditorText(">one\n" + twice + "\n>two\n" + two + "\n");
    const std::string query = twice.substr(20, 40);
    const std::string expected =
        Heading("   Direct Search", ">q ") + "\r\n" + query + "\r\n\r\n>one\r\n" + twice + "\r\n\r\n\r\n\r\n";
    EXPECT_EQ(Search(">q\n" + query + "\n"), expected);
    // Nothing shown, yet both hits are marked.
    const std::string marked = amplora::testing::ReadBytes(bench.files.secondReportFile);
    EXPECT_NE(marked.find(core::ToUpper(query)), std::string::npos);
    // The second search starts 40 letters past the first capitalised copy, so it can only succeed
    // on the other hit.
    EXPECT_NE(marked.find(core::ToUpper(query), marked.find(core::ToUpper(query)) + 40), std::string::npos);
}

TEST_F(AlignmentSearch, MissingOrOddInputGivesHeadingsOnly) {
    // No working set: the headings of each query and orientation, nothing found.
    EXPECT_EQ(Search(">q\n" + one.substr(0, 50) + "\n"),
              Heading("   Direct Search", ">q ") + "\r\n\r\n\r\n" + Heading("    AntiSense Search", ">q ") +
                  "\r\n\r\n\r\n" + Heading("   AntiSense Reverse Search", ">q ") + "\r\n\r\n\r\n");
    // With nothing found, no marked text is written.
    EXPECT_FALSE(std::filesystem::exists(bench.files.secondReportFile));
    // No query: an empty report and a message.
    LoadThree();
    // An empty query gives an empty report and exactly one message.
    EXPECT_EQ(Search(""), "");
    EXPECT_EQ(platform.messages.size(), 1u);
    // A query longer than the whole database text: the query side is the engine's first text.
    bench.SetEditorText(">tiny\n" + two.substr(10, 30) + "\n");
    const std::string report =
        Search(">long\n" + RandomDna(500, 40) + two.substr(10, 30) + RandomDna(500, 41) + "\n");
    EXPECT_NE(
        report.find(">tiny \r\nSimilarity=100% 30 bp\r\n" + Zones({" 501 ", two.substr(10, 30), " 530 "}) +
                    "\r\n" + Zones({"", std::string(30, '|')}) + "\r\n" +
                    Zones({" 1 ", two.substr(10, 30), " 30 "})),
        std::string::npos)
        << report;
    // A sequence name that spells the query is not a hit.
    const std::string name = RandomDna(40, 42);
    bench.SetEditorText(">" + name + "\n" + one + "\n");
    // Only sequence lines are searched, never header text.
    EXPECT_EQ(Search(">q\n" + name + "\n").find("Similarity="), std::string::npos);
    // Protein text read as DNA: cleaned to what is left, no crash.
    LoadThree();
    // Only checks that a report file is written for protein letters given as a DNA query.
    Search(">p\nMKVLWQEEFFPPLLKKRRDDEEHHW\n");
    EXPECT_TRUE(std::filesystem::exists(bench.files.reportFile));
}

TEST_F(AlignmentSearch, ProteinsAreSearchedDirectAndReversed) {
    // With ListDNA set to 1 the report has only Direct and Reverse sections.
    bench.main.ListDNA = 1;
    const std::string protein = "mkvlwqeeffppllkkrrddeehhwacdefghiklmnpqrstvwymkvlwqeeffppllkkrrdd";
    // The m and w flanks keep the 40-letter query, taken from offset 5 of protein, inside the
    // sequence with letters on both sides.
    bench.SetEditorText(">prot\nmmmmmmmmmm" + protein + "wwwww\n");
    bench.alignmentWindow.Reverse = true;
    bench.alignmentWindow.CapsCheck = false;
    const auto sections = Sections(Search(">p\n" + protein.substr(5, 40) + "\n"));
    ASSERT_EQ(sections.size(), 2u);  // no complementary strand for proteins
    EXPECT_EQ(sections[0].first, "   Direct Search");
    EXPECT_NE(sections[0].second.find(">prot \r\nSimilarity=100% 40 bp"), std::string::npos)
        << sections[0].second;
    EXPECT_EQ(sections[1].first, "    Reverse Search");
    EXPECT_EQ(sections[1].second.find("Similarity=100% 40"), std::string::npos);
}

TEST_F(AlignmentSearch, HitTableReadsTheReportBack) {
    LoadThree();
    bench.alignmentWindow.OutputWidth = "25";
    bench.alignmentWindow.Reverse = true;
    bench.alignmentWindow.ShowSeq = true;  // sequence lines and their headers in between
    const std::string report =
        Search(">q1\n" + three.substr(100, 60) + "\n>q2\n" + Rc(one.substr(7, 50)) + "\n");
    // The report text itself becomes the editor text that the AlignmentTable task reads.
    bench.SetEditorText(report);
    bench.currentTask = "AlignmentTable";
    app::Run(bench);
    ASSERT_EQ(platform.sheets.size(), 1u);
    const Spreadsheet& sheet = platform.sheets.front();
    EXPECT_EQ(sheet.sheetName, "BLAST");
    EXPECT_EQ(sheet.font, "Courier New");
    // Rows 1 and 2 hold the two hits in report order. Row 0 is not checked here.
    ASSERT_EQ(sheet.rows.size(), 3u);
    const auto row = [&](std::size_t r) {
        std::vector<std::string> cells;
        for (const auto& cell : sheet.rows[r]) cells.push_back(cell.text);
        return cells;
    };
    // The cells are the query name, section title, hit name, similarity, length, query start and
    // end, and database start and end.
    EXPECT_EQ(row(1), (std::vector<std::string>{"q1", "Direct Search", "three", "100", "60", "1", "60", "101",
                                                "160"}));
    EXPECT_EQ(row(2), (std::vector<std::string>{"q2", "AntiSense Reverse Search", "one", "100", "50", "1",
                                                "50", "8", "57"}));
    EXPECT_TRUE(sheet.rows[1][3].numeric);
    EXPECT_TRUE(std::filesystem::exists(bench.WrittenReports().back()));

    // A text without alignments gives a message and no table.
    bench.SetEditorText(">x\nacgt\n");
    // currentTask is still AlignmentTable from the run above.
    app::Run(bench);
    EXPECT_EQ(platform.sheets.size(), 1u);
    EXPECT_FALSE(platform.messages.empty());
}

TEST(AlignmentFields, WindowFieldsAndTheWordSizeCaption) {
    RecordingPlatform platform;
    Workbench bench(platform);
    // Every alignment-window field is registered and starts at its default value.
    for (const char* name :
         {"Dialog.wSize", "Dialog.fSize", "Dialog.SecFilter", "Dialog.gSize", "Dialog.SimilarText",
          "Dialog.OutputWidth", "Dialog.VectorAlignment", "Dialog.KmerAlignment", "Dialog.PUPy",
          "Dialog.Direct", "Dialog.AntiSense", "Dialog.Reverse", "Dialog.AntiReverse", "Dialog.AlignCheck",
          "Dialog.ShowSeq", "Dialog.CapsCheck"}) {
        const FieldBinding* field = Workbench::FindField(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->get(bench), field->defaultValue) << name;
    }
    const auto set = [&](const char* name, const char* value) {
        EXPECT_TRUE(Workbench::FindField(name)->set(bench, value)) << name;
    };
    auto& f = bench.alignmentWindow;
    set("Dialog.KmerAlignment", "1");
    EXPECT_EQ(f.wSizeLabel, "Initial searching word size, K= 2...N, nt:");
    set("Dialog.wSize", "4");
    set("Dialog.VectorAlignment", "1");
    EXPECT_EQ(f.wSizeLabel, "Initial searching word size, K= 7 or 11, nt:");
    EXPECT_EQ(f.wSize, "7");
    set("Dialog.wSize", "9");
    set("Dialog.VectorAlignment", "1");
    EXPECT_EQ(f.wSize, "11");
    set("Dialog.PUPy", "1");
    EXPECT_EQ(f.wSizeLabel, "Initial searching word size, K= 11, nt:");
    EXPECT_EQ(f.wSize, "11");
    EXPECT_NE(FindTask("Alignment"), nullptr);

    f.Text1 = ">q\nacgt\n";
    f.Direct = false, f.Reverse = true, f.OutputWidth = "60";
    // The query and orientations are reset to Direct, AntiSense and AntiReverse on and Reverse
    // off. Output options such as OutputWidth are kept.
    ClearAlignmentWindow(f);
    EXPECT_EQ(f.Text1, "");
    EXPECT_TRUE(f.Direct && f.AntiSense && !f.Reverse && f.AntiReverse);
    EXPECT_EQ(f.OutputWidth, "60");  // options stay
}

}  // namespace
}  // namespace amplora::app
