#include "core/restriction.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/run_control.hpp"

namespace amplora::core {

namespace {

// Bases of each IUPAC letter as a bit set (bit 0 a, 1 c, 2 g, 3 t); x (unknown) and i (inosine)
// stand for any base, every other character for none.
constexpr std::array<std::uint8_t, 256> kBaseSets = [] {
    std::array<std::uint8_t, 256> t{};
    const auto set = [&](char c, std::uint8_t bits) { t[static_cast<unsigned char>(c)] = bits; };
    set('a', 1), set('c', 2), set('g', 4), set('t', 8);
    set('r', 1 | 4), set('y', 2 | 8), set('m', 1 | 2), set('k', 4 | 8), set('s', 2 | 4), set('w', 1 | 8);
    set('b', 2 | 4 | 8), set('d', 1 | 4 | 8), set('h', 1 | 2 | 8), set('v', 1 | 2 | 4);
    set('n', 15), set('x', 15), set('i', 15);
    return t;
}();

// 2-bit codes of the concrete bases; 4 for every other character, which matches nothing.
constexpr std::array<std::uint8_t, 256> kBaseCodes = [] {
    std::array<std::uint8_t, 256> t{};
    t.fill(4);
    t['a'] = 0, t['c'] = 1, t['g'] = 2, t['t'] = 3;
    return t;
}();

// One bit per concrete base, as in kBaseSets; 0 for every other character.
constexpr std::array<std::uint8_t, 256> kBaseBits = [] {
    std::array<std::uint8_t, 256> t{};
    t['a'] = 1, t['c'] = 2, t['g'] = 4, t['t'] = 8;
    return t;
}();

struct Expansion {
    char letter;
    std::string_view bases;
};
// The order in which degenerate letters are expanded, and the order of their bases.
constexpr std::array<Expansion, 13> kExpansionOrder = {{{'r', "ag"},
                                                        {'y', "tc"},
                                                        {'w', "at"},
                                                        {'s', "cg"},
                                                        {'m', "ac"},
                                                        {'k', "tg"},
                                                        {'v', "acg"},
                                                        {'h', "act"},
                                                        {'d', "agt"},
                                                        {'b', "cgt"},
                                                        {'n', "cgat"},
                                                        {'x', "cgat"},
                                                        {'i', "cgat"}}};

char ComplementSiteLetter(char c) {
    switch (c) {
        case 'a':
            return 't';
        case 't':
            return 'a';
        case 'c':
            return 'g';
        case 'g':
            return 'c';
        case 'r':
            return 'y';
        case 'y':
            return 'r';
        case 'm':
            return 'k';
        case 'k':
            return 'm';
        case 'b':
            return 'v';
        case 'v':
            return 'b';
        case 'd':
            return 'h';
        case 'h':
            return 'd';
        default:
            return c;  // s w n x i complement to themselves
    }
}

// The cuts of one site arrive in a few ascending runs (each strand, each cut) that interleave
// only near each other: insertion sort, unless the list turns out to be far from order.
void SortNearlySorted(std::vector<std::int64_t>& list) {
    std::size_t moves = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const std::int64_t x = list[i];
        std::size_t j = i;
        for (; j > 0 && list[j - 1] > x; --j) list[j] = list[j - 1];
        list[j] = x;
        moves += i - j;
        if (moves > 16 * list.size() + 1024) {
            std::sort(list.begin(), list.end());
            return;
        }
    }
}

}  // namespace

int EndType(std::int16_t cutCode) {
    int value = std::abs(static_cast<int>(cutCode));
    while (value >= 10) value /= 10;
    return value;
}

SiteExpansion ExpandSite(std::string_view site, std::size_t limit) {
    std::size_t total = 1;
    for (const char c : site) {
        const auto bases =
            static_cast<std::size_t>(__builtin_popcount(kBaseSets[static_cast<unsigned char>(c)]));
        if (bases > 1) total *= bases;
        if (total > limit) return {{}, false};
    }
    SiteExpansion out;
    out.sites.emplace_back(site);
    for (const Expansion& e : kExpansionOrder) {
        for (std::size_t at = out.sites.front().find(e.letter); at != std::string::npos;
             at = out.sites.front().find(e.letter, at + 1)) {
            std::vector<std::string> next;
            next.reserve(out.sites.size() * e.bases.size());
            for (const std::string& variant : out.sites)
                for (const char base : e.bases) {
                    next.push_back(variant);
                    next.back()[at] = base;
                }
            out.sites = std::move(next);
        }
    }
    return out;
}

std::string ReverseComplementSite(std::string_view site) {
    std::string out(site.rbegin(), site.rend());
    for (char& c : out) c = ComplementSiteLetter(c);
    return out;
}

bool IsPalindromicSite(std::string_view site) {
    return ReverseComplementSite(site) == site;
}

DigestSite DigestSiteOf(const Enzyme& enzyme) {
    return {std::string(enzyme.site), enzyme.topCut,          enzyme.bottomCut,
            enzyme.secondTopCut,      enzyme.secondBottomCut, false};
}

Digest::Digest(const std::vector<DigestSite>& sites) : sites_(sites) {
    for (std::uint32_t i = 0; i < sites_.size(); ++i) {
        const std::string& site = sites_[i].site;
        if (site.empty()) continue;
        const std::string other = ReverseComplementSite(site);
        bool twin = other != site;
        for (std::size_t j = 0; twin && j < site.size(); ++j)
            twin = (kBaseSets[static_cast<unsigned char>(site[j])] &
                    kBaseSets[static_cast<unsigned char>(other[j])]) != 0;
        AddPattern(i, false, site, twin);
        if (other != site) AddPattern(i, true, other, twin);
    }
    // Bucket every pattern under each 6-letter word its first letters allow (letters past a short
    // pattern's end are free), so that one look-up per position lists the patterns that may
    // start there.
    constexpr std::uint32_t kWords = 1u << (2 * kKey);
    std::vector<std::uint32_t> count(kWords + 1, 0);
    const auto forEachWord = [&](const Pattern& p, auto&& visit) {
        std::array<std::uint8_t, kKey> sets{};
        for (std::uint32_t j = 0; j < kKey; ++j) sets[j] = j < p.length ? masks_[p.first + j] : 15;
        // Odometer over the allowed bases of the first kKey letters.
        std::array<int, kKey> base{};
        for (std::uint32_t j = 0; j < kKey; ++j) {
            base[j] = __builtin_ctz(sets[j]);
        }
        while (true) {
            std::uint32_t word = 0;
            for (int j = 0; j < kKey; ++j) word |= static_cast<std::uint32_t>(base[j]) << (2 * j);
            visit(word);
            int j = 0;
            for (; j < kKey; ++j) {
                int b = base[j] + 1;
                while (b < 4 && !(sets[j] >> b & 1)) ++b;
                if (b < 4) {
                    base[j] = b;
                    break;
                }
                base[j] = __builtin_ctz(sets[j]);
            }
            if (j == kKey) break;
        }
    };
    for (const Pattern& p : patterns_) forEachWord(p, [&](std::uint32_t w) { ++count[w + 1]; });
    for (std::uint32_t w = 0; w < kWords; ++w) count[w + 1] += count[w];
    bucketStart_ = count;
    bucket_.resize(count[kWords]);
    for (std::uint32_t k = 0; k < patterns_.size(); ++k)
        forEachWord(patterns_[k], [&](std::uint32_t w) { bucket_[count[w]++] = k; });
}

void Digest::AddPattern(std::uint32_t site, bool reverse, const std::string& text, bool twin) {
    const DigestSite& s = sites_[site];
    const auto length = static_cast<std::int16_t>(std::min<std::size_t>(text.size(), 0x7fff));
    Pattern p{0,
              site,
              static_cast<std::uint32_t>(masks_.size()),
              static_cast<std::uint32_t>(text.size()),
              0,
              0,
              2,
              false,
              reverse,
              twin};
    if (s.siteOnly) {
        p.lowest = 1;
    } else if (!reverse) {
        p.cut = s.topCut;
        p.hasSecond = s.secondTopCut != kNoCut;
        p.secondCut = s.secondTopCut;
    } else {
        // The cut of the given strand is the enzyme's cut of its complementary strand.
        p.cut = static_cast<std::int16_t>(length - s.bottomCut);
        p.hasSecond = s.secondBottomCut != kNoCut;
        p.secondCut = static_cast<std::int16_t>(length - s.secondBottomCut);
    }
    for (std::size_t j = 0; j < text.size(); ++j) {
        const std::uint8_t set = kBaseSets[static_cast<unsigned char>(text[j])];
        if (set == 0) return;  // a letter no base matches: the site never occurs
        masks_.push_back(set);
        if (j >= kKey && j < kKey + kAhead) p.forbidden |= std::uint64_t{15u & ~set} << (4 * (j - kKey));
    }
    patterns_.push_back(p);
}

std::vector<std::vector<std::int64_t>> Digest::Run(std::string_view sequence,
                                                   const std::function<void(std::int64_t)>& poll) const {
    std::vector<std::vector<std::int64_t>> cuts(sites_.size());
    const auto n = static_cast<std::int64_t>(sequence.size());
    const auto* text = reinterpret_cast<const unsigned char*>(sequence.data());
    const auto codeAt = [&](std::int64_t i) -> std::uint32_t {
        return i < n ? kBaseCodes[text[i]] & 3u : 0u;  // other letters are ruled out by `room`
    };
    const auto bitAt = [&](std::int64_t i) -> std::uint64_t { return i < n ? kBaseBits[text[i]] : 0u; };
    std::vector<std::int64_t> forwardAt(sites_.size(), -1);
    // Positions are handled in blocks: the table look-ups of a block first (their memory waits
    // overlap), then the candidates, whose matches are collected without branching and handed
    // to the lists of their sites at the block's end.
    constexpr std::int64_t kBlock = 256;
    std::array<std::uint32_t, kBlock> first{}, last{};
    std::array<std::uint64_t, kBlock> ahead{};
    std::vector<std::uint32_t> foundSite;
    std::vector<std::int64_t> foundCut;
    // The word of the letters p .. p+5, letter p in the lowest bits; the letters p+6 .. p+21 as
    // one bit of four each.
    std::uint32_t word = 0;
    for (int j = kKey - 1; j >= 0; --j) word = word << 2 | codeAt(j);
    std::uint64_t next = 0;
    for (int j = kKey + kAhead - 1; j >= kKey; --j) next = next << 4 | bitAt(j);
    std::int64_t nextInvalid = -1;  // first position >= p holding no concrete base
    for (std::int64_t block = 0; block < n; block += kBlock) {
        if (poll && TimeToPoll(block)) poll(block);
        const std::int64_t size = std::min(kBlock, n - block);
        for (std::int64_t i = 0; i < size; ++i) {
            first[i] = word;
            ahead[i] = next;
            __builtin_prefetch(&bucketStart_[word]);
            word = word >> 2 | codeAt(block + i + kKey) << (2 * (kKey - 1));
            next = next >> 4 | bitAt(block + i + kKey + kAhead) << (4 * (kAhead - 1));
        }
        std::size_t candidates = 0;
        for (std::int64_t i = 0; i < size; ++i) {
            const std::uint32_t w = first[i];
            first[i] = bucketStart_[w];
            last[i] = bucketStart_[w + 1];
            candidates += last[i] - first[i];
            __builtin_prefetch(bucket_.data() + first[i]);
        }
        if (foundSite.size() < 2 * candidates) {
            foundSite.resize(2 * candidates);
            foundCut.resize(2 * candidates);
        }
        std::size_t found = 0;
        for (std::int64_t i = 0; i < size; ++i) {
            const std::int64_t p = block + i;
            if (nextInvalid < p) {
                nextInvalid = p;
                while (nextInvalid < n && kBaseCodes[text[nextInvalid]] < 4) ++nextInvalid;
            }
            const std::int64_t room = nextInvalid - p;
            for (std::uint32_t k = first[i]; k < last[i]; ++k) {
                const Pattern& pat = patterns_[bucket_[k]];
                bool match = pat.length <= room && (ahead[i] & pat.forbidden) == 0;
                if (pat.length > kKey + kAhead && match) {
                    for (std::uint32_t j = kKey + kAhead; j < pat.length && match; ++j)
                        match = masks_[pat.first + j] >> kBaseCodes[text[p + j]] & 1;
                }
                // A stretch that reads as the site on both strands (possible for degenerate
                // sites) is one occurrence, taken on the given strand. A site's forward pattern
                // precedes its reverse one in every bucket.
                if (pat.twin && match) {
                    if (pat.reverse && forwardAt[pat.site] == p) continue;
                    forwardAt[pat.site] = p;
                }
                const std::int64_t x = p + 1 + pat.cut;
                foundSite[found] = pat.site;
                foundCut[found] = x;
                found += match & (x >= pat.lowest) & (x <= n);
                if (pat.hasSecond) {
                    const std::int64_t y = p + 1 + pat.secondCut;
                    foundSite[found] = pat.site;
                    foundCut[found] = y;
                    found += match & (y >= pat.lowest) & (y <= n);
                }
            }
        }
        for (std::size_t k = 0; k < found; ++k) cuts[foundSite[k]].push_back(foundCut[k]);
    }
    for (auto& list : cuts) SortNearlySorted(list);
    return cuts;
}

}  // namespace amplora::core
