#include <gtest/gtest.h>

#include "app/find_replace.hpp"

namespace amplora::app {
namespace {

TEST(FindReplace, FindNextFromTheFirstToTheLastLetter) {
    FindReplace f;
    f.SetFindText("acg");
    const std::string text = "ACGttacgTTacg";
    // A match at the very first letter is found like any other.
    std::vector<std::size_t> starts;
    for (int press = 0; press < 4; ++press) {
        const FindOutcome o = f.FindNext(text);
        if (o.kind == FindOutcome::Finished) {
            EXPECT_EQ(o.caption, "Find");
            break;
        }
        ASSERT_EQ(o.kind, FindOutcome::Selected);
        EXPECT_EQ(o.length, 3u);
        starts.push_back(o.start);
    }
    EXPECT_EQ(starts, (std::vector<std::size_t>{0, 5, 10}));
    // After "Searching finished." the search starts over at the top.
    EXPECT_EQ(f.FindNext(text).start, 0u);
    // Overlapping matches: each search starts one letter after the last match.
    FindReplace g;
    g.SetFindText("aa");
    EXPECT_EQ(g.FindNext("aaa").start, 0u);
    EXPECT_EQ(g.FindNext("aaa").start, 1u);
    EXPECT_EQ(g.FindNext("aaa").kind, FindOutcome::Finished);
}

TEST(FindReplace, NothingToFind) {
    FindReplace f;
    EXPECT_FALSE(f.ButtonsEnabled());
    std::string text = "acgt";
    EXPECT_EQ(f.FindNext(text).kind, FindOutcome::Nothing);
    EXPECT_EQ(f.Replace(text).kind, FindOutcome::Nothing);
    EXPECT_EQ(f.ReplaceAll(text), 0u);
    f.SetFindText("longer than the text");
    EXPECT_TRUE(f.ButtonsEnabled());
    EXPECT_EQ(f.FindNext(text).kind, FindOutcome::Finished);
    EXPECT_EQ(f.FindNext("").kind, FindOutcome::Finished);
    EXPECT_EQ(text, "acgt");
}

TEST(FindReplace, ReplaceInTwoPressesAtBothEnds) {
    struct Case {
        std::string text, find, replace, after;
    };
    const Case cases[] = {
        {"gattaca", "GAT", "ccc", "ccctaca"},  // at the first letter
        {"gattaca", "aca", "TTT", "gattTTT"},  // at the last letter
        {"gattaca", "gattaca", "", ""},        // the whole text
        {"xxACGxx", "acg", "n", "xxnxx"},
    };
    for (const Case& c : cases) {
        FindReplace f;
        f.SetFindText(c.find);
        f.SetReplaceText(c.replace);
        std::string text = c.text;
        const FindOutcome first = f.Replace(text);
        ASSERT_EQ(first.kind, FindOutcome::Selected) << c.text;
        EXPECT_TRUE(f.ReplacePending());
        EXPECT_EQ(text, c.text);  // the first press only selects
        const FindOutcome second = f.Replace(text);
        EXPECT_EQ(second.kind, FindOutcome::Replaced) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
        EXPECT_FALSE(f.ReplacePending());
    }
}

TEST(FindReplace, ReplaceContinuesAfterTheInsertedText) {
    FindReplace f;
    f.SetFindText("a");
    f.SetReplaceText("aa");
    std::string text = "abab";
    for (int press = 0; press < 4; ++press) f.Replace(text);
    EXPECT_EQ(text, "aabaab");
    const FindOutcome o = f.Replace(text);
    EXPECT_EQ(o.kind, FindOutcome::Finished);
    EXPECT_EQ(o.caption, "Replace");
    // A text changed between the presses so that the selection no longer holds the find text
    // is left alone.
    f.SetFindText("b");
    std::string other = "abc";
    ASSERT_EQ(f.Replace(other).kind, FindOutcome::Selected);
    other = "xyz";
    EXPECT_EQ(f.Replace(other).kind, FindOutcome::Finished);
    EXPECT_EQ(other, "xyz");
}

TEST(FindReplace, ReplaceAllIgnoresCase) {
    FindReplace f;
    f.SetFindText("acg");
    f.SetReplaceText("ttt");
    std::string text = "acgACGxAcGacg";
    EXPECT_EQ(f.ReplaceAll(text), 4u);
    EXPECT_EQ(text, "ttttttxtttttt");
    // The replacement is not searched again.
    f.SetFindText("a");
    f.SetReplaceText("aA");
    text = "aba";
    EXPECT_EQ(f.ReplaceAll(text), 2u);
    EXPECT_EQ(text, "aAbaA");
}

}  // namespace
}  // namespace amplora::app
