/*
 * Tests the LTR search in four parts. FindLtrCopies finds the ends of paired LTR copies followed
 * by a primer binding site, and LtrCopy cuts an LTR's text by its end. LocateLtrEnds places known
 * LTRs in a chromosome, and PairLtrEnds joins those ends into full elements or solo LTRs. Elements
 * are planted in seeded random DNA by Plant, so their ends sit at known positions. Positive ends
 * are 1-based positions on the first text and negative ones on the second. LocateLtrEnds is
 * compared against PlainLocate, a direct substring search.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/tables.hpp"
#include "repeats/ltr.hpp"
#include "support/test_support.hpp"

namespace amplora::repeats {
namespace {

using amplora::testing::RandomDna;
using amplora::testing::Rc;

// An LTR of n letters: random, ending in `end` (its last letters).
std::string Ltr(std::size_t n, unsigned seed, std::string_view end = "ca") {
    std::string ltr = RandomDna(n, seed);
    // Overwrites the last letters with end, so an LTR can be made to end in ca, ta or anything
    // else; n must be at least end.size().
    ltr.replace(n - end.size(), end.size(), end);
    return ltr;
}

struct Element {
    std::string sequence;
    std::int64_t firstEnd, secondEnd;  // 1-based last letters of the two LTRs
};

// flank + LTR + PBS + internal region + LTR + flank.
Element Plant(const std::string& ltr5, const std::string& ltr3, std::string_view pbs,
              std::size_t flank = 2000, std::size_t internal = 4000) {
    Element e;
    e.sequence = RandomDna(flank, 11) + ltr5 + std::string(pbs) + RandomDna(internal, 12);
    // firstEnd is taken before the internal region is appended: with the default flank of 2000 and
    // a 300-letter LTR it is 2300.
    e.firstEnd = static_cast<std::int64_t>(flank + ltr5.size());
    e.sequence += ltr3;
    e.secondEnd = static_cast<std::int64_t>(e.sequence.size());
    e.sequence += RandomDna(flank, 13);
    return e;
}

// Runs one search with a fresh workspace and checks that the returned count matches the number of
// ends collected.
std::vector<std::int64_t> Copies(const std::string& s, int len) {
    LtrWorkspace workspace;
    std::vector<std::int64_t> ends;
    const std::string r = Rc(s);
    const std::size_t found = FindLtrCopies(s, r, len, ends, workspace);
    EXPECT_EQ(found, ends.size());
    return ends;
}

const std::string_view kPbs = core::kPrimerBindingSiteList[5];

TEST(LtrCopies, BothIdenticalLtrsOnEitherStrand) {
    const std::string ltr = Ltr(300, 2);
    const Element e = Plant(ltr, ltr, kPbs);
    const std::string r = Rc(e.sequence);
    LtrWorkspace workspace;  // reused: the second search must not see the first one's marks
    std::vector<std::int64_t> ends;
    FindLtrCopies(e.sequence, r, 150, ends, workspace);
    ASSERT_EQ(ends, (std::vector<std::int64_t>{e.firstEnd, e.secondEnd}));
    // With a 300-letter LTR and length 150, each copy's text is the LTR's last 150 letters, which
    // is ltr.substr(150).
    for (const auto end : ends) EXPECT_EQ(LtrCopy(e.sequence, r, end, 150), ltr.substr(150));

    // The element on the reverse strand: found through the reverse complement, whose text the
    // copies are.
    ends.clear();
    // With the reverse complement passed first and the sequence second, the same positions come
    // back negated. LtrCopy reads a negative end from its second text, here the forward sequence.
    FindLtrCopies(r, e.sequence, 150, ends, workspace);
    ASSERT_EQ(ends, (std::vector<std::int64_t>{-e.firstEnd, -e.secondEnd}));
    for (const auto end : ends) EXPECT_EQ(LtrCopy(r, e.sequence, end, 150), ltr.substr(150));
}

TEST(LtrCopies, NearIdenticalCopiesAndLtrsEndingInTa) {
    const std::string ltr = Ltr(250, 3, "ggggggggta");
    std::string other = ltr;
    // Flips indices 10, 35, ..., 185 of the second LTR, giving eight point differences in 250
    // letters.
    for (std::size_t i = 10; i < 200; i += 25) other[i] = other[i] == 'a' ? 'c' : 'a';
    const Element e = Plant(ltr, other, kPbs);
    EXPECT_EQ(Copies(e.sequence, 100), (std::vector<std::int64_t>{e.firstEnd, e.secondEnd}));
}

TEST(LtrCopies, NothingWithoutSiteOrSecondCopy) {
    const std::string ltr = Ltr(300, 2);
    const Element e = Plant(ltr, ltr, kPbs);
    // In the last site case the text starts 140 letters before the 5' LTR ends, fewer than the
    // search length of 150, and no ends may be reported.
    struct Case {
        const char* what;
        std::string sequence;
    } cases[] = {
        {"PBS but no second copy", RandomDna(2000, 1) + ltr + std::string(kPbs) + RandomDna(6000, 4)},
        {"no PBS", RandomDna(2000, 1) + ltr + RandomDna(4012, 5) + ltr + RandomDna(2000, 6)},
        {"PBS not after ca or ta",
         Plant(Ltr(300, 2, "gggggggggg"), Ltr(300, 2, "gggggggggg"), kPbs).sequence},
        {"LTR with nnnn", Plant(Ltr(300, 2).replace(200, 4, "nnnn"), ltr, kPbs).sequence},
        {"two mismatches in the PBS", Plant(ltr, ltr, "tggtggcgtcgg").sequence},
        {"PBS within one LTR length of the start", e.sequence.substr(2000 + 300 - 140)},
        {"empty", ""},
        {"all n", std::string(5000, 'n')},
    };
    for (const auto& c : cases) EXPECT_TRUE(Copies(c.sequence, 150).empty()) << c.what;
    // One mismatch in the PBS is allowed (here at its 9th letter, after the seed word).
    EXPECT_EQ(Copies(Plant(ltr, ltr, "tggtggcggcgc").sequence, 150).size(), 2u);
    // Long runs of n before the element do not hide it.
    const std::string ns(50000, 'n');
    const auto ends = Copies(ns + e.sequence, 150);
    // Positions count over the whole text, so 50000 leading n shift both expected ends by 50000.
    EXPECT_EQ(ends, (std::vector<std::int64_t>{e.firstEnd + 50000, e.secondEnd + 50000}));
}

TEST(LtrCopies, ThousandIdenticalCopiesEndQuicklyWithinBounds) {
    const std::string ltr = Ltr(200, 7);
    std::string s;
    for (int i = 0; i < 1000; ++i)
        s += ltr + std::string(kPbs) + RandomDna(60, 100 + static_cast<unsigned>(i));
    // Each unit holds the 200-letter LTR, the site and 60 random letters; the check below takes
    // the period of a unit to be 272.
    const auto ends = Copies(s, 150);
    std::set<std::int64_t> distinct(ends.begin(), ends.end());
    // No end may be reported twice, even among a thousand identical copies.
    EXPECT_EQ(distinct.size(), ends.size());
    std::size_t forward = 0;
    for (const auto end : ends) {
        EXPECT_LE(std::abs(end), static_cast<std::int64_t>(s.size()));
        if (end < 0) continue;  // a PBS-like site of the reverse strand, repeated as often
        ++forward;
        EXPECT_EQ((end - 200) % 272, 0) << end;  // each at the end of an LTR
    }
    // Only a lower bound of two forward ends is checked, not one end per copy.
    EXPECT_GE(forward, 2u);
}

TEST(LtrCopies, CopyTextIsCutAtTheSequenceEdges) {
    const std::string s = "acgtacgtac", r = Rc(s);
    // End 4 with length 100 is cut at the sequence start to letters 1..4.
    EXPECT_EQ(LtrCopy(s, r, 4, 100), "acgt");
    // A negative end reads the second text: end -3 with length 2 gives letters 2..3 of r.
    EXPECT_EQ(LtrCopy(s, r, -3, 2), r.substr(1, 2));
    // An end past the 10-letter text keeps only letters 9..10 of the window 9..14.
    EXPECT_EQ(LtrCopy(s, r, 14, 6), "ac");
}

// The located ends exactly as described: repeated substring searches from position 1.
std::vector<LtrEnd> PlainLocate(const std::string& c, const std::vector<std::string>& ltrs) {
    std::vector<LtrEnd> ends;
    const auto length = static_cast<std::int64_t>(c.size());
    if (length < 100) return ends;
    std::vector<char> marks(c.size() + 1, 0);
    for (const std::string& t : ltrs) {
        const auto size = static_cast<std::int64_t>(t.size());
        // Each LTR is probed with up to 50 windows of 50 letters. Window k ends k-1 letters before
        // the LTR's last letter, so k=1 is its last 50 letters. A window that would start before
        // letter 1 ends the loop.
        for (std::int64_t k = 1; k <= 50; ++k) {
            const std::int64_t start = size - 50 - k + 2;
            if (start < 1) break;
            const std::string probe = t.substr(static_cast<std::size_t>(start - 1), 50);
            std::int64_t from = 1;
            while (true) {
                const std::size_t hit = c.find(probe, static_cast<std::size_t>(from - 1));
                if (hit == std::string::npos) break;
                const auto p = static_cast<std::int64_t>(hit) + 1;
                // A hit starting inside an already located copy is passed over, and the search
                // resumes 51 letters on.
                if (marks[static_cast<std::size_t>(p)]) {
                    from = p + 51;
                    continue;
                }
                // The LTR end is the probe's last letter in c plus the k-1 letters by which the
                // probe stops short. For a 300-letter LTR with k=3, the probe is letters 249..298,
                // and a hit at p=1001 gives e = 1001+50+3-2 = 1052.
                const std::int64_t e = p + 50 + k - 2;
                // The end is marked 5' only if the first gg found from letter e starts one to four
                // letters after e.
                const std::size_t gg = c.find("gg", static_cast<std::size_t>(e - 1));
                const bool flag = gg != std::string::npos && static_cast<std::int64_t>(gg) + 1 >= e + 1 &&
                                  static_cast<std::int64_t>(gg) + 1 <= e + 4;
                ends.push_back({e, flag});
                // Marks the whole copy, e-size+1..e clipped to 1..length, so later probes of any
                // LTR skip it.
                for (std::int64_t m = std::max<std::int64_t>(1, e - size + 1); m <= std::min(e, length); ++m)
                    marks[static_cast<std::size_t>(m)] = 1;
                from = e + 1;
            }
        }
    }
    // Ends are found LTR by LTR, so a stable sort by position gives the order that is compared.
    std::stable_sort(ends.begin(), ends.end(),
                     [](const LtrEnd& a, const LtrEnd& b) { return a.end < b.end; });
    return ends;
}

TEST(LtrEnds, SameAsPlainSearchOnRandomChromosomes) {
    std::mt19937 rng(5);
    for (int round = 0; round < 30; ++round) {
        std::vector<std::string> ltrs;
        // Three LTRs of 30 to 329 letters each.
        for (int i = 0; i < 3; ++i) ltrs.push_back(RandomDna(30 + rng() % 300, rng()));
        ltrs.push_back(ltrs[0].substr(10));  // probes shared between two LTRs
        std::string c = RandomDna(200 + rng() % 3000, rng());
        for (int i = 0; i < 8; ++i) {
            std::string piece = ltrs[rng() % ltrs.size()];
            if (rng() % 3 == 0) piece = piece.substr(rng() % piece.size());  // a partial copy
            // A trailing tgg puts a gg two letters after the copy's end, which makes that end a 5'
            // end.
            if (rng() % 2) piece += "tgg";
            const std::size_t at = rng() % c.size();
            c.insert(at, piece);
        }
        std::vector<std::string_view> views(ltrs.begin(), ltrs.end());
        std::vector<std::uint8_t> marks;
        const auto ends = LocateLtrEnds(c, views, marks);
        const auto plain = PlainLocate(c, ltrs);
        ASSERT_EQ(ends.size(), plain.size()) << round;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            EXPECT_EQ(ends[i].end, plain[i].end) << round;
            EXPECT_EQ(ends[i].fivePrime, plain[i].fivePrime) << round;
        }
    }
    std::vector<std::uint8_t> marks;
    const std::string_view ltr = "acgtacgtacgtacgtacgtacgtacgtacgtacgtacgtacgtacgtacgtacgt";
    EXPECT_TRUE(LocateLtrEnds(ltr, std::vector<std::string_view>{ltr}, marks).empty());  // under 100
}

TEST(LtrEnds, FivePrimeEndAndAnEnd6000Downstream) {
    const std::string ltr = Ltr(300, 21, "acca");
    const std::string c = RandomDna(1000, 22) + ltr + "tggtatccgagc" + RandomDna(5700 - 12, 23) + ltr +
                          "aaaa" + RandomDna(1000, 24);
    std::vector<std::uint8_t> marks;
    const std::vector<std::string_view> ltrs{ltr};
    const auto ends = LocateLtrEnds(c, ltrs, marks);
    ASSERT_EQ(ends.size(), 2u);
    // The first LTR fills letters 1001..1300; the tggt after it puts a gg at 1302, so this end is
    // 5'.
    EXPECT_EQ(ends[0].end, 1300);
    EXPECT_TRUE(ends[0].fivePrime);
    EXPECT_EQ(ends[1].end, 7300);
    // The second LTR ends at 1000+300+12+5688+300 = 7300 and is followed by aaaa, so there is no
    // gg near it.
    EXPECT_FALSE(ends[1].fivePrime);
    const auto pieces = PairLtrEnds(ends, static_cast<std::int64_t>(c.size()), 300);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(pieces[0].fullSize);
    // A full-size piece runs from one LTR length before the 5' end, 1300-300 = 1000, to the paired
    // end.
    EXPECT_EQ(pieces[0].start, 1000);
    EXPECT_EQ(pieces[0].end, 7300);
    EXPECT_FALSE(pieces[1].fullSize);  // the second end is also a solo LTR
    EXPECT_EQ(pieces[1].start, 7000);
    EXPECT_EQ(pieces[1].end, 7300);
}

TEST(LtrEnds, PairingRules) {
    struct Case {
        std::vector<LtrEnd> ends;
        std::vector<bool> fullSize;
    } cases[] = {
        {{{100, true}, {10099, false}}, {true, false}},
        {{{100, true}, {10100, false}}, {false, false}},  // 10,000 apart: too far
        {{{100, true}, {200, true}}, {false, false}},     // two 5' ends
        {{{100, false}, {200, false}}, {false, false}},
        {{{100, true}}, {false}},
    };
    for (const auto& c : cases) {
        // A pair needs a 5' end and a later end not marked 5', less than 10,000 letters apart: 100
        // and 10099 join, but 100 and 10100 do not. Every end still yields one piece.
        const auto pieces = PairLtrEnds(c.ends, 20000, 150);
        ASSERT_EQ(pieces.size(), c.fullSize.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i].fullSize, c.fullSize[i]) << i;
    }
    // A solo piece reaching past an edge is clipped: end 50 with an LTR length of 150 in a
    // 40-letter sequence gives 1..40.
    const auto cut = PairLtrEnds(std::vector<LtrEnd>{{50, false}}, 40, 150);
    EXPECT_EQ(cut[0].start, 1);
    EXPECT_EQ(cut[0].end, 40);
}

}  // namespace
}  // namespace amplora::repeats
