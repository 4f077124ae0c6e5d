/*
 * Checks FindSsrLoci against PlainFindSsrLoci, a direct transcription that recounts the window
 * with substring tests, over random mixes of repeats and noise. It then pins ClassifySsrLoci
 * motifs, the 24-letter minimum, the merging of close loci, and the behaviour on many loci and on
 * odd bytes.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/tables.hpp"
#include "repeats/ssr.hpp"

namespace amplora::repeats {
namespace {

// The search exactly as described: the window recounted by substring tests at every position.
std::vector<SsrLocus> PlainFindSsrLoci(const std::string& s) {
    std::vector<SsrLocus> loci;
    const long L = static_cast<long>(s.size());
    if (L < 23) return loci;
    const auto sub = [&](long from, long to) {  // 1-based, inclusive, cut at the end
        if (from > L) return std::string();
        return s.substr(static_cast<std::size_t>(from - 1),
                        static_cast<std::size_t>(std::min(to, L) - from + 1));
    };
    // An 18-letter window p..p+17 (1-based) opens a locus only when fewer than 8 entries of the
    // trinucleotide list occur in it.
    long p = 1;
    while (p <= L - 17) {
        std::string w = sub(p, p + 17);
        int c = 0;
        for (const auto& t : core::kTrinucleotideList) c += w.find(t.letters) != std::string::npos;
        if (c >= 8) {
            ++p;
            continue;
        }
        const int base = c;
        long x = 0;
        while (true) {
            // At the text's end the last step is undone. With 24 a's the scan reaches x=7, is set
            // back to x=6 and gives the locus 1..24; with 23 a's it ends at x=5 and gives none.
            if (p + 17 + x > L) {
                --x;
                w = sub(p, p + 17 + x);
                break;
            }
            // t is the three letters ending one past the window. A word not yet in the window
            // raises the count, and extension stops once the count exceeds its starting value by
            // 5.
            const std::string t = sub(p + 16 + x, p + 18 + x);
            if (w.find(t) == std::string::npos) ++c;
            if (c > base + 4) break;
            ++x;
            w = sub(p, p + 17 + x);
        }
        // Only an extension of more than 5 letters past the window, that is 24 letters or more,
        // makes a locus.
        if (x > 5) {
            const long e = p + 17 + x;
            // A locus that starts less than 22 letters after the previous one's end is merged into
            // it, and the merged length and text are recomputed.
            if (!loci.empty() && loci.back().end + 22 > p) {
                loci.back().end = static_cast<int>(e);
                loci.back().length = static_cast<int>(e - loci.back().start + 1);
                loci.back().text = sub(loci.back().start, e);
            } else {
                loci.push_back({w, {}, static_cast<int>(p), static_cast<int>(e), static_cast<int>(18 + x)});
            }
            // Scanning resumes just past the locus end.
            p = e;
        }
        ++p;
    }
    return loci;
}

std::string Repeat(const std::string& unit, int copies) {
    std::string s;
    for (int i = 0; i < copies; ++i) s += unit;
    return s;
}

TEST(FindSsrLoci, SameLociAsThePlainSearch) {
    std::mt19937 rng(3);
    const std::string units[] = {"a", "ca", "cag", "aaat", "gata", "ttc", "ag"};
    int loci = 0;
    for (int round = 0; round < 400; ++round) {
        std::string s;
        const int pieces = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < pieces; ++i) {
            if (rng() % 2) {
                s += Repeat(units[rng() % std::size(units)], 2 + static_cast<int>(rng() % 30));
            } else {
                const int n = static_cast<int>(rng() % 60);
                // Every fourth round also mixes n and r into the noise.
                for (int k = 0; k < n; ++k) s += "acgtnr"[rng() % (round % 4 == 0 ? 6 : 4)];
            }
            if (!s.empty() && rng() % 5 == 0) s[rng() % s.size()] = "acgtn"[rng() % 5];
        }
        const auto plain = PlainFindSsrLoci(s);
        const auto fast = FindSsrLoci(s);
        ASSERT_EQ(fast.size(), plain.size()) << s;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(fast[i].start, plain[i].start) << s;
            EXPECT_EQ(fast[i].end, plain[i].end) << s;
            EXPECT_EQ(fast[i].length, plain[i].length);
            EXPECT_EQ(fast[i].text, plain[i].text);
        }
        loci += static_cast<int>(plain.size());
    }
    // Over 200 loci in total keep the comparison from passing with nothing to compare.
    EXPECT_GT(loci, 200);
}

TEST(FindSsrLoci, ShortestLocusAndTypicalRepeats) {
    EXPECT_TRUE(FindSsrLoci(std::string(22, 'a')).empty());
    EXPECT_TRUE(FindSsrLoci(std::string(23, 'a')).empty());  // loci are 24 letters or longer
    EXPECT_EQ(FindSsrLoci(std::string(24, 'a')).size(), 1u);
    const std::string flank = "gatcgtagctagtcgatgcat";
    // With default options the CA repeat is reported under both of its rotations.
    const auto ca = ClassifySsrLoci(flank + Repeat("ca", 40) + flank, {});
    ASSERT_EQ(ca.size(), 1u);
    EXPECT_EQ(ca[0].motif, " (AC)n (CA)n");
    EXPECT_GE(ca[0].length, 80);
    // Two repeats closer than 22 letters make one locus.
    const auto merged = FindSsrLoci(flank + Repeat("ca", 15) + "gatcgatgcatgc" + Repeat("gata", 8) + flank);
    ASSERT_EQ(merged.size(), 1u);
    const auto apart = FindSsrLoci(flank + Repeat("ca", 15) + flank + flank + Repeat("gata", 8) + flank);
    EXPECT_EQ(apart.size(), 2u);
    // Thirty a's: no motif without the mono level, one piece with it.
    EXPECT_EQ(ClassifySsrLoci(flank + std::string(30, 'a') + flank, {})[0].motif, "");
    EXPECT_EQ(ClassifySsrLoci(flank + std::string(30, 'a') + flank, {true, true, true, true})[0].motif,
              " (A)n");
    // (aaat)n: one tetra piece, nothing else.
    const auto aaat = ClassifySsrLoci(flank + Repeat("aaat", 12) + flank, {true, true, true, true});
    ASSERT_EQ(aaat.size(), 1u);
    EXPECT_EQ(aaat[0].motif.find(")n"), aaat[0].motif.size() - 2);
    EXPECT_EQ(aaat[0].motif.size(), std::string(" (AAAT)n").size());
    // (cag)n: every rotation found, in table order.
    EXPECT_EQ(ClassifySsrLoci(flank + Repeat("cag", 15) + flank, {})[0].motif, " (AGC)n (CAG)n (GCA)n");
    // Seventeen letters, shorter than one window, give no locus at all.
    EXPECT_TRUE(ClassifySsrLoci(std::string(17, 'a'), {}).empty());
}

TEST(FindSsrLoci, ManyLociAndOddLetters) {
    std::mt19937 rng(9);
    std::string spacer(60, 'a');
    for (auto& c : spacer) c = "acgt"[rng() % 4];
    // The 60-letter spacer alone holds no locus, so each CA block counts once.
    ASSERT_TRUE(FindSsrLoci(spacer).empty());
    std::string s;
    for (int i = 0; i < 20000; ++i) s += Repeat("ca", 15) + spacer;
    EXPECT_EQ(FindSsrLoci(s).size(), 20000u);  // beyond any fixed list size
    // A run of n counts as low complexity and gives one locus.
    EXPECT_EQ(FindSsrLoci(std::string(1000, 'n')).size(), 1u);
    EXPECT_NO_THROW(FindSsrLoci(std::string("\0\xff\x80 ACGT", 9) + std::string(40, '\0')));
}

}  // namespace
}  // namespace amplora::repeats
