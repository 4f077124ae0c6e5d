#include "repeats/ssr.hpp"

#include <array>
#include <map>
#include <unordered_map>

#include "core/tables.hpp"
#include "core/text.hpp"

namespace amplora::repeats {

namespace {

constexpr int kWindow = 18;
constexpr int kNoCode = 64;  // a trinucleotide with a letter other than a c g t

constexpr std::array<std::int8_t, 256> kLetter = [] {
    std::array<std::int8_t, 256> codes{};
    codes.fill(-1);
    codes['a'] = 0, codes['c'] = 1, codes['g'] = 2, codes['t'] = 3;
    return codes;
}();

// Occurrences of each trinucleotide starting in a stretch of the sequence, and how many of the
// 64 occur at all: the window's count is kept up to date as the window slides, not recounted.
class TrinucleotideCounts {
  public:
    explicit TrinucleotideCounts(std::string_view s) : s_(s) {}

    static int CodeOf(const char* t) {
        const int a = kLetter[static_cast<unsigned char>(t[0])];
        const int b = kLetter[static_cast<unsigned char>(t[1])];
        const int c = kLetter[static_cast<unsigned char>(t[2])];
        return (a | b | c) < 0 ? kNoCode : (a << 4) | (b << 2) | c;
    }
    int CodeAt(std::size_t q) const { return CodeOf(s_.data() + q); }  // 0-based start

    // Without branches: whether a count leaves or reaches 0 is random on random sequence.
    void Add(int code) { distinct_ += (counts_[static_cast<std::size_t>(code)]++ == 0) & (code != kNoCode); }
    void Remove(int code) {
        distinct_ -= (--counts_[static_cast<std::size_t>(code)] == 0) & (code != kNoCode);
    }
    // Counts of the trinucleotides starting at 0-based positions first .. last.
    void Reset(std::size_t first, std::size_t last) {
        counts_.fill(0);
        distinct_ = 0;
        for (std::size_t q = first; q <= last; ++q) Add(CodeAt(q));
    }
    bool Occurs(int code) const { return counts_[static_cast<std::size_t>(code)] > 0; }
    int Distinct() const { return distinct_; }

  private:
    std::string_view s_;
    std::array<std::int32_t, 65> counts_{};
    int distinct_ = 0;
};

}  // namespace

std::vector<SsrLocus> FindSsrLoci(std::string_view s) {
    std::vector<SsrLocus> loci;
    const auto L = static_cast<std::int64_t>(s.size());
    if (L < 23) return loci;
    // Positions below are 1-based as the search is described; q - 1 indexes the text.
    TrinucleotideCounts window(s);
    std::int64_t p = 1;
    std::int64_t counted = 0;  // 1-based start of the window the counts describe, 0: none
    while (p <= L - 17) {
        if (counted == p - 1 && counted > 0) {
            window.Remove(window.CodeAt(static_cast<std::size_t>(p - 2)));
            window.Add(window.CodeAt(static_cast<std::size_t>(p + 14)));
        } else {
            window.Reset(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(p + 14));
        }
        counted = p;
        const int base = window.Distinct();
        if (base >= 8) {
            ++p;
            continue;
        }
        // Extend while the trinucleotides that each next letter completes are mostly known.
        int c = base;
        std::int64_t x = 0;
        while (true) {
            if (p + 17 + x > L) {
                --x;
                break;
            }
            // The trinucleotide at p+16+x; at the sequence end only two letters remain, and
            // those always occur at the end of the window.
            if (p + 18 + x <= L) {
                const auto q = static_cast<std::size_t>(p + 15 + x);  // 0-based start
                const int code = window.CodeAt(q);
                const bool occurs = code != kNoCode
                                        ? window.Occurs(code)
                                        : core::Find(s.substr(static_cast<std::size_t>(p - 1),
                                                              static_cast<std::size_t>(kWindow + x)),
                                                     s.substr(q, 3)) != core::kNotFound;
                if (!occurs) ++c;
                if (c > base + 4) break;
                window.Add(code);  // the window now reaches the new letter
            }
            ++x;
        }
        if (x > 0) counted = 0;  // the counts hold the extended window; start afresh
        if (x > 5) {
            const std::int64_t e = p + 17 + x;
            if (!loci.empty() && loci.back().end + 22 > p) {
                SsrLocus& previous = loci.back();
                previous.end = static_cast<std::int32_t>(e);
                previous.length = static_cast<std::int32_t>(e - previous.start + 1);
                previous.text = std::string(s.substr(static_cast<std::size_t>(previous.start - 1),
                                                     static_cast<std::size_t>(previous.length)));
            } else {
                loci.push_back(
                    {std::string(s.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(18 + x))),
                     {},
                     static_cast<std::int32_t>(p),
                     static_cast<std::int32_t>(e),
                     static_cast<std::int32_t>(18 + x)});
            }
            p = e;
            counted = 0;
        }
        ++p;
    }
    return loci;
}

namespace {

// The probes of the repeat table by length and 2-bit code, so that one pass over a locus finds
// every probe it holds (instead of 315 substring searches).
class ProbeCodes {
  public:
    ProbeCodes() {
        const auto& probes = core::Tables().simpleRepeatList;
        for (std::size_t i = 0; i < probes.size(); ++i) {
            std::uint64_t code = 0;
            for (char c : probes[i])
                code = code << 2 | static_cast<std::uint64_t>(kLetter[static_cast<unsigned char>(c)]);
            byLength_[probes[i].size()].emplace(code, i);
        }
    }
    static const ProbeCodes& Get() {
        static const ProbeCodes codes;
        return codes;
    }
    // Which table entries occur in `text`.
    std::vector<bool> Matches(std::string_view text) const {
        std::vector<bool> found(core::Tables().simpleRepeatList.size(), false);
        for (const auto& [length, codes] : byLength_) {
            const std::uint64_t mask = length >= 32 ? ~0ull : (1ull << (2 * length)) - 1;
            std::uint64_t code = 0;
            std::size_t valid = 0;
            for (char ch : text) {
                const int c = kLetter[static_cast<unsigned char>(ch)];
                if (c < 0) {
                    valid = 0;
                    continue;
                }
                code = (code << 2 | static_cast<std::uint64_t>(c)) & mask;
                if (++valid < length) continue;
                if (const auto hit = codes.find(code); hit != codes.end()) found[hit->second] = true;
            }
        }
        return found;
    }

  private:
    std::map<std::size_t, std::unordered_map<std::uint64_t, std::size_t>> byLength_;
};

}  // namespace

std::vector<SsrLocus> ClassifySsrLoci(std::string_view sequence, SsrLevels levels) {
    if (sequence.size() < kWindow) return {};
    std::vector<SsrLocus> loci = FindSsrLoci(sequence);
    const auto& probes = core::Tables().simpleRepeatList;
    const auto piece = [](const std::string& probe, std::size_t unit) {
        return " (" + core::ToUpper(probe.substr(0, unit)) + ")n";
    };
    for (SsrLocus& locus : loci) {
        const std::vector<bool> found = ProbeCodes::Get().Matches(locus.text);
        if (levels.tetra) {
            for (std::size_t i = 75; i < 315; ++i)
                if (found[i]) locus.motif = piece(probes[i], 4);  // the last match in table order wins
            if (!locus.motif.empty()) continue;
        }
        const auto append = [&](bool on, std::size_t from, std::size_t to, std::size_t unit) {
            if (!on) return;
            for (std::size_t i = from; i < to; ++i)
                if (found[i]) locus.motif += piece(probes[i], unit);
        };
        append(levels.tri, 15, 75, 3);
        append(levels.di, 4, 15, 2);
        append(levels.mono, 0, 4, 1);
    }
    return loci;
}

}  // namespace amplora::repeats
