/*
 * Tests the similarity search from end to end: bridging of single mismatches, chaining within
 * maxGap, the minString and threshold limits, and self-mode reporting. Other tests cover overlap
 * cuts in ChainStrings, the protein engine, block output and the shared-word prefilter. The broad
 * check runs every engine setting over a fixed set of generated texts and requires results
 * identical to plain::Find. The helpers mutate texts at 1-based positions and run single searches
 * with a fresh workspace. The comparison test reuses one workspace and one output vector across
 * all its calls.
 */
#include "similarity/similarity_search.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/tables.hpp"
#include "similarity/alignment_blocks.hpp"
#include "similarity/plain_search.hpp"
#include "similarity/shared_words.hpp"
#include "support/test_support.hpp"

namespace amplora::similarity {
namespace {

using amplora::testing::RandomDna;
using amplora::testing::Rc;

// A letter other than `c`.
char Other(char c) {
    // The result differs from c: 'a' turns into 'c', and any other letter turns into 'a'.
    return c == 'a' ? 'c' : 'a';
}

std::string Substituted(std::string s, std::initializer_list<int> positions) {  // 1-based
    for (int p : positions) s[static_cast<std::size_t>(p - 1)] = Other(s[static_cast<std::size_t>(p - 1)]);
    return s;
}

// Runs one search with a fresh workspace. The defaults are minString 20, minAlign 50, maxGap 20,
// similarity 85, K 7 and no purine-pyrimidine recoding.
std::vector<SimilarityAlignment> Search(SimilarityEngine engine, std::string_view a, std::string_view b,
                                        int minString = 20, int minAlign = 50, int maxGap = 20,
                                        double similarity = 85, int K = 7) {
    SimilarityWorkspace workspace;
    std::vector<SimilarityAlignment> out;
    FindSimilar(engine, {a, b, K, minString, minAlign, maxGap, similarity, false}, out, workspace);
    return out;
}

// ASSERT_EQ returns from this function on a size mismatch, so the loop never indexes past either
// vector. Similarity is compared exactly, so both forms must compute it the same way.
void ExpectSame(const std::vector<SimilarityAlignment>& got, const std::vector<SimilarityAlignment>& want,
                const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].startA, want[i].startA) << what << " #" << i;
        EXPECT_EQ(got[i].startB, want[i].startB) << what << " #" << i;
        EXPECT_EQ(got[i].textA, want[i].textA) << what << " #" << i;
        EXPECT_EQ(got[i].textB, want[i].textB) << what << " #" << i;
        EXPECT_EQ(got[i].matchLine, want[i].matchLine) << what << " #" << i;
        EXPECT_EQ(got[i].similarity, want[i].similarity) << what << " #" << i;
    }
}

TEST(SimilaritySearch, BridgesOneSubstitutionAndChainsAcrossTwoWithinMaxGap) {
    const std::string a = RandomDna(400, 11);
    const std::string piece = a.substr(100, 120);  // A positions 101..220
    // One substitution: one string, the mismatch bridged.
    auto out = Search(SimilarityEngine::Index7, a, Substituted(piece, {50}));
    // Position 50 mismatches but 51 and 52 match, so Extend bridges it, giving 120 columns with
    // 119 matches.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].startA, 101);
    EXPECT_EQ(out[0].startB, 1);
    EXPECT_EQ(out[0].length, 120);
    EXPECT_EQ(out[0].matchLine, std::string(49, '|') + " " + std::string(70, '|'));
    EXPECT_FLOAT_EQ(out[0].similarity, 119.0f / 120);
    // Two adjacent substitutions split it; chained back only when the gap of 2 is allowed.
    const std::string two = Substituted(piece, {60, 61});
    // A mismatch at 60 followed by another at 61 cannot be bridged, so Extend yields B 1..59 and B
    // 62..120, leaving two letters between them.
    out = Search(SimilarityEngine::Index7, a, two, 20, 50, 2);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].textA, piece);
    EXPECT_EQ(out[0].textB, two);
    EXPECT_EQ(out[0].matchLine, std::string(59, '|') + "  " + std::string(59, '|'));
    // With maxGap 1 the gap of 2 keeps the strings apart. The second begins at A 162 and B 62, and
    // both are 59 letters long, which clears minAlign 50.
    out = Search(SimilarityEngine::Index7, a, two, 20, 50, 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].length, 59);
    EXPECT_EQ(out[1].startA, 101 + 61);
    EXPECT_EQ(out[1].startB, 62);
}

TEST(SimilaritySearch, ThreeLetterInsertionBecomesAGapInA) {
    const std::string a = RandomDna(400, 5);
    std::string inserted = "aaa";
    for (int i = 0; i < 3; ++i)  // letters that neither match nor bridge the shifted text
        for (char c : std::string("acgt"))
            if (c != a[static_cast<std::size_t>(137 + i)] && c != a[static_cast<std::size_t>(140 + i)] &&
                c != a[static_cast<std::size_t>(139)]) {
                inserted[static_cast<std::size_t>(i)] = c;
                break;
            }
    // B is A 101..140, then three foreign letters, then A 141..180. Extension stops at the
    // insertion from both sides, and chaining joins the two strings with a 3-letter gap in A.
    const std::string b = a.substr(100, 40) + inserted + a.substr(140, 40);
    const auto out = Search(SimilarityEngine::Index7, a, b);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].startA, 101);
    EXPECT_EQ(out[0].startB, 1);
    EXPECT_EQ(out[0].textA, a.substr(100, 40) + "---" + a.substr(140, 40));
    EXPECT_EQ(out[0].textB, b);
    EXPECT_EQ(out[0].matchLine, std::string(40, '|') + "   " + std::string(40, '|'));
}

TEST(SimilaritySearch, MinStringAndThresholdAreStrict) {
    const std::string a = RandomDna(500, 21);
    // A string must be longer than minString.
    EXPECT_TRUE(Search(SimilarityEngine::Index7, a, a.substr(200, 30), 30, 31).empty());
    // 31 letters pass minString 30, and an alignment of exactly 31 passes minAlign 31, so
    // minAlign, unlike minString, is not strict.
    ASSERT_EQ(Search(SimilarityEngine::Index7, a, a.substr(200, 31), 30, 31).size(), 1u);
    // Similarity 85 means a threshold of 0.84: 84 matches in 100 fail, 85 pass. Every mismatch
    // is followed by matches, so each one is bridged.
    std::string piece = a.substr(100, 100);
    std::vector<int> at;
    for (int p = 10; p <= 85; p += 5) at.push_back(p);  // 16 positions
    std::string b84 = piece, b85;
    for (int p : at) b84[static_cast<std::size_t>(p - 1)] = Other(b84[static_cast<std::size_t>(p - 1)]);
    b85 = b84;
    // Index 84 is position 85, the last substitution, so b84 keeps 16 mismatches (84 of 100 match)
    // and b85 keeps 15 (85 of 100 match).
    b85[84] = piece[84];  // position 85 back to a match
    EXPECT_TRUE(Search(SimilarityEngine::Index7, a, b84).empty());
    const auto out = Search(SimilarityEngine::Index7, a, b85);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].length, 100);
    EXPECT_FLOAT_EQ(out[0].similarity, 0.85f);
    EXPECT_DOUBLE_EQ(SimilarityThreshold(85), 0.85 - 0.01);
    // Settings far outside the percent range are clamped: 0.2 gives 0.49 and 250 gives 0.99.
    EXPECT_DOUBLE_EQ(SimilarityThreshold(0.2), 0.49);
    EXPECT_DOUBLE_EQ(SimilarityThreshold(250), 0.99);
}

TEST(SimilaritySearch, SelfModeLeavesTheDiagonalOutAndReportsARepeatOnce) {
    std::string text = RandomDna(700, 3);
    // A text against itself gives nothing, because the diagonal is left out and this seeded text
    // has no other repeat above the limits.
    EXPECT_TRUE(Search(SimilarityEngine::Index7, text, text).empty());
    // Copies the 1-based letters 100..129 over 500..529.
    text.replace(499, 30, text.substr(99, 30));  // the same 30 letters at 100 and at 500
    for (auto engine : {SimilarityEngine::Index7, SimilarityEngine::Scan}) {
        // minAlign 25 lets the 30-letter repeat through. Only the pair with B after A is reported,
        // hence startA 100 and startB 500. textA is checked only over its first 30 columns.
        const auto out = Search(engine, text, text, 20, 25);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].startA, 100);
        EXPECT_EQ(out[0].startB, 500);
        EXPECT_EQ(out[0].textA.substr(0, 30), text.substr(99, 30));
    }
}

TEST(ChainStrings, OverlapOnOneTextIsCutAndBecomesAGapOnTheOther) {
    const std::string a = RandomDna(100, 8), b = RandomDna(100, 9);
    // t overlaps the current string by 6 letters on A and follows it directly on B.
    std::vector<LocalString> strings{{25, 31, 30, 30}, {1, 1, 30, 30}};
    // The arguments after the texts are K 7, minAlign 10 and maxGap 20, in the order plain::Find
    // passes them.
    auto out = ChainStrings(strings, a, b, 7, 10, 20);
    ASSERT_EQ(out.size(), 1u);
    // t covers A 25..54. Its first 6 letters are cut, leaving A 31..54 (24 letters) against B
    // 37..60, and B 31..36 face dashes in A.
    EXPECT_EQ(out[0].textA, a.substr(0, 30) + "------" + a.substr(30, 24));
    EXPECT_EQ(out[0].textB, b.substr(0, 60));
    // A cut that leaves t at K letters or fewer drops it.
    strings = {{1, 1, 30, 30}, {20, 31, 15, 15}};
    out = ChainStrings(strings, a, b, 7, 10, 20);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].textA, a.substr(0, 30));
    // Overlaps on both texts: cut by the larger; the other becomes a gap.
    strings = {{1, 1, 30, 30}, {28, 26, 30, 30}};
    out = ChainStrings(strings, a, b, 7, 10, 20);
    ASSERT_EQ(out.size(), 1u);
    // gapA -3, gapB -5: 5 letters cut, A keeps 2 letters that B fills with "-".
    EXPECT_EQ(out[0].textA, a.substr(0, 57));
    // After the 5-letter cut, t covers A 33..57 and B 31..55, so A 31..32 face the two dashes in
    // B.
    EXPECT_EQ(out[0].textB, b.substr(0, 30) + "--" + b.substr(30, 25));
    EXPECT_EQ(out[0].startA, 1);
    // minAlign keeps short chains out.
    strings = {{1, 1, 30, 30}};
    EXPECT_TRUE(ChainStrings(strings, a, b, 7, 31, 20).empty());
}

// Texts that exercise the capacities, the covered map and the containment filter: planted
// mutated copies in both orientations, tandem and dispersed repeats, degenerate and foreign
// letters.
std::vector<std::pair<std::string, std::string>> ComparisonInputs() {
    std::mt19937 rng(99);
    // A roll below percent/3 deletes the letter. A roll below 2*percent/3 inserts a random base
    // before it and also substitutes it. A roll below percent only substitutes it, possibly with
    // n, r or y. For example, percent 9 deletes on rolls 0..2, inserts and substitutes on 3..5,
    // and substitutes on 6..8.
    const auto mutate = [&](std::string s, int percent) {
        std::string out;
        for (char c : s) {
            const int roll = static_cast<int>(rng() % 100);
            if (roll < percent / 3) continue;                      // deletion
            if (roll < 2 * percent / 3) out += "acgt"[rng() % 4];  // insertion
            if (roll < percent) c = "acgtnry"[rng() % 7];          // substitution
            out += c;
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> inputs;
    // Seeds 1..3 give mutation rates of 9, 13 and 17 percent. B holds six copies of 100..499
    // letters taken from A, with pieces 2 and 5 reverse-complemented, and each piece is followed
    // by 50 unrelated letters.
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::string a = RandomDna(3000, seed);
        std::string b;
        for (int piece = 0; piece < 6; ++piece) {
            const std::size_t at = rng() % 2500;
            std::string part = a.substr(at, 100 + rng() % 400);
            if (piece % 3 == 2) part = Rc(part);
            b += mutate(part, static_cast<int>(5 + seed * 4)) + RandomDna(50, seed * 100 + piece);
        }
        inputs.emplace_back(a, b);
    }
    std::string repeat = RandomDna(300, 42), tandem;
    // Builds forty repeats of an 8-letter unit, each padded with 0, 1 or 2 extra a's, so the
    // period keeps shifting.
    for (int i = 0; i < 40; ++i) tandem += "acgttgca" + std::string(i % 3, 'a');
    std::string dispersed = RandomDna(500, 43);
    // Appends twelve mutated copies of the 300-letter repeat, each followed by 150 random letters.
    for (int i = 0; i < 12; ++i) dispersed += mutate(repeat, 6) + RandomDna(150, 44 + i);
    inputs.emplace_back(dispersed, mutate(repeat, 3) + tandem);
    inputs.emplace_back(dispersed, dispersed);                           // self mode
    inputs.emplace_back(tandem + dispersed, tandem + dispersed);         // self mode, short period
    inputs.emplace_back(std::string(1500, 'n'), std::string(300, 'n'));  // one word everywhere
    // Upper-case letters and a long run of a single letter sit in front of a shared repeat.
    inputs.emplace_back(std::string(2000, 'a') + "ACGT" + repeat, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa" + repeat);
    return inputs;
}

TEST(SimilaritySearch, FastFormsAgreeWithThePlainTranscription) {
    SimilarityWorkspace workspace;  // one for every call, as a clustering run uses it
    std::vector<SimilarityAlignment> out;
    const auto inputs = ComparisonInputs();
    struct Setting {
        SimilarityEngine engine;
        int K, minString, minAlign, maxGap;
        double similarity;
        bool pupy;
    };
    // The settings cover each index engine, the scan at three word lengths, and the scan on
    // purine-pyrimidine texts.
    const Setting settings[] = {
        {SimilarityEngine::Index7, 7, 20, 50, 20, 85, false},
        {SimilarityEngine::Index7, 7, 12, 30, 5, 70, false},
        {SimilarityEngine::Index11, 11, 20, 40, 20, 80, false},
        {SimilarityEngine::PurinePyrimidine, 11, 25, 50, 20, 75, false},
        {SimilarityEngine::Scan, 9, 20, 50, 20, 85, false},
        {SimilarityEngine::Scan, 14, 25, 30, 10, 80, false},
        {SimilarityEngine::Scan, 5, 12, 40, 20, 90, true},
    };
    for (const Setting& s : settings) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const auto& [a, b] = inputs[i];
            const SimilaritySearchParameters p{a,          b,        s.K,          s.minString,
                                               s.minAlign, s.maxGap, s.similarity, s.pupy};
            // The same out vector is reused, so each call must replace its contents, and the
            // returned count must equal its size.
            const int n = FindSimilar(s.engine, p, out, workspace);
            EXPECT_EQ(n, static_cast<int>(out.size()));
            ExpectSame(out, plain::Find(s.engine, p),
                       "engine " + std::to_string(static_cast<int>(s.engine)) + " K " + std::to_string(s.K) +
                           " input " + std::to_string(i));
        }
    }
    // The planted pieces are found at all.
    FindSimilarStrings7({inputs[0].first, inputs[0].second, 7, 20, 50, 20, 85, false}, out, workspace);
    // Four of the six planted pieces keep their forward orientation, so at least four alignments
    // are expected.
    EXPECT_GE(out.size(), 4u);
}

TEST(SimilaritySearch, OddInputEndsWithoutAlignments) {
    SimilarityWorkspace workspace;
    std::vector<SimilarityAlignment> out;
    const std::string shortText = "acgtac", text = RandomDna(1000, 4);
    // Empty texts, an empty B, a B shorter than the 7-letter word, two short texts and a B made of
    // symbols must all give no alignments on every engine, Protein included.
    for (auto engine :
         {SimilarityEngine::Index7, SimilarityEngine::Index11, SimilarityEngine::PurinePyrimidine,
          SimilarityEngine::Scan, SimilarityEngine::Protein}) {
        for (const auto& [a, b] :
             std::vector<std::pair<std::string, std::string>>{{"", ""},
                                                              {text, ""},
                                                              {text, shortText},
                                                              {shortText, shortText},
                                                              {text, "#%&*!?()[]{}<>=+~"}}) {
            FindSimilar(engine, {a, b, 7, 20, 50, 20, 85, false}, out, workspace);
            EXPECT_TRUE(out.empty()) << static_cast<int>(engine);
        }
    }
    // A long text against itself: only its own repeats, and no waiting.
    const std::string genome = RandomDna(300000, 77);
    EXPECT_EQ(FindSimilarStrings11({genome, genome, 11, 20, 50, 20, 85, false}, out, workspace), 0);
}

TEST(ProteinSearch, ScoresSubstitutionsAndSwapsTheShorterText) {
    std::mt19937 rng(5);
    const std::string letters = "acdefghiklmnpqrstvwy";
    // Builds a random 300-letter protein over 20 letters; B is A 51..150.
    std::string a(300, 'a');
    for (char& c : a) c = letters[rng() % letters.size()];
    std::string b = a.substr(50, 100);
    const auto& score = core::Tables().proteinScoreTable;
    // Two conservative substitutions (score 0..3) at columns 30 and 60.
    for (std::size_t at : {29u, 59u})
        for (char c : letters)
            if (c != b[at] && score[core::PairIndex(b[at], c)] >= 0 && score[core::PairIndex(b[at], c)] < 4) {
                b[at] = c;
                break;
            }
    SimilarityWorkspace workspace;
    std::vector<SimilarityAlignment> out;
    ASSERT_EQ(FindSimilarProtein(50, b, a, 20, 3, 85, 20, out, workspace), 1);  // shorter given first
    // The longer text comes out as A even though it was passed second, so A starts at 51 and B at
    // 1.
    EXPECT_EQ(out[0].startA, 51);
    EXPECT_EQ(out[0].startB, 1);
    EXPECT_EQ(out[0].length, 100);
    EXPECT_EQ(out[0].matchLine,
              std::string(29, '|') + ":" + std::string(29, '|') + ":" + std::string(40, '|'));
    // 98 of 100 columns are identical, yet the similarity is 0.99, so the two ':' columns add to
    // the score.
    EXPECT_FLOAT_EQ(out[0].similarity, 0.99f);
    // Identical texts: the engine leaves the diagonal out; the callers add the identity.
    EXPECT_EQ(FindSimilarProtein(50, a, a, 20, 3, 85, 20, out, workspace), 0);
    const auto identity = IdentityAlignment(a);
    EXPECT_EQ(identity.matchLine, std::string(300, '|'));
    EXPECT_EQ(identity.similarity, 1.0f);
}

TEST(AlignmentBlocks, FullBlocksEndWithAnEmptyOneAndBCanCountDown) {
    amplora::testing::TempFolder folder("blocks");
    SimilarityAlignment a;
    a.textA = "acgtacgtac-gtacgtacg";  // 20 columns: exactly two blocks of 10
    a.textB = "acgtacgtacggtacgtacg";
    a.matchLine = "|||||||||| |||||||||";
    a.length = 20;
    a.similarity = 0.95f;
    {
        // The first call starts A at 5 and B at 100, both counting up; the second starts A at 1
        // and B at 40, with B counting down.
        core::ReportWriter report(folder / "r.txt");
        WriteAlignmentBlocks(report, a, {10, 5, 100, false});
        WriteAlignmentBlocks(report, a, {10, 1, 40, true});
        report.Close();
    }
    // Each block prints start and end positions beside 10 columns. The gap in A is not counted, so
    // the second block ends at A 23 after 9 letters. After the two full blocks an empty block
    // shows the next start with an end one lower, or one higher where B counts down. Every line
    // ends in CR LF.
    const std::string expected =
        " 5            acgtacgtac     14 \r\n"
        "              ||||||||||\r\n"
        " 100          acgtacgtac     109 \r\n"
        "\r\n"
        " 15           -gtacgtacg     23 \r\n"
        "               |||||||||\r\n"
        " 110          ggtacgtacg     119 \r\n"
        "\r\n"
        " 24                          23 \r\n"
        "              \r\n"
        " 120                         119 \r\n"
        "\r\n"
        " 1            acgtacgtac     10 \r\n"
        "              ||||||||||\r\n"
        " 40           acgtacgtac     31 \r\n"
        "\r\n"
        " 11           -gtacgtacg     19 \r\n"
        "               |||||||||\r\n"
        " 30           ggtacgtacg     21 \r\n"
        "\r\n"
        " 20                          19 \r\n"
        "              \r\n"
        " 20                          21 \r\n"
        "\r\n";
    EXPECT_EQ(amplora::testing::ReadBytes(folder / "r.txt"), expected);
    EXPECT_EQ(SimilarityCaption(a), "Similarity=95%");
}

}  // namespace
}  // namespace amplora::similarity

namespace amplora::similarity {
namespace {

TEST(SharedWordFilter, MarksExactlyTheTextsThatShareASeedingWord) {
    std::vector<std::string> texts;
    // Sixteen random texts of 40 to 145 letters.
    for (unsigned i = 0; i < 16; ++i) texts.push_back(amplora::testing::RandomDna(40 + i * 7, 500 + i));
    texts.push_back(texts[3].substr(5, 12));  // shares 11- and 7-letter words with text 3
    // A text made mostly of degenerate letters.
    texts.push_back("acgtnnnnnnnnnnrrrr");
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    for (auto engine : {SimilarityEngine::Index7, SimilarityEngine::Index11, SimilarityEngine::Scan,
                        SimilarityEngine::Protein}) {
        // The filter is asked for word length 9; k below is the length each engine uses after
        // normalization.
        SharedWordFilter filter(engine, 9, false);
        filter.Build(views);
        const int k = NormalizeParameters(engine, {.K = 9}).K;
        for (std::size_t q = 0; q < texts.size(); ++q) {
            std::vector<char> marks(texts.size());
            filter.MarkSharing(texts[q], 0, texts.size(), marks);
            for (std::size_t i = 0; i < texts.size(); ++i) {
                // Brute force: any word of the query that the engine would seed on in text i.
                bool shares = false;
                SimilarityWorkspace workspace;
                std::vector<SimilarityAlignment> out;
                for (std::size_t p = 0; !shares && p + k <= texts[q].size(); ++p) {
                    const std::string word = texts[q].substr(p, static_cast<std::size_t>(k));
                    // The scan engines seed on exact substrings and the index engines on equal
                    // two-bit word codes, so the brute force compares codes rather than letters
                    // for them.
                    if (engine == SimilarityEngine::Scan || engine == SimilarityEngine::Protein) {
                        shares = texts[i].find(word) != std::string::npos;
                    } else {
                        const index::WordCoding coding{&core::Tables().wordCode, 2, true};
                        const auto code = index::WordCodeOf(word, k, coding);
                        for (std::size_t r = 0; !shares && r + k <= texts[i].size(); ++r)
                            shares =
                                index::WordCodeOf(std::string_view(texts[i]).substr(r), k, coding) == code;
                    }
                }
                // A filter may keep a pair that shares no word, never drop one that does.
                if (shares) EXPECT_TRUE(marks[i]) << static_cast<int>(engine) << " " << q << " " << i;
                // For the index engines the marks must equal the brute force exactly; for Scan and
                // Protein only dropped pairs are checked.
                if (engine != SimilarityEngine::Scan && engine != SimilarityEngine::Protein)
                    EXPECT_EQ(static_cast<bool>(marks[i]), shares) << q << " " << i;
            }
        }
    }
}

}  // namespace
}  // namespace amplora::similarity
