/*
 * Checks the Query task. It covers term search in record names with Or or And and a chosen
 * separator, duplicate filters by sequence (including the reverse complement), by name or by
 * either, removal of hits with the editor text rebuilt, menu presets, field bindings and the cap
 * on hits. The fixture fixes the task to "Query" in a temporary folder. Search deletes both report
 * files before each run, so "(none)" means that run wrote no report. Set goes through the named
 * field bindings and asserts that the value is accepted.
 */
#include <gtest/gtest.h>

#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

using amplora::testing::Rc;
using amplora::testing::ReadBytes;

class Query : public ::testing::Test {
  protected:
    void SetUp() override {
        bench.files.UseFolder(folder.Path());
        bench.currentTask = "Query";
    }
    // The report, or "(none)" when the search wrote none.
    std::string Search() {
        // std::filesystem::remove returns false for a missing file, so the first search needs no
        // check.
        std::filesystem::remove(bench.files.reportFile);
        std::filesystem::remove(bench.files.secondReportFile);
        app::Run(bench);
        return std::filesystem::exists(bench.files.reportFile) ? ReadBytes(bench.files.reportFile) : "(none)";
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& r : bench.WorkingSet) names.push_back(r.header + r.sequence);
        return names;
    }
    void Set(const std::string& name, const std::string& value) {
        // A failing ASSERT here ends only this helper, not the calling test.
        const FieldBinding* field = bench.FindField(name);
        ASSERT_NE(field, nullptr) << name;
        ASSERT_TRUE(field->set(bench, value)) << name << "=" << value;
    }
    amplora::testing::TempFolder folder{"query"};
    RecordingPlatform platform;
    Workbench bench{platform};
};

TEST_F(Query, TermsInNamesOrAndAnd) {
    // The report writes each header back with a blank before its CRLF.
    bench.SetEditorText(">ab\r\nacgt\r\n>abc\r\nggcc\r\n");
    struct Case {
        std::string text, separator;
        bool all;
        std::string report;
    };
    // Each case gives the search text, the separator, whether all terms must hit, and the expected
    // report. With "b" and Or, both "ab" and "abc" contain it, so both records are reported.
    const Case cases[] = {
        {"b", " ", false, ">ab \r\nacgt\r\n>abc \r\nggcc\r\n"},
        {"a x", " ", true, ""},
        {"a x", " ", false, ">ab \r\nacgt\r\n>abc \r\nggcc\r\n"},
        {"A C", " ", true, ">abc \r\nggcc\r\n"},  // the text is read in lower case
        {"c;zz", ";", false, ">abc \r\nggcc\r\n"},
        {"b  x", " ", true, ""},  // the empty term matches no name
        {"ab c", "", false, ""},  // no separator: one term "ab c"
        {"abc", "a much longer separator", false, ">abc \r\nggcc\r\n"},
    };
    for (const Case& c : cases) {
        bench.queryWindow.SqlText = c.text;
        bench.queryWindow.Separator = c.separator;
        bench.queryWindow.terms = c.all ? QueryTerms::And : QueryTerms::Or;
        EXPECT_EQ(Search(), c.report) << c.text << " / " << c.separator;
    }
    EXPECT_EQ(bench.WorkingSet.size(), 2u);  // nothing removed without RemoveItem
    // Without removal, the file of remaining records is never written.
    EXPECT_FALSE(std::filesystem::exists(bench.files.secondReportFile));

    // An empty search text ends the search before any file is written.
    bench.queryWindow.SqlText = "";
    // Cleared so that the check below sees only what the empty search opens.
    platform.opened.clear();
    EXPECT_EQ(Search(), "(none)");
    EXPECT_TRUE(platform.opened.empty());
}

TEST_F(Query, NameHitsRemovedAndTheEditorTextRebuilt) {
    bench.SetEditorText(">ab\r\nacgt\r\n>xyz\r\nggcc\r\n>abc\r\ntttt\r\n");
    bench.queryWindow.SqlText = "ab";
    bench.queryWindow.RemoveItem = true;
    // The hits "ab" and "abc" go to the report, and "xyz" alone is left.
    EXPECT_EQ(Search(), ">ab \r\nacgt\r\n>abc \r\ntttt\r\n");
    // The rebuilt text has no CRLF after its last sequence.
    EXPECT_EQ(bench.EditorText(), ">xyz \r\nggcc");
    ASSERT_EQ(bench.WorkingSet.size(), 1u);
    EXPECT_EQ(bench.WorkingSet[0].sequence, "ggcc");
    EXPECT_EQ(ReadBytes(bench.files.secondReportFile), ">xyz \r\nggcc");
    EXPECT_EQ(bench.WrittenReports().back(), bench.files.secondReportFile);
    // The report is opened, the list of records left is not.
    EXPECT_EQ(platform.opened.back(), bench.files.reportFile);
}

TEST_F(Query, SameSequenceAndItsReverseComplement) {
    const std::string s = "acgtacgttgca", other = "ggggccccaaat";
    // Three identical sequences: the second and third are each listed once and removed.
    bench.SetEditorText(">one\r\n" + s + "\r\n>two\r\n" + s + "\r\n>three\r\n" + s + "\r\n>four\r\n" + other +
                        "\r\n");
    // A value of "1" turns the option on through its binding.
    Set("SeqExactly", "1");
    Set("RemoveItem", "1");
    // The first copy is kept, and "two" and "three" each appear once and are removed.
    EXPECT_EQ(Search(), ">two \r\n" + s + "\r\n>three \r\n" + s + "\r\n");
    // Sequence lines of the rebuilt text gain a trailing blank, except the last.
    EXPECT_EQ(bench.EditorText(), ">one \r\n" + s + " \r\n>four \r\n" + other);
    EXPECT_EQ(bench.WorkingSet.size(), 2u);

    // Without removal every later copy is listed against every earlier one.
    bench.SetEditorText(">one\r\n" + s + "\r\n>two\r\n" + s + "\r\n>three\r\n" + s + "\r\n");
    Set("RemoveItem", "0");
    // The pairs are (one, two), (one, three) and (two, three), so "two" is listed once and "three"
    // twice.
    EXPECT_EQ(Search(), ">two \r\n" + s + "\r\n>three \r\n" + s + "\r\n>three \r\n" + s + "\r\n");
    EXPECT_EQ(bench.WorkingSet.size(), 3u);

    // The reverse complement under another name is reported as the second record.
    bench.SetEditorText(">fwd\r\n" + s + "\r\n>rev\r\n" + Rc(s) + "\r\n");
    // Only the later record, "rev", is listed.
    EXPECT_EQ(Search(), ">rev \r\n" + Rc(s) + "\r\n");
}

TEST_F(Query, RecordsWithUnknownStretchesStayUnlessRemovalIsAsked) {
    const std::string gap = "acgtnnnacgt";
    bench.SetEditorText(">gap\r\n" + gap + "\r\n>a\r\nacgt\r\n>b\r\nacgt\r\n");
    Set("SeqExactly", "1");
    // "b" repeats "a". The record with n letters is not listed as a hit.
    EXPECT_EQ(Search(), ">b \r\nacgt\r\n");
    ASSERT_EQ(bench.WorkingSet.size(), 3u);
    // Stored headers keep the added blank and the CRLF.
    EXPECT_EQ(bench.WorkingSet[0].header, ">gap \r\n");
    EXPECT_EQ(bench.WorkingSet[0].sequence, gap);

    Set("RemoveItem", "1");
    // With removal the report is unchanged, yet the record with unknown letters also leaves the
    // editor text, so only "a" remains.
    EXPECT_EQ(Search(), ">b \r\nacgt\r\n");
    EXPECT_EQ(bench.EditorText(), ">a \r\nacgt");
    EXPECT_EQ(ReadBytes(bench.files.secondReportFile), ">a \r\nacgt");
}

TEST_F(Query, SameNameAndSameNameOrSequence) {
    // Name x occurs at records 0, 2 and 4, and cccc occurs under y and z.
    const std::string text = ">x\r\naaaa\r\n>y\r\ncccc\r\n>x\r\ngggg\r\n>z\r\ncccc\r\n>x\r\ntttt\r\n";
    bench.SetEditorText(text);
    Set("NameExactly", "1");
    // Record i is listed once for every later record of its name.
    EXPECT_EQ(Search(), ">x \r\naaaa\r\n>x \r\naaaa\r\n>x \r\ngggg\r\n");
    Set("RemoveItem", "1");
    // The second x is removed before it can pair with the third, so only the first x is listed,
    // once for each later x.
    EXPECT_EQ(Search(), ">x \r\naaaa\r\n>x \r\naaaa\r\n");
    EXPECT_EQ(bench.EditorText(), ">x \r\naaaa \r\n>y \r\ncccc \r\n>z \r\ncccc");

    bench.SetEditorText(text);
    Set("SeqExactly", "1");  // both: same name or same sequence
    // The x hits as before, plus y listed once for z sharing its sequence cccc. z is removed and x
    // and y remain.
    EXPECT_EQ(Search(), ">x \r\naaaa\r\n>x \r\naaaa\r\n>y \r\ncccc\r\n");
    EXPECT_EQ(bench.EditorText(), ">x \r\naaaa \r\n>y \r\ncccc");
}

TEST_F(Query, MenuPresetsAndClean) {
    QueryWindowFields& q = bench.queryWindow;
    // As asserted: 5 is Or name search, 4 is And, 0 is the repeat filter, 1 adds exact names and 3
    // exact names and sequences.
    EXPECT_EQ(QueryMode(q), 5);
    q.terms = QueryTerms::And;
    EXPECT_EQ(QueryMode(q), 4);
    PresetRepeatFilter(q);
    EXPECT_EQ(q.Caption, "Repeat Accessions Filter");
    EXPECT_EQ(QueryMode(q), 0);
    q.NameExactly = true;
    EXPECT_EQ(QueryMode(q), 1);
    q.SeqExactly = true;
    EXPECT_EQ(QueryMode(q), 3);
    PresetNameFilter(q);
    EXPECT_EQ(q.Caption, "Searching String in Accession Names");
    EXPECT_EQ(QueryMode(q), 5);
    q.SqlText = "abc";
    q.NameExactly = true;
    // Cleaning empties the text, turns removal on and clears the exact-name option.
    CleanQuery(q);
    EXPECT_EQ(q.SqlText, "");
    EXPECT_TRUE(q.RemoveItem);
    EXPECT_FALSE(q.NameExactly);

    // The repeat filter needs no search text.
    bench.SetEditorText(">a\r\nacgt\r\n>a\r\nacgg\r\n");
    PresetRepeatFilter(q);
    q.NameExactly = true;
    q.RemoveItem = false;
    // Two records named "a": the earlier record, acgt, is the one listed.
    EXPECT_EQ(Search(), ">a \r\nacgt\r\n");
}

TEST_F(Query, FieldsByWindowAndByBareName) {
    // A window-qualified name and a bare name reach the same field. An unknown qualified name
    // gives null.
    Set("SQL.SqlText", "abc");
    EXPECT_EQ(bench.queryWindow.SqlText, "abc");
    Set("SqlText", "xyz");
    EXPECT_EQ(bench.queryWindow.SqlText, "xyz");
    Set("ANDOption", "1");
    EXPECT_EQ(bench.queryWindow.terms, QueryTerms::And);
    EXPECT_EQ(bench.FindField("Separator")->defaultValue, " ");
    EXPECT_EQ(bench.FindField("SQL.Nope"), nullptr);
}

TEST_F(Query, LargeSetsOfDuplicateNames) {
    std::string text;
    // i/2 gives each name to two records in a row: n0, n0, n1, n1 and so on.
    for (int i = 0; i < 100000; ++i) text += ">n" + std::to_string(i / 2) + "\r\nacgt\r\n";
    bench.SetEditorText(text);
    ASSERT_EQ(bench.WorkingSet.size(), 100000u);
    Set("NameExactly", "1");
    Set("RemoveItem", "1");
    const std::string report = Search();
    // One hit per pair, and the second of each pair is removed, leaving half.
    EXPECT_EQ(std::count(report.begin(), report.end(), '>'), 50000);
    EXPECT_EQ(bench.WorkingSet.size(), 50000u);

    // One name for every record, without removal: each pair is a hit, so the list stops.
    text.clear();
    // 1500 records give 1500 x 1499 / 2 = 1124250 pairs, more than the cap. The run shows one
    // message and keeps all records.
    for (int i = 0; i < 1500; ++i) text += ">same\r\nacgt\r\n";
    bench.SetEditorText(text);
    Set("RemoveItem", "0");
    Search();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "The query stopped after 1000000 hits.");
    EXPECT_EQ(bench.WorkingSet.size(), 1500u);
}

}  // namespace
}  // namespace amplora::app
