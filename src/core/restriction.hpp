#pragma once
// Restriction enzymes: the built-in table, the expansion of degenerate sites into concrete ones,
// and the digest of a sequence by many enzymes at once in a single pass.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace amplora::core {

inline constexpr std::int16_t kNoCut = -32768;

// One enzyme. Cuts are counted in letters of the site's own strand from the first letter of the
// site to the cut (negative: before the site); the bottom cut is the cut of the complementary
// strand measured the same way. Nicking enzymes hold their one nick in both.
struct Enzyme {
    std::string_view name;
    std::string_view site;  // lower-case IUPAC, 5'->3'; empty for an enzyme without known site
    std::uint8_t recognitionLength;
    // End type (first digit: 1 5' overhang, 2 3' overhang, 3 blunt, 4 nicking, 5 both sides
    // outside the site, negative) and cut offset (last two digits).
    std::int16_t cutCode;
    std::int16_t topCut;
    std::int16_t bottomCut;
    std::int16_t secondTopCut = kNoCut;  // enzymes cutting on both sides of their site
    std::int16_t secondBottomCut = kNoCut;
};

inline constexpr std::size_t kEnzymeCount = 374;

// The built-in table, in its original order (REBASE data; see tools/make_enzyme_table.py).
std::span<const Enzyme, kEnzymeCount> EnzymeTable();

// End type of a cut code: 1..5.
int EndType(std::int16_t cutCode);

// The concrete sites (a c g t only) a degenerate site stands for: each degenerate letter is
// expanded alone, one occurrence per pass, in the letter order r y w s m k v h d b n (x and i, an
// unknown position and inosine, as n); other characters stay. Stops growing at `limit` variants
// (a site of many n stands for more sites than anyone can list); `complete` says whether it did.
struct SiteExpansion {
    std::vector<std::string> sites;
    bool complete = true;
};
SiteExpansion ExpandSite(std::string_view site, std::size_t limit = 1 << 20);

// The site read on the other strand (IUPAC complement, reversed).
std::string ReverseComplementSite(std::string_view site);
bool IsPalindromicSite(std::string_view site);

// What a digest searches: a site and where it cuts. `siteOnly` reports where an occurrence
// starts on the given strand instead of cuts (a typed site without an enzyme).
struct DigestSite {
    std::string site;
    std::int16_t topCut = 0;
    std::int16_t bottomCut = 0;
    std::int16_t secondTopCut = kNoCut;
    std::int16_t secondBottomCut = kNoCut;
    bool siteOnly = false;
};
DigestSite DigestSiteOf(const Enzyme& enzyme);

// Every occurrence of many sites found in one pass over a sequence, through a table of the
// 6-letter words each site may start with. Sites are searched on both strands (palindromic ones
// once; a stretch that reads as a degenerate site on both strands counts once, on the given
// strand); only a c g t in the sequence match.
class Digest {
  public:
    explicit Digest(const std::vector<DigestSite>& sites);

    // Cut positions per site, ascending: the 1-based first base after each cut on the given
    // strand, for an occurrence on the other strand the cut of the given strand there. Cuts
    // outside the sequence (at or before its first base, past its last) are dropped, as a linear
    // molecule has nothing to cut there. For `siteOnly` sites, the start of every occurrence.
    // `poll`, when given, is called every few tens of thousands of positions with the number of
    // letters done (it may throw to stop the run).
    std::vector<std::vector<std::int64_t>> Run(std::string_view sequence,
                                               const std::function<void(std::int64_t)>& poll = {}) const;

  private:
    static constexpr int kKey = 6;     // letters of the bucket word
    static constexpr int kAhead = 16;  // letters after it tested in one step
    struct Pattern {
        std::uint64_t forbidden;  // bases not allowed at letters kKey .. kKey + kAhead - 1, 4 bits each
        std::uint32_t site;       // index into the sites given
        std::uint32_t first;      // offset of its letter masks in masks_
        std::uint32_t length;     // letters
        std::int16_t cut;         // first base after the cut, from the occurrence's first letter
        std::int16_t secondCut;
        std::uint8_t lowest;  // positions below it are not kept (2: no cut before the first base)
        bool hasSecond;
        bool reverse;  // the site read on the other strand
        bool twin;     // both strands of the site may read alike at one place
    };
    void AddPattern(std::uint32_t site, bool reverse, const std::string& text, bool twin);

    std::vector<DigestSite> sites_;
    std::vector<Pattern> patterns_;
    std::vector<std::uint8_t> masks_;         // allowed bases per letter (bit 0 a, 1 c, 2 g, 3 t)
    std::vector<std::uint32_t> bucketStart_;  // 4^kKey + 1 offsets into bucket_
    std::vector<std::uint32_t> bucket_;       // pattern indexes (small enough to stay in cache)
};

}  // namespace amplora::core
