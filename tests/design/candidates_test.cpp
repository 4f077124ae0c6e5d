/*
 * Tests the candidate-search helpers used in primer design. The expanded 3'-end word list and the
 * letter-by-letter matcher are checked against each other. Primer-site counts are checked on
 * planted copies, with and without a sequence index. Candidate searches are checked against their
 * length, CG, end-pattern, strand, frame and thinning rules, and against tails and additions. A
 * stem-loop search is checked on a planted hairpin. Each search test builds its settings through
 * Settings, which sets copyTest to 0 and leaves every other field at its default.
 */
#include <gtest/gtest.h>

#include "support/test_support.hpp"

#include <algorithm>
#include <random>

#include "core/sequence_ops.hpp"
#include "design/candidates.hpp"

namespace amplora::design {
namespace {

using amplora::testing::RandomDna;

TEST(ExpandPatternList, WordsOfEveryVariant) {
    // The words are three letters each, separated by single spaces, so find() on the whole string
    // matches a plain three-letter end only as a whole word.
    const std::string words = ExpandPatternList("wss ssa swa sws");
    for (const char* end : {"acc", "tgg", "cga", "gta", "cac"})
        EXPECT_NE(words.find(end), std::string::npos) << end;
    for (const char* end : {"aaa", "gcc", "ttt"}) EXPECT_EQ(words.find(end), std::string::npos) << end;
    // Leading and trailing blanks are dropped; r is a or g and y is c or t, which gives these four
    // words in this order.
    EXPECT_EQ(ExpandPatternList("  ry "), "ac at gc gt");
    // Here x expands to four letters like n, so nx gives 16 two-letter words: 16 x 3 characters,
    // less the one missing trailing space, is 47.
    EXPECT_EQ(ExpandPatternList("nx").size(), 16 * 3 - 1u);
}

// The letter-by-letter match agrees with a search of the expanded words, for random patterns
// of up to six letters per variant (any IUPAC letter, x, and a letter that stands for no base).
TEST(EndPatternMatcher, AgreesWithTheExpandedWords) {
    // The fixed seed keeps the 300 random patterns the same on every run.
    std::mt19937 random(17);
    const std::string letters = "acgtrymkswbdhvnxu";
    // Ends may contain n, so the matcher must also agree with the word search for an ambiguous end
    // letter.
    const std::string bases = "acgtn";
    const auto pick = [&](const std::string& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    const auto length = [&](int most) { return std::uniform_int_distribution<int>(1, most)(random); };
    for (int round = 0; round < 300; ++round) {
        std::string pattern;
        for (int variants = length(3); variants > 0; --variants) {
            // Variants are separated by one or two spaces, so runs of blanks must split the same
            // way in both readers.
            if (!pattern.empty()) pattern += std::string(static_cast<std::size_t>(length(2)), ' ');
            for (int i = length(6); i > 0; --i) pattern += pick(letters);
        }
        const std::string words = ExpandPatternList(pattern);
        const EndPatternMatcher matcher(pattern);
        for (int trial = 0; trial < 60; ++trial) {
            std::string end;
            // Ends of one to six letters meet variants of one to six letters; find() also reports
            // an end found inside a longer word, and the matcher must give that same answer.
            for (int i = length(6); i > 0; --i) end += pick(bases);
            EXPECT_EQ(matcher.Matches(end), words.find(end) != std::string::npos)
                << "pattern '" << pattern << "' end " << end;
        }
    }
    // The shipped 3'-end pattern, for every end of three letters.
    const std::string shipped = "wss ssa swa sws";
    const std::string words = ExpandPatternList(shipped);
    const EndPatternMatcher matcher(shipped);
    // All 5 x 5 x 5 = 125 ends over acgtn are tried.
    for (char a : bases)
        for (char b : bases)
            for (char c : bases) {
                const std::string end{a, b, c};
                EXPECT_EQ(matcher.Matches(end), words.find(end) != std::string::npos) << end;
            }
}

TEST(CountPrimerSites, BothStrandsStoppingAtTwo) {
    const std::string primer = "ggatccgtacgttagcacgt";
    std::string s = RandomDna(2000, 3);
    // The same five numbers are passed in every call, so only the sequence and primer change
    // between checks; 2000 random letters hold no copy of this 20-letter primer.
    EXPECT_EQ(CountPrimerSites(s, primer, 7, 15, 17, 2, 75), 0);
    s.replace(100, 20, primer);
    EXPECT_EQ(CountPrimerSites(s, primer, 7, 15, 17, 2, 75), 1);
    // A reverse-complement copy is found on the other strand and raises the count to 2.
    s.replace(900, 20, core::TransformSequence(primer, core::kReverseComplement));
    EXPECT_EQ(CountPrimerSites(s, primer, 7, 15, 17, 2, 75), 2);
    s.replace(1500, 20, primer);
    // A third copy still reads 2, because counting stops once two sites are found.
    EXPECT_EQ(CountPrimerSites(s, primer, 7, 15, 17, 2, 75), 2);
    EXPECT_EQ(CountPrimerSites(s, "acgtacg", 7, 15, 17, 2, 75), 0);  // fewer than 10 letters
    // Seed words have at least four letters.
    const std::string mutated = primer.substr(0, 3) + "t" + primer.substr(4);
    for (int k : {0, 1, 3})
        EXPECT_EQ(CountPrimerSites(s, mutated, k, 15, 17, 2, 75),
                  CountPrimerSites(s, mutated, 4, 15, 17, 2, 75));
}

// The defaults left here are the ones FiltersAndOutput checks: 21 to 23 letters, CG 45 to 60, and
// the wss ssa swa sws 3' end.
PrimerSideSettings Settings(const std::string& sequence) {
    PrimerSideSettings s;
    s.sequence = sequence;
    s.copyTest = 0;
    return s;
}

TEST(SearchCandidates, RegionOfExactlyMinLengthAndShortRegions) {
    const std::string sequence = RandomDna(400, 5);
    PrimerSideSettings s = Settings(sequence);
    // A 20-letter region is shorter than the 21-letter minimum, so no candidate fits in it.
    EXPECT_TRUE(SearchCandidates(s, sequence.substr(0, 20), false, {}).empty());
    // Steps of 21 give disjoint 21-letter windows, and each can hold at most one candidate: the
    // window itself.
    for (int start = 0; start < 300; start += 21) {
        PrimerSideSettings t = Settings(sequence);
        EXPECT_LE(SearchCandidates(t, std::string_view(sequence).substr(static_cast<std::size_t>(start), 21),
                                   false, {})
                      .size(),
                  1u);
    }
}

TEST(SearchCandidates, FiltersAndOutput) {
    const std::string sequence = RandomDna(3000, 7);
    PrimerSideSettings s = Settings(sequence);
    const auto found = SearchCandidates(s, sequence, false, {});
    ASSERT_FALSE(found.empty());
    // No more than 100 candidates come back.
    EXPECT_LE(found.size(), 100u);
    const std::string words = ExpandPatternList("wss ssa swa sws");
    int previous = 0;
    for (const auto& c : found) {
        EXPECT_GE(c.text.size(), 21u);
        EXPECT_LE(c.text.size(), 23u);
        EXPECT_NE(words.find(c.text.substr(c.text.size() - 3)), std::string::npos) << c.text;
        EXPECT_GE(c.cg, 45);
        EXPECT_LE(c.cg, 60);
        // Positions are 1-based, so they equal find()'s 0-based offset plus one.
        EXPECT_EQ(sequence.find(c.text) + 1, static_cast<std::size_t>(c.position));  // first occurrence
        EXPECT_EQ(c.strand, 1);
        // Frame maps the 1-based position into 1..3: position 1 gives (1+2)%3+1 = 1, position 2
        // gives 2 and position 4 gives 2.
        EXPECT_EQ(c.frame, (c.position + 2) % 3 + 1);
        // With the text mapped to purine and pyrimidine letters, no candidate may hold a run of
        // nine pyrimidines.
        EXPECT_EQ(core::ToPurinePyrimidine(c.text).find("yyyyyyyyy"), std::string::npos);
        EXPECT_GT(c.position, previous);  // thinned: no two overlap
        // The next start must exceed this one plus 20, so it begins at least 21 letters on, past
        // the end of a 21-letter candidate.
        previous = c.position + 20;
    }
    // Reverse-complemented region: reverse primers, positions of their complement.
    PrimerSideSettings r = Settings(sequence);
    // The region is sequence letters 1001 to 1400, reverse-complemented; the true flag below marks
    // it as reversed.
    const std::string region = core::TransformSequence(sequence.substr(1000, 400), core::kReverseComplement);
    for (const auto& c : SearchCandidates(r, region, true, {})) {
        EXPECT_EQ(c.strand, 0);
        // Position is 1-based in the forward sequence, so the forward letters there read as the
        // reverse complement of the primer text.
        EXPECT_EQ(sequence.substr(static_cast<std::size_t>(c.position) - 1, c.text.size()),
                  core::TransformSequence(c.text, core::kReverseComplement));
    }
}

TEST(SearchCandidates, TailsAndAdditions) {
    const std::string sequence = RandomDna(2000, 9);
    PrimerSideSettings lux = Settings(sequence);
    lux.lux = 1;
    lux.pattern3 = "tns nts";
    for (const auto& c : SearchCandidates(lux, sequence, false, {})) {
        // The tail is the reverse complement of the primer's own 3' end, 5 to 8 letters.
        bool folds = false;
        // The loop stops at the first tail length k that folds back onto the 3' end.
        for (std::size_t k = 5; k <= 8 && !folds; ++k)
            folds = c.text.substr(0, k) ==
                    core::TransformSequence(c.text.substr(c.text.size() - k), core::kReverseComplement);
        EXPECT_TRUE(folds) << c.text;
    }
    PrimerSideSettings beacon = Settings(sequence);
    // The two additions are reverse complements of each other, so the ends of each candidate can
    // pair.
    beacon.add5 = "cgcctg";
    beacon.add3 = "caggcg";
    const auto found = SearchCandidates(beacon, sequence, false, {});
    ASSERT_FALSE(found.empty());
    for (const auto& c : found) {
        // Each addition appears unchanged at its own end of the reported text.
        EXPECT_EQ(c.text.substr(0, 6), "cgcctg");
        EXPECT_EQ(c.text.substr(c.text.size() - 6), "caggcg");
    }
    PrimerSideSettings taqman = Settings(sequence);
    // h is a, c or t, so neither of the first two letters may be g.
    taqman.pattern5 = "hhn";
    for (const auto& c : SearchCandidates(taqman, sequence, false, {})) {
        EXPECT_NE(c.text[0], 'g') << c.text;
        EXPECT_NE(c.text[1], 'g') << c.text;
    }
}

TEST(FindStemLoops, FindsAPlantedHairpin) {
    const std::string stem = "gcatcgctag";
    // The hairpin is a 10-letter stem, a seven-t loop and the stem's reverse complement: 27
    // letters.
    const std::string hairpin = stem + "ttttttt" + core::TransformSequence(stem, core::kReverseComplement);
    const std::string text = RandomDna(40, 11) + hairpin + RandomDna(40, 12);
    const auto loops = FindStemLoops(text, 5, 7, 40, 80);
    // The stem may reach a letter into the random flanks or bridge a mismatch there.
    const int partner = 41 + static_cast<int>(hairpin.size()) - 1;
    EXPECT_TRUE(std::any_of(loops.begin(), loops.end(), [&](const StemLoop& l) {
        // Both stem ends may be off by up to two letters, and the stem must be at least seven
        // long.
        return std::abs(l.start - 41) <= 2 && std::abs(l.partner - partner) <= 2 && l.length >= 7;
    }));
}

}  // namespace
}  // namespace amplora::design

namespace amplora::design {
namespace {

TEST(CountPrimerSites, IndexGivesTheSameCount) {
    std::mt19937 rng(13);
    int found = 0;
    for (int round = 0; round < 200; ++round) {
        // Sequences have 500 to 5499 letters and primers 12 to 31.
        std::string s = RandomDna(500 + rng() % 5000, static_cast<unsigned>(round));
        const std::string primer = RandomDna(12 + rng() % 20, static_cast<unsigned>(round + 1000));
        for (int k = 0; k < static_cast<int>(rng() % 4); ++k) {
            std::string copy = rng() % 2 ? primer : core::TransformSequence(primer, core::kReverseComplement);
            // Half the copies get one letter changed, which may leave a close but inexact site.
            if (rng() % 2) copy[rng() % copy.size()] = "acgt"[rng() % 4];
            // The offset is below size minus copy length, so each copy lies wholly inside s.
            s.replace(rng() % (s.size() - copy.size()), copy.size(), copy);
        }
        // Key lengths from 1 to 12 are tried.
        const insilico::SequenceIndex index(s, 1 + static_cast<int>(rng() % 12));
        const int plain = CountPrimerSites(s, primer, 7, 15, 17, 2, 75);
        EXPECT_EQ(CountPrimerSites(s, primer, 7, 15, 17, 2, 75, &index), plain) << round;
        found += plain > 0;
    }
    // More than 50 of the 200 rounds find a site, so the comparison is not only between zero
    // counts.
    EXPECT_GT(found, 50);
}

// Patterns far too long to expand (4^23 and 2 x 4^11 words) cost no more than short ones.
TEST(SearchCandidates, LongEndPatterns) {
    const std::string sequence = RandomDna(3000, 9);
    const std::string n22(22, 'n'), n11(11, 'n');
    // The first pattern accepts any end letter a or t; the second accepts ends a or t, each after
    // 11 free letters and one more.
    for (const std::string& pattern3 : {n22 + "nw", n11 + "a " + n11 + "t"}) {
        PrimerSideSettings s = Settings(sequence);
        // Wide length, CG and Tm limits, with the quality filters turned off, leave the end
        // patterns as the main constraint.
        s.minLength = 30, s.maxLength = 32;
        s.minCg = 0, s.maxCg = 100, s.lowComplexity = 0, s.quality = 0;
        s.minTm10 = 10, s.maxTm10 = 80, s.overlapping = 1;
        s.pattern3 = pattern3;
        // This 23-letter 5' pattern ends in c, so letter index 22 of each candidate must be c.
        s.pattern5 = n22 + "c";
        const auto found = SearchCandidates(s, sequence, false, {});
        EXPECT_FALSE(found.empty()) << pattern3;
        for (const auto& c : found) {
            EXPECT_TRUE(c.text.back() == 'a' || c.text.back() == 't') << c.text;
            EXPECT_EQ(c.text[22], 'c') << c.text;
        }
    }
}

}  // namespace
}  // namespace amplora::design
