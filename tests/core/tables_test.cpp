/*
 * Checks the built-in lookup tables: the ordered simple-repeat probe list, the fixed oligo,
 * trinucleotide and dinucleotide lists, the caption and unit texts, and the letter-pair tables
 * indexed through PairIndex. The tests pin stored entries and ordering so that any code reading
 * them by position keeps its meaning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/tables.hpp"

namespace amplora::core {
namespace {

TEST(SimpleRepeatList, IsBuiltInTheDocumentedOrder) {
    const auto& list = Tables().simpleRepeatList;
    // 315 = 4 single-letter runs + 11 dinucleotide runs + 60 trinucleotide probes + 240
    // tetranucleotide probes, and all of them are distinct.
    ASSERT_EQ(list.size(), 315u);
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 315u);
    EXPECT_EQ((std::vector<std::string>(list.begin(), list.begin() + 4)),
              (std::vector<std::string>{"aaaaaa", "tttttt", "cccccc", "gggggg"}));
    // Each of these units repeats six times, giving 12 letters.
    const char* di[] = {"at", "ac", "ag", "ta", "tc", "tg", "ca", "ct", "cg", "ga", "gt"};
    for (int i = 0; i < 11; ++i) {
        std::string expected;
        for (int k = 0; k < 6; ++k) expected += di[i];
        EXPECT_EQ(list[4 + i], expected);
    }
    EXPECT_EQ(list[15], "aataataataataataat");  // first trinucleotide unit
    EXPECT_EQ(list[74], "ggcggcggcggcggcggc");  // last trinucleotide unit
}

TEST(SimpleRepeatList, TetranucleotideOrderMovesGggc) {
    const auto& list = Tables().simpleRepeatList;
    // Trinucleotide probes fill indices 15 to 74 at 18 letters, and tetranucleotide probes fill 75
    // to 314 at 20 letters.
    for (std::size_t i = 15; i < 75; ++i) EXPECT_EQ(list[i].size(), 18u) << i;
    for (std::size_t i = 75; i < 315; ++i) EXPECT_EQ(list[i].size(), 20u) << i;
    EXPECT_EQ(list[75], "aaataaataaataaataaat");
    auto pos = [&](const std::string& unit) {
        std::string probe;
        for (int k = 0; k < 5; ++k) probe += unit;
        // A unit that is not in the list gives list.size(), which is 315.
        return std::find(list.begin(), list.end(), probe) - list.begin();
    };
    EXPECT_EQ(pos("gggc"), pos("ccct") + 1);
    EXPECT_EQ(pos("cccg"), pos("gggc") + 1);
    EXPECT_EQ(list.back(), "gggtgggtgggtgggtgggt");
    EXPECT_EQ(pos("atat"), 315);  // a repeat of a shorter unit is not a tetranucleotide probe
}

TEST(BuiltInLists, HoldTheirEntries) {
    EXPECT_EQ(kPrimerBindingSiteList.front(), "tggtatccgagc");
    EXPECT_EQ(kPrimerBindingSiteList[26], "tgtatcagagca");
    EXPECT_EQ(kPrimerBindingSiteList.back(), "tggcacgcccag");
    // Every primer binding site is 12 letters long.
    for (auto site : kPrimerBindingSiteList) EXPECT_EQ(site.size(), 12u) << site;

    std::set<std::string_view> tri;
    for (const auto& t : kTrinucleotideList) tri.insert(t.letters);
    // All 64 trinucleotides appear once, each with its count of distinct letters.
    EXPECT_EQ(tri.size(), 64u);
    EXPECT_EQ(kTrinucleotideList[0].letters, "ata");
    EXPECT_EQ(kTrinucleotideList[0].distinctLetters, 2);
    EXPECT_EQ(kTrinucleotideList[2].distinctLetters, 3);
    EXPECT_EQ(kTrinucleotideList[11].letters, "aaa");
    EXPECT_EQ(kTrinucleotideList[11].distinctLetters, 1);
    EXPECT_EQ(kTrinucleotideList[63].letters, "act");

    // All 16 dinucleotides appear exactly once.
    EXPECT_EQ(std::set<std::string_view>(kDinucleotideList.begin(), kDinucleotideList.end()).size(), 16u);
    EXPECT_EQ(kDinucleotideList[15], "gc");

    // The caption uses Unicode right quotes and the unit a UTF-8 degree sign, so they compare as
    // exact bytes.
    EXPECT_EQ(kOpenFormatCaptions[1], "Open FASTA Sequences with a \u2019>\u2019 symbol");
    EXPECT_EQ(kOpenFormatCaptions[10], "Open BLAST Accession Sequence");
    EXPECT_EQ(kDegreeUnit, "\u00B0C");
}

TEST(DegenerateMatchWeight, HoldsTheStoredValues) {
    // Weights are read through PairIndex for both letter orders. A letter pair with no base in
    // common, or with upper case, x, a gap or u, stores 0.
    const auto& w = Tables().degenerateMatchWeight;
    struct Case {
        char a, b;
        float weight;
    };
    const Case cases[] = {
        {'a', 'a', 1},     {'a', 'g', 0.5f}, {'c', 't', 0.5f},  {'a', 'c', 0},     {'t', 'v', 0.3f},
        {'v', 't', 0.3f},  {'a', 'b', 0},    {'c', 'd', 0},     {'g', 'h', 0},     {'a', 'd', 0.33f},
        {'r', 'd', 0.66f}, {'n', 'n', 1},    {'n', 'a', 0.25f}, {'b', 'n', 0.75f}, {'s', 'r', 0.25f},
        {'y', 's', 0.33f}, {'x', 'a', 0},    {'A', 'a', 0},     {'-', 'a', 0},     {'u', 't', 0},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(w[PairIndex(c.a, c.b)], c.weight) << c.a << c.b;
}

TEST(LetterCodes, WordCodeAndPyrimidineBit) {
    const auto& t = Tables();
    const std::string letters = "agctrymkswbdhvnxe";
    // Each code in codes and pyrimidine lines up by position with the letter in letters.
    const int codes[] = {0, 1, 2, 3, 1, 2, 0, 1, 2, 0, 2, 0, 2, 2, 2, 0, 0};
    const int pyrimidine[] = {0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // The table is indexed by byte value, so the char is cast to unsigned char first.
        EXPECT_EQ(t.wordCode[static_cast<unsigned char>(letters[i])], codes[i]) << letters[i];
        EXPECT_EQ(t.pyrimidineBit[static_cast<unsigned char>(letters[i])], pyrimidine[i]) << letters[i];
    }
}

TEST(ProteinScoreTable, IsBlosum62WithDocumentedExtras) {
    const auto& s = Tables().proteinScoreTable;
    // The table stores its scores under PairIndex of the two letters.
    auto score = [&](char a, char b) { return s[PairIndex(a, b)]; };
    EXPECT_EQ(score('a', 'a'), 4);
    EXPECT_EQ(score('w', 'w'), 11);
    EXPECT_EQ(score('w', 'c'), -2);
    EXPECT_EQ(score('i', 'v'), 3);
    EXPECT_EQ(score('b', 'b'), 6);  // as d-d
    EXPECT_EQ(score('b', 'z'), 2);  // as d-e
    EXPECT_EQ(score('z', 'k'), 1);  // as e-k
    EXPECT_EQ(score('x', 'x'), -1);
    EXPECT_EQ(score('x', 'w'), -1);
    EXPECT_EQ(score('*', 'a'), 0);
    // Letters outside the scored alphabet, and upper-case letters, score 0.
    EXPECT_EQ(score('a', 'o'), 0);
    EXPECT_EQ(score('A', 'A'), 0);
    // Every pair of scored letters must give the same score in either order.
    for (char a : std::string_view("arndcqeghilkmfpstwyvbzx"))
        for (char b : std::string_view("arndcqeghilkmfpstwyvbzx")) EXPECT_EQ(score(a, b), score(b, a));
}

}  // namespace
}  // namespace amplora::core
