#include <gtest/gtest.h>

#include <random>

#include "core/sequence_ops.hpp"
#include "insilico/primer_sites.hpp"
#include "insilico/sequence_index.hpp"
#include "insilico/standard_primers.hpp"

namespace amplora::insilico {
namespace {

std::string Random(std::mt19937& rng, std::size_t n, std::string_view letters = "acgt") {
    std::string s(n, 'a');
    for (auto& c : s) c = letters[rng() % letters.size()];
    return s;
}

std::string Rc(std::string_view s) {
    return core::TransformSequence(s, core::kReverseComplement);
}

const std::string kPrimer = "ggatccgtacgttagcacgt";

TEST(FindPrimerSites, ExactSitesOnBothStrands) {
    std::mt19937 rng(5);
    std::string s = Random(rng, 1000, "ac");  // no g or t: nothing but the planted sites matches
    s.replace(100, 20, kPrimer);
    s.replace(400, 20, Rc(kPrimer));
    const auto sites = FindPrimerSites(s, kPrimer, {});
    ASSERT_EQ(sites.size(), 2u);
    EXPECT_EQ(sites[0].position, 101);
    EXPECT_EQ(sites[0].strand, 1);
    EXPECT_EQ(sites[0].similarity, 100);
    EXPECT_EQ(sites[1].position, 401);
    EXPECT_EQ(sites[1].strand, 2);
    EXPECT_EQ(sites[1].primerPart, Rc(kPrimer));
}

TEST(FindPrimerSites, MismatchesAndThresholds) {
    std::mt19937 rng(6);
    const std::string background = Random(rng, 300, "ac");
    const auto plant = [&](std::string site) {
        std::string s = background;
        s.replace(100, site.size(), site);
        return s;
    };
    SiteSearchParameters params;  // K 7, E 15, M 17, X 2, 0.75
    // One mismatch in the 5'-terminal three letters: 17 of the 17 counted letters over 20.
    std::string fivePrime = kPrimer;
    fivePrime[1] = 'a';
    auto sites = FindPrimerSites(plant(fivePrime), kPrimer, params);
    ASSERT_EQ(sites.size(), 1u);
    EXPECT_EQ(sites[0].similarity, 85);
    // A mismatch within the 3'-terminal E letters with no mismatch allowed.
    std::string threePrime = kPrimer;
    threePrime[12] = threePrime[12] == 'a' ? 'c' : 'a';
    params.X = 0;
    EXPECT_TRUE(FindPrimerSites(plant(threePrime), kPrimer, params).empty());
    params.X = 2;
    EXPECT_EQ(FindPrimerSites(plant(threePrime), kPrimer, params).size(), 1u);

    // A 30-mer with one mismatch never passes 75 % with M = 17 (at most 17 / 30); exact it does.
    const std::string long30 = kPrimer + "acgtagctag";
    std::string mis30 = long30;
    mis30[0] = 'c';
    EXPECT_TRUE(FindPrimerSites(plant(mis30), long30, {}).empty());
    EXPECT_EQ(FindPrimerSites(plant(long30), long30, {}).size(), 1u);

    // A 12-mer is searched with K 6, E 10, M 12: one 5' mismatch leaves 11 of 12.
    const std::string short12 = "gtacgttagcac";
    std::string mis12 = short12;
    mis12[0] = 'a';
    sites = FindPrimerSites(plant(mis12), short12, {});
    ASSERT_EQ(sites.size(), 1u);
    EXPECT_EQ(sites[0].similarity, 92);
    EXPECT_TRUE(FindPrimerSites(plant(short12), "gtacgttag", {}).empty());  // fewer than 10 letters
}

TEST(FindPrimerSites, OverhangsAtTheSequenceEnds) {
    // The primer's 5' end hangs over the sequence start: a site at 1 of the remaining length.
    const std::string direct = kPrimer.substr(2) + std::string(60, 'c');
    auto sites = FindPrimerSites(direct, kPrimer, {});
    ASSERT_EQ(sites.size(), 1u);
    EXPECT_EQ(sites[0].position, 1);
    EXPECT_EQ(sites[0].length, 18);
    EXPECT_EQ(sites[0].primerPart, kPrimer.substr(2));
    // On the other strand the same overhang puts the 3' end before the start: no site.
    const std::string complementary = Rc(kPrimer).substr(2) + std::string(60, 'c');
    EXPECT_TRUE(FindPrimerSites(complementary, kPrimer, {}).empty());
    // The 5' end of the complementary site hangs over the sequence end.
    const std::string atEnd = std::string(60, 'c') + Rc(kPrimer).substr(0, 18);
    sites = FindPrimerSites(atEnd, kPrimer, {});
    ASSERT_EQ(sites.size(), 1u);
    EXPECT_EQ(sites[0].strand, 2);
    EXPECT_EQ(sites[0].position, 61);
    EXPECT_EQ(sites[0].length, 18);
}

TEST(FindPrimerSites, AtMostOneHundredSites) {
    std::string s;
    for (int i = 0; i < 150; ++i) s += kPrimer + "cccc";
    const auto sites = FindPrimerSites(s, kPrimer, {});
    EXPECT_EQ(sites.size(), 100u);
    EXPECT_EQ(sites.back().position, 99 * 24 + 1);
}

// The index must give every site, in the same order, as the plain substring scan.
TEST(FindPrimerSites, IndexGivesTheSameSitesAsThePlainScan) {
    std::mt19937 rng(11);
    int compared = 0, withSites = 0;
    for (int round = 0; round < 300; ++round) {
        const std::size_t length = 200 + rng() % 3000;
        std::string s = Random(rng, length, round % 3 == 0 ? "acgtn" : "acgt");
        const std::string primer = Random(rng, 10 + rng() % 25);
        // Plant mutated copies on both strands, some hanging over the ends.
        for (int k = 0; k < 1 + static_cast<int>(rng() % 150); ++k) {
            std::string copy = rng() % 2 ? primer : Rc(primer);
            for (int m = 0; m < static_cast<int>(rng() % 4); ++m)
                copy[rng() % copy.size()] = "acgt"[rng() % 4];
            const auto at = static_cast<std::ptrdiff_t>(rng() % (length + 10)) - 5;
            for (std::size_t i = 0; i < copy.size(); ++i) {
                const auto p = at + static_cast<std::ptrdiff_t>(i);
                if (p >= 0 && p < static_cast<std::ptrdiff_t>(length))
                    s[static_cast<std::size_t>(p)] = copy[i];
            }
        }
        SiteSearchParameters params;
        params.K = static_cast<int>(rng() % 12);
        params.E = static_cast<int>(rng() % 20);
        params.M = 5 + static_cast<int>(rng() % 25);
        params.X = static_cast<int>(rng() % 4);
        params.threshold = 0.55 + (rng() % 45) / 100.0;
        // Any key length: words shorter than it are searched in the text itself.
        const SequenceIndex index(s, 1 + static_cast<int>(rng() % 12));
        const auto plain = FindPrimerSites(s, primer, params);
        const auto fast = FindPrimerSites(s, primer, params, &index);
        ASSERT_EQ(plain.size(), fast.size()) << "round " << round;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(plain[i].position, fast[i].position);
            EXPECT_EQ(plain[i].strand, fast[i].strand);
            EXPECT_EQ(plain[i].length, fast[i].length);
            EXPECT_EQ(plain[i].similarity, fast[i].similarity);
            EXPECT_EQ(plain[i].primerPart, fast[i].primerPart);
            EXPECT_EQ(plain[i].targetPart, fast[i].targetPart);
        }
        ++compared;
        withSites += !plain.empty();
    }
    EXPECT_EQ(compared, 300);
    EXPECT_GT(withSites, 100);
}

TEST(StandardPrimerList, OrderAndTellingRows) {
    const auto& list = StandardPrimers();
    ASSERT_EQ(list.size(), 52u);
    EXPECT_EQ(list[0].name, "UP_(M13-20)");
    EXPECT_EQ(list[0].sequence, "cgacgttgtaaaacgacggccagt");
    EXPECT_EQ(list[9].sequence, "taatacgactcactataggg");
    EXPECT_EQ(list[8].sequence, "aattaaccctcactaaaggg");
    EXPECT_EQ(list[14].sequence, "tcatcggaagagagtag");
    EXPECT_EQ(list[46].name, "pGEM-T_SP6");
    EXPECT_EQ(list[46].sequence.size(), 54u);
    EXPECT_EQ(list.back().name, "3'RACE_Inner");
    for (const auto& p : list) {
        EXPECT_GE(p.sequence.size(), 15u) << p.name;
        EXPECT_LE(p.sequence.size(), 54u) << p.name;
        EXPECT_EQ(core::CleanDna(p.sequence), p.sequence) << p.name;
    }
    const std::string text = StandardPrimerList();
    EXPECT_TRUE(text.starts_with(">UP_(M13-20)\r\ncgacgttg"));
    EXPECT_TRUE(text.ends_with("cgcggatccgaattaatacgactcactatagg"));
}

}  // namespace
}  // namespace amplora::insilico
