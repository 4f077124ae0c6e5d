#include "repeats/ltr.hpp"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "core/tables.hpp"

namespace amplora::repeats {

namespace {

// Every letter has a 2-bit code here (n counts as c), so no window is skipped.
const index::WordCoding& LtrCoding() {
    static const index::WordCoding coding{&core::Tables().wordCode, 2, false};
    return coding;
}

// Index values: the 1-based start of a word, shifted left, with the strand in the lowest bit.
std::uint32_t Encode(std::int64_t position, bool reverse) {
    return static_cast<std::uint32_t>((position << 1) | (reverse ? 1 : 0));
}

std::uint64_t CodeAt(std::string_view text, std::size_t start) {
    return static_cast<std::uint64_t>(index::WordCodeOf(text.substr(start, kLtrWord), kLtrWord, LtrCoding()));
}

// The 5' LTR's last letter before a PBS starting at p (1-based): the "a" of the last "ca" within
// nine letters before p, else of the last such "ta"; 0 when neither is there.
std::int64_t LtrEndBefore(std::string_view x, std::int64_t p) {
    for (const char first : {'c', 't'})
        for (std::int64_t j = p - 1; j >= 1 && j > p - 10; --j)
            if (x[static_cast<std::size_t>(j - 1)] == first && x[static_cast<std::size_t>(j)] == 'a')
                return j + 1;
    return 0;
}

void MarkRange(std::vector<std::uint8_t>& marks, std::int64_t first, std::int64_t last) {
    const auto end = static_cast<std::int64_t>(marks.size()) - 1;
    for (std::int64_t m = std::max<std::int64_t>(1, first); m <= std::min(end, last); ++m)
        marks[static_cast<std::size_t>(m)] = 1;
}

struct Diagonal {
    std::int64_t pos;  // signed start of the first seed word
    int offset;        // letters between that word's end and the LTR's end
    int count;
};

// A candidate copy found through its position, for the support words.
struct Placed {
    std::int64_t position;  // |pos|
    std::uint32_t order;    // index among the candidates
};

}  // namespace

std::size_t FindLtrCopies(std::string_view s, std::string_view r, int len, std::vector<std::int64_t>& ends,
                          LtrWorkspace& ws, const core::RunControl& control) {
    const auto length = static_cast<std::int64_t>(s.size());
    if (length > kMaxLtrSequence || r.size() != s.size() || len < kLtrWord + 13) return 0;
    const index::WordCoding& coding = LtrCoding();

    // Both strands in one index, word by word in step, so that the 1,000 positions a word keeps
    // are the first ones met along the sequence on either strand.
    std::int64_t scanned = 0;
    ws.words.Build(std::size_t{1} << (2 * kLtrWord), kLtrWordPositions, [&](auto&& add) {
        index::WordRoller forward(kLtrWord, coding), backward(kLtrWord, coding);
        for (std::int64_t i = 0; i < length; ++i) {
            const bool f = forward.Push(s[static_cast<std::size_t>(i)]);
            const bool b = backward.Push(r[static_cast<std::size_t>(i)]);
            if (f) add(forward.Code(), Encode(i - kLtrWord + 2, false));
            if (b) add(backward.Code(), Encode(i - kLtrWord + 2, true));
            if (core::TimeToPoll(++scanned)) control.Poll(scanned, 2 * length);
        }
    });
    ws.markS.assign(static_cast<std::size_t>(length) + 1, 0);
    ws.markR.assign(static_cast<std::size_t>(length) + 1, 0);
    const auto strand = [&](bool reverse) -> std::pair<std::string_view, std::vector<std::uint8_t>&> {
        return {reverse ? r : s, reverse ? ws.markR : ws.markS};
    };

    // PBS sites with at most one mismatch, each just after a "ca" or "ta".
    std::vector<std::int64_t> sites;
    for (const std::string_view pbs : core::kPrimerBindingSiteList) {
        const auto size = static_cast<std::int64_t>(pbs.size());
        for (const std::uint32_t value : ws.words.Find(CodeAt(pbs, 0))) {
            const bool reverse = value & 1;
            const std::int64_t p = value >> 1;
            auto [x, marks] = strand(reverse);
            if (marks[static_cast<std::size_t>(p)] || p <= len) continue;
            std::int64_t matches = kLtrWord;
            for (std::int64_t k = kLtrWord + 1; k <= size; ++k) {
                const std::int64_t at = p + k - 1;
                if (at <= length &&
                    pbs[static_cast<std::size_t>(k - 1)] == x[static_cast<std::size_t>(at - 1)])
                    ++matches;
            }
            if (matches <= size - 2 || LtrEndBefore(x, p) == 0) continue;
            sites.push_back(reverse ? -p : p);
            MarkRange(marks, p, p + size - 1);
        }
    }

    const double threshold = 0.3 * (len - 6);
    const std::size_t before = ends.size();
    std::vector<Diagonal> diagonals;
    std::unordered_map<std::uint64_t, std::uint32_t> diagonalAt;
    std::vector<std::uint32_t> candidates;
    std::vector<Placed> placed[2];
    std::vector<std::int64_t> accepted;
    std::int64_t done = 0;
    for (const std::int64_t site : sites) {
        if (core::TimeToPoll(++done)) control.Poll(2 * length, 2 * length);
        const bool siteReverse = site < 0;
        const std::int64_t p = siteReverse ? -site : site;
        const std::string_view x = siteReverse ? r : s;
        const std::int64_t e = LtrEndBefore(x, p);
        // An LTR that would start before the sequence does is not taken.
        if (e == 0 || e - len + 1 < 1) continue;
        const std::string_view ltr =
            x.substr(static_cast<std::size_t>(e - len), static_cast<std::size_t>(len));
        if (ltr.find("nnnn") != std::string_view::npos) continue;

        // Seeds: the 13 words ending in the LTR's last 13 letters, gathered on diagonals. A
        // diagonal is known by its strand and the start of its word plus its offset.
        diagonals.clear();
        diagonalAt.clear();
        for (int o = 0; o <= 12; ++o) {
            for (const std::uint32_t value :
                 ws.words.Find(CodeAt(ltr, static_cast<std::size_t>(len - 7 - o)))) {
                const bool reverse = value & 1;
                const std::int64_t at = value >> 1;
                if (strand(reverse).second[static_cast<std::size_t>(at)]) continue;
                const std::uint64_t key = (static_cast<std::uint64_t>(at + o) << 1) | (reverse ? 1 : 0);
                const auto [it, opened] =
                    diagonalAt.try_emplace(key, static_cast<std::uint32_t>(diagonals.size()));
                if (opened)
                    diagonals.push_back({reverse ? -at : at, o, 1});
                else
                    ++diagonals[it->second].count;
            }
        }
        candidates.clear();
        placed[0].clear();
        placed[1].clear();
        for (std::uint32_t d = 0; d < diagonals.size(); ++d) {
            if (diagonals[d].count <= 2) continue;
            const std::int64_t pos = diagonals[d].pos;
            placed[pos < 0].push_back({pos < 0 ? -pos : pos, static_cast<std::uint32_t>(candidates.size())});
            candidates.push_back(d);
        }
        if (candidates.empty()) continue;
        for (auto& list : placed)
            std::sort(list.begin(), list.end(),
                      [](const Placed& a, const Placed& b) { return a.position < b.position; });

        // Support: every further word of the LTR counts for the first candidate (in order) that
        // starts within one LTR length downstream of the word on its strand.
        for (int i = len - 19; i >= 1; --i) {
            for (const std::uint32_t value : ws.words.Find(CodeAt(ltr, static_cast<std::size_t>(i - 1)))) {
                const bool reverse = value & 1;
                const std::int64_t at = value >> 1;
                const auto& list = placed[reverse];
                auto it = std::upper_bound(list.begin(), list.end(), at,
                                           [](std::int64_t v, const Placed& c) { return v < c.position; });
                std::uint32_t best = UINT32_MAX;
                for (; it != list.end() && it->position < at + len; ++it) best = std::min(best, it->order);
                // The mark is looked at last: on a whole chromosome it is a cache miss.
                if (best != UINT32_MAX && !strand(reverse).second[static_cast<std::size_t>(at)])
                    ++diagonals[candidates[best]].count;
            }
        }

        accepted.clear();
        for (const std::uint32_t d : candidates) {
            const Diagonal& diagonal = diagonals[d];
            if (diagonal.count <= threshold) continue;
            accepted.push_back(diagonal.pos > 0 ? diagonal.pos + diagonal.offset + 6
                                                : diagonal.pos - diagonal.offset - 6);
        }
        // One copy alone is the LTR itself: no second copy, no element.
        if (accepted.size() < 2) continue;
        for (const std::int64_t end : accepted) {
            ends.push_back(end);
            const std::int64_t last = end > 0 ? end : -end;
            MarkRange(strand(end < 0).second, last - len + 1, last);
        }
    }
    return ends.size() - before;
}

std::string_view LtrCopy(std::string_view s, std::string_view r, std::int64_t end, int len) {
    const std::string_view x = end > 0 ? s : r;
    const std::int64_t last =
        std::min<std::int64_t>(end > 0 ? end : -end, static_cast<std::int64_t>(x.size()));
    const std::int64_t first = std::max<std::int64_t>(1, (end > 0 ? end : -end) - len + 1);
    if (first > last) return {};
    return x.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

namespace {

constexpr std::size_t kProbe = 50;
constexpr int kProbesPerLtr = 50;
constexpr std::uint64_t kHashBase = 1000003;
constexpr int kFilterBits = 22;

std::uint64_t HashOf(std::string_view text) {
    std::uint64_t h = 0;
    for (const char c : text) h = h * kHashBase + static_cast<unsigned char>(c);
    return h;
}

std::size_t FilterSlot(std::uint64_t hash) {
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> (64 - kFilterBits));
}

}  // namespace

std::vector<LtrEnd> LocateLtrEnds(std::string_view c, std::span<const std::string_view> ltrs,
                                  std::vector<std::uint8_t>& marks, const core::RunControl& control) {
    std::vector<LtrEnd> ends;
    const auto length = static_cast<std::int64_t>(c.size());
    if (length < 100) return ends;

    // Each LTR's probes: 50-letter windows of its 3' part, the k-th shifted k-1 letters 5'-ward.
    // Equal probes share one list of occurrences, found in one rolling-hash pass over C.
    std::unordered_map<std::string_view, std::uint32_t> probeId;
    std::vector<std::string_view> probeText;
    std::vector<std::int64_t> probeOf(ltrs.size() * kProbesPerLtr, -1);
    for (std::size_t t = 0; t < ltrs.size(); ++t) {
        const auto size = static_cast<std::int64_t>(ltrs[t].size());
        for (int k = 1; k <= kProbesPerLtr; ++k) {
            const std::int64_t start = size - static_cast<std::int64_t>(kProbe) - k + 2;
            if (start < 1) break;
            const std::string_view probe = ltrs[t].substr(static_cast<std::size_t>(start - 1), kProbe);
            const auto [it, added] = probeId.try_emplace(probe, static_cast<std::uint32_t>(probeText.size()));
            if (added) probeText.push_back(probe);
            probeOf[t * kProbesPerLtr + static_cast<std::size_t>(k - 1)] = it->second;
        }
    }
    std::vector<std::vector<std::int64_t>> occurrences(probeText.size());
    if (!probeText.empty()) {
        std::vector<bool> filter(std::size_t{1} << kFilterBits);
        std::unordered_multimap<std::uint64_t, std::uint32_t> byHash;
        for (std::uint32_t id = 0; id < probeText.size(); ++id) {
            const std::uint64_t h = HashOf(probeText[id]);
            filter[FilterSlot(h)] = true;
            byHash.emplace(h, id);
        }
        std::uint64_t top = 1;  // kHashBase^(kProbe-1)
        for (std::size_t i = 1; i < kProbe; ++i) top *= kHashBase;
        std::uint64_t h = HashOf(c.substr(0, kProbe));
        for (std::int64_t p = 1; p + static_cast<std::int64_t>(kProbe) - 1 <= length; ++p) {
            if (filter[FilterSlot(h)]) {
                const auto [from, to] = byHash.equal_range(h);
                for (auto it = from; it != to; ++it)
                    if (std::memcmp(c.data() + p - 1, probeText[it->second].data(), kProbe) == 0)
                        occurrences[it->second].push_back(p);
            }
            if (p + static_cast<std::int64_t>(kProbe) <= length)
                h = (h - static_cast<unsigned char>(c[static_cast<std::size_t>(p - 1)]) * top) * kHashBase +
                    static_cast<unsigned char>(c[static_cast<std::size_t>(p - 1 + kProbe)]);
            if (core::TimeToPoll(p)) control.Poll(p, length);
        }
    }

    // The searches themselves, in order: each probe from position 1, skipping what earlier
    // finds marked.
    marks.assign(static_cast<std::size_t>(length) + 1, 0);
    for (std::size_t t = 0; t < ltrs.size(); ++t) {
        const auto size = static_cast<std::int64_t>(ltrs[t].size());
        for (int k = 1; k <= kProbesPerLtr; ++k) {
            const std::int64_t id = probeOf[t * kProbesPerLtr + static_cast<std::size_t>(k - 1)];
            if (id < 0) break;
            std::int64_t from = 1;
            for (const std::int64_t p : occurrences[static_cast<std::size_t>(id)]) {
                if (p < from) continue;
                if (marks[static_cast<std::size_t>(p)]) {
                    from = p + 51;
                    continue;
                }
                const std::int64_t end = p + static_cast<std::int64_t>(kProbe) + k - 2;
                LtrEnd found{end, false};
                for (std::int64_t g = end; g <= end + 4 && g + 1 <= length; ++g)
                    if (c[static_cast<std::size_t>(g - 1)] == 'g' && c[static_cast<std::size_t>(g)] == 'g') {
                        found.fivePrime = g > end;
                        break;
                    }
                ends.push_back(found);
                MarkRange(marks, end - size + 1, end);
                from = end + 1;
            }
        }
    }
    std::stable_sort(ends.begin(), ends.end(),
                     [](const LtrEnd& a, const LtrEnd& b) { return a.end < b.end; });
    return ends;
}

std::vector<RetroPiece> PairLtrEnds(std::span<const LtrEnd> ends, std::int64_t length, std::int64_t len) {
    std::vector<RetroPiece> pieces;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        const std::int64_t e = ends[k].end;
        const bool element = k + 1 < ends.size() && ends[k].fivePrime && !ends[k + 1].fivePrime &&
                             e < ends[k + 1].end && ends[k + 1].end < e + 10000;
        RetroPiece piece{element, std::max<std::int64_t>(1, e - len), element ? ends[k + 1].end : e};
        piece.end = std::min(piece.end, length);
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace amplora::repeats
