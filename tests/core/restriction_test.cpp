/*
 * Checks the enzyme table and the restriction digest. Find picks a table row by name, and CutsOf
 * wraps that row in a one-site Digest and returns its cuts. The tests pin stored rows and the
 * rules between a row's fields, then site expansion and the cut positions for sample sequences. A
 * seeded random cross-check compares the digest with a brute scan of expanded sites on both
 * strands. A last test compares every row listed in a golden file against a stored plasmid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "core/restriction.hpp"
#include "core/sequence_ops.hpp"

namespace amplora::core {
namespace {

// occurrence counts down across rows with the same name, so 2 reaches the second AjiI row. A name
// that is not found throws runtime_error.
const Enzyme& Find(std::string_view name, int occurrence = 1) {
    for (const Enzyme& e : EnzymeTable())
        if (e.name == name && --occurrence == 0) return e;
    throw std::runtime_error("no enzyme " + std::string(name));
}

std::vector<std::int64_t> CutsOf(const Enzyme& e, std::string_view sequence) {
    // Run returns one cut list per site, in the order the sites were given, so [0] is the only
    // one.
    return Digest({DigestSiteOf(e)}).Run(sequence)[0];
}

TEST(EnzymeTable, KeepsTheTellingRows) {
    struct Row {
        std::string_view name, site;
        int length, code;
    };
    const Row rows[] = {
        {"AarI", "cacctgc", 7, 211}, {"AatII", "gacgtc", 6, 105},
        {"AccI", "gtmkac", 6, 202},  {"AfeI", "agcgct", 6, 303},
        {"AcuI", "ctgaag", 6, 122},  {"AlfI", "gcannnnnntgc", 6, -510},
        {"MboI", "gatc", 4, 200},    {"BssKI", "ccngg", 5, 100},
        {"N.AlwI", "ggatc", 5, 409}, {"PI-SceI", "atctatgtcgggtgcggagaaagaggtaatgaaatggca", 39, 115}};
    for (const Row& r : rows) {
        const Enzyme& e = Find(r.name);
        EXPECT_EQ(e.site, r.site) << r.name;
        EXPECT_EQ(e.recognitionLength, r.length) << r.name;
        EXPECT_EQ(e.cutCode, r.code) << r.name;
    }
    const auto table = EnzymeTable();
    EXPECT_EQ(table.front().name, "AarI");
    // Rows 9 and 10 both carry the name AjiI.
    EXPECT_EQ(table[9].name, "AjiI");
    EXPECT_EQ(table[10].name, "AjiI");
    EXPECT_EQ(table.back().name, "PI-SceI");
    // The names that occur twice carry sites of their own.
    EXPECT_NE(Find("AjiI", 1).site, Find("AjiI", 2).site);
    EXPECT_NE(Find("Eco0109I", 1).site, Find("Eco0109I", 2).site);
}

// For every row with a site, the site uses only lower-case IUPAC letters, and a negative cutCode
// marks end type 5 (cuts on both sides). topCut comes from the last two digits: AatII 105 gives 5,
// and AlfI -510 gives -(510 % 100) = -10.
TEST(EnzymeTable, RowsAreConsistent) {
    int bothSides = 0;
    for (const Enzyme& e : EnzymeTable()) {
        // Rows without a site are not checked.
        if (e.site.empty()) continue;
        EXPECT_TRUE(std::all_of(e.site.begin(), e.site.end(), [](char c) {
            return std::string_view("acgtrymkswbdhvn").find(c) != std::string_view::npos;
        })) << e.name;
        const int type = EndType(e.cutCode);
        EXPECT_TRUE(type >= 1 && type <= 5) << e.name;
        EXPECT_EQ(e.cutCode < 0, type == 5) << e.name;
        EXPECT_EQ(type == 5, e.secondTopCut != kNoCut) << e.name;
        if (type == 5) {
            ++bothSides;
            EXPECT_EQ(e.topCut, -(std::abs(e.cutCode) % 100)) << e.name;
        } else {
            EXPECT_EQ(e.topCut, e.cutCode % 100) << e.name;
        }
        // recognitionLength may be shorter than the site: AlfI stores 12 letters but 6.
        EXPECT_LE(e.recognitionLength, e.site.size()) << e.name;
    }
    // Exactly 12 rows cut on both sides.
    EXPECT_EQ(bothSides, 12);
}

TEST(ExpandSite, ExpandsEveryDegenerateLetterAlone) {
    struct Case {
        std::string_view site;
        std::vector<std::string> sites;
    };
    const Case cases[] = {
        {"gatc", {"gatc"}},
        {"raatty", {"aaattt", "aaattc", "gaattt", "gaattc"}},
        // AccI cuts gtagac and gtctac as well as the two palindromes.
        {"gtmkac", {"gtatac", "gtagac", "gtctac", "gtcgac"}},
        {"ccngg", {"cccgg", "ccggg", "ccagg", "cctgg"}},
        {"cycgrg", {"ctcgag", "cccgag", "ctcggg", "cccggg"}},  // r first, then y
    };
    for (const Case& c : cases) {
        const SiteExpansion e = ExpandSite(c.site);
        EXPECT_TRUE(e.complete);
        EXPECT_EQ(e.sites, c.sites) << c.site;
    }
    // b, d, h and v each stand for three bases, so the result is 3^4 = 81 sites.
    EXPECT_EQ(ExpandSite("bdhv").sites.size(), 81u);
    // Thirty n letters would give 4^30 sites, so the expansion reports itself incomplete and
    // returns none.
    const SiteExpansion huge = ExpandSite(std::string(30, 'n'));
    EXPECT_FALSE(huge.complete);
    EXPECT_TRUE(huge.sites.empty());
}

// A cut is the 1-based position of the letter just after it: gatc starts at 3 and MboI cuts before
// it, giving 3. AatII's site starts at 10 and its cut lies 5 letters on, giving 15.
TEST(Digest, ReportsCutsAfterTheOffset) {
    EXPECT_EQ(CutsOf(Find("MboI"), "acgatcaa"), (std::vector<std::int64_t>{3}));
    const std::string aatII = std::string(9, 'a') + "gacgtc" + std::string(9, 'a');
    EXPECT_EQ(CutsOf(Find("AatII"), aatII), (std::vector<std::int64_t>{15}));
    // Two sites, overlapping ones included, come in ascending order.
    EXPECT_EQ(CutsOf(Find("MboI"), "ttgatcgatcaa"), (std::vector<std::int64_t>{3, 7}));
    // agct occurs at 1 and 5, and each cut is 2 letters in, giving 3 and 7.
    EXPECT_EQ(CutsOf(Find("AluI"), "agctagctt"), (std::vector<std::int64_t>{3, 7}));
}

TEST(Digest, FindsNonPalindromicSitesOnTheOtherStrand) {
    // BsaI GGTCTC(1/5): on the other strand (GAGACC) it cuts the given strand 5 letters before.
    const Enzyme& bsaI = Find("BsaI");
    const std::string a10(10, 'a');
    // ggtctc starts at 11, and the cut falls after the one letter past the site, so the next
    // letter is 18.
    EXPECT_EQ(CutsOf(bsaI, a10 + "ggtctc" + a10), (std::vector<std::int64_t>{18}));
    EXPECT_EQ(CutsOf(bsaI, a10 + "gagacc" + a10), (std::vector<std::int64_t>{6}));
    // A palindromic site is reported once.
    EXPECT_EQ(CutsOf(Find("EcoRI"), a10 + "gaattc" + a10), (std::vector<std::int64_t>{12}));
    // AlfI cuts on both sides of its site.
    EXPECT_EQ(CutsOf(Find("AlfI"), std::string(30, 'a') + "gcacccccctgc" + std::string(30, 'a')),
              (std::vector<std::int64_t>{21, 55}));
}

// AcuI's cut would lie 16 letters past a site that ends at 8, beyond the 12 letters, so it is
// dropped.
TEST(Digest, DropsCutsOutsideTheSequenceAndMatchesOnlyBases) {
    const Enzyme& acuI = Find("AcuI");  // CTGAAG(16/14)
    EXPECT_TRUE(CutsOf(acuI, "aactgaagaaaa").empty());
    EXPECT_TRUE(CutsOf(Find("MboI"), "gatcaa").empty());  // a cut before the first letter
    EXPECT_TRUE(CutsOf(Find("MboI"), "aagnatc").empty());
    EXPECT_TRUE(CutsOf(Find("BssKI"), "aaccnggaa").empty());  // n in the site matches bases only
    EXPECT_EQ(CutsOf(Find("BssKI"), "aaccagga"), (std::vector<std::int64_t>{3}));
    EXPECT_TRUE(CutsOf(Find("MboI"), "aaGATCaa").empty());  // upper case is some other character
    // A digest with no sites gives an empty result, not one empty list.
    EXPECT_TRUE(Digest({}).Run("acgt").empty());
}

// The digest must find exactly what a plain scan for every expanded site on both strands finds.
TEST(Digest, AgreesWithAPlainScanOfExpandedSites) {
    // A fixed seed makes every round repeat exactly.
    std::mt19937 rng(7);
    const std::string letters = "acgtrymkswbdhvn";
    for (int round = 0; round < 40; ++round) {
        std::vector<DigestSite> sites;
        for (int k = 0; k < 12; ++k) {
            // Sites are 2 to 12 letters long.
            const std::size_t length = 2 + rng() % 11;
            std::string site;
            for (std::size_t i = 0; i < length; ++i)
                site += letters[rng() % (i % 3 == 0 ? 4 : letters.size())];
            // Cut offsets range from -10 to 19.
            const auto top = static_cast<std::int16_t>(static_cast<int>(rng() % 30) - 10);
            const auto bottom = static_cast<std::int16_t>(static_cast<int>(rng() % 30) - 10);
            // The first site of each round is marked siteOnly, so its expected positions are the
            // site starts themselves, with no range check.
            sites.push_back({site, top, bottom, kNoCut, kNoCut, k == 0});
        }
        std::string sequence;
        // Odd rounds add n to the sequence and even rounds use only a, c, g and t, so both kinds
        // of sequence are covered.
        for (int i = 0; i < 3000; ++i) sequence += "acgtacgtacgtn"[rng() % (round % 2 ? 13 : 12)];
        const auto cuts = Digest(sites).Run(sequence);
        const auto n = static_cast<std::int64_t>(sequence.size());
        for (std::size_t k = 0; k < sites.size(); ++k) {
            const DigestSite& s = sites[k];
            std::vector<std::int64_t> expected;
            std::set<std::int64_t> forward;
            const auto scan = [&](const std::string& pattern, bool reverse) {
                for (const std::string& v : ExpandSite(pattern).sites)
                    for (auto at = sequence.find(v); at != std::string::npos; at = sequence.find(v, at + 1)) {
                        // q is the 1-based start of the match.
                        const auto q = static_cast<std::int64_t>(at) + 1;
                        // A stretch that reads as the site on both strands is one occurrence.
                        if (!reverse) forward.insert(q);
                        if (reverse && forward.count(q)) continue;
                        const std::int64_t x = s.siteOnly ? q
                                               : reverse
                                                   ? q + static_cast<std::int64_t>(v.size()) - s.bottomCut
                                                   : q + s.topCut;
                        // Cuts at position 1 or beyond the last letter are dropped, as the digest
                        // does.
                        if (s.siteOnly || (x > 1 && x <= n)) expected.push_back(x);
                    }
            };
            scan(s.site, false);
            const std::string other = ReverseComplementSite(s.site);
            // A palindromic site is scanned only once, since its reverse complement is the same
            // text.
            if (other != s.site) scan(other, true);
            // Sorting matches the ascending order the digest reports.
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(cuts[k], expected) << s.site;
        }
    }
}

// Cut positions of Biopython's Restriction analysis (linear) on a real plasmid, written by
// bench/restriction_bench.py golden: one line per table row that REBASE describes.
TEST(Digest, AgreesWithBiopythonOnAPlasmid) {
    // AMPLORA_TEST_DATA is a macro that names the folder holding the test data.
    const std::string folder = std::string(AMPLORA_TEST_DATA) + "/golden/cutter-plasmid/";
    std::ifstream fasta(folder + "input.fa");
    std::string sequence, line;
    // Lines starting with > are FASTA headers and are skipped.
    while (std::getline(fasta, line))
        if (!line.empty() && line[0] != '>') sequence += line;
    sequence = CleanDna(sequence);
    // The digest matches only lower-case letters, so the cleaned sequence is lowered first.
    for (char& c : sequence) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_GT(sequence.size(), 8000u);
    std::ifstream expected(folder + "biopython.tsv");
    int compared = 0, cutting = 0;
    while (std::getline(expected, line)) {
        std::istringstream fields(line);
        std::size_t row = 0;
        std::string name, positions;
        // The row number selects the table row. The name is only printed on a failure.
        fields >> row >> name;
        std::getline(fields >> std::ws, positions);
        std::vector<std::int64_t> want;
        std::istringstream list(positions);
        for (std::int64_t x; list >> x;) want.push_back(x);
        std::sort(want.begin(), want.end());
        const Enzyme& e = EnzymeTable()[row];
        EXPECT_EQ(CutsOf(e, sequence), want) << row << " " << e.name << " (" << name << ")";
        ++compared;
        cutting += !want.empty();
    }
    // The counts guard against a missing or truncated golden file passing with few comparisons.
    EXPECT_GT(compared, 340);
    EXPECT_GT(cutting, 150);
}

}  // namespace
}  // namespace amplora::core
