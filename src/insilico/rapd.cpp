#include "insilico/rapd.hpp"

#include <cmath>
#include <span>

#include "core/sequence_ops.hpp"
#include "core/tables.hpp"
#include "index/word_index.hpp"

namespace amplora::insilico {

namespace {

// Where a seed occurs in the reverse complement, in ascending order. Seeds of a c g t come from
// the word index; a seed holding any other letter (n runs, degenerate codes) is searched in the
// text, as every seed is in the substring mode.
class SeedFinder {
  public:
    SeedFinder(std::string_view reverse, SeedLookup lookup)
        : reverse_(reverse), indexed_(lookup == SeedLookup::Indexed) {
        if (indexed_) index_.BuildPositions(reverse, kRapdSeedLength, index::WordIndex::kUnlimited);
    }

    // Calls visit(h) with each 1-based position h of `seed`, ascending, until it returns false.
    template <typename Visit>
    void ForEach(std::string_view seed, Visit&& visit) const {
        if (indexed_) {
            const std::int64_t code = index::WordCodeOf(seed, kRapdSeedLength);
            if (code >= 0) {
                for (std::uint32_t at : index_.Find(static_cast<std::uint64_t>(code)))
                    if (!visit(static_cast<std::int64_t>(at) + 1)) return;
                return;
            }
        }
        for (std::size_t at = reverse_.find(seed); at != std::string_view::npos;
             at = reverse_.find(seed, at + 1))
            if (!visit(static_cast<std::int64_t>(at) + 1)) return;
    }

  private:
    std::string_view reverse_;
    bool indexed_;
    index::WordIndex index_;
};

}  // namespace

std::vector<InvertedRepeat> FindInvertedRepeats(std::string_view sequence,
                                                const InvertedRepeatParameters& parameters,
                                                const core::RunControl& control, SeedLookup lookup) {
    std::vector<InvertedRepeat> repeats;
    const auto n = static_cast<std::int64_t>(sequence.size());
    const std::int64_t L = parameters.minLength;
    constexpr std::int64_t kSeed = kRapdSeedLength;
    if (n < kSeed + 1 || n - L + 2 < 1) return repeats;

    // Positions are 1-based from here on: a leading pad letter puts S[1] at index 1.
    const std::string reverse = core::TransformSequence(sequence, core::kReverseComplement);
    const std::string sPad = " " + std::string(sequence);
    const std::string rPad = " " + reverse;
    const char* S = sPad.data();
    const char* R = rPad.data();
    // Only whether a position is covered is ever asked, so one byte per position does.
    std::vector<std::uint8_t> coveredS(static_cast<std::size_t>(n) + 2, 0);
    std::vector<std::uint8_t> coveredR(static_cast<std::size_t>(n) + 2, 0);
    const std::vector<float>& weights = core::Tables().degenerateMatchWeight;
    const auto weight = [&](char a, char b) -> float {
        const auto ua = static_cast<unsigned char>(a), ub = static_cast<unsigned char>(b);
        return core::InPairRange(ua) && core::InPairRange(ub) ? weights[core::PairIndex(ua, ub)] : 0.0f;
    };
    const SeedFinder finder(reverse, lookup);

    const std::int64_t lastStart = n - L + 2;
    for (std::int64_t i = 1; i <= lastStart; ++i) {
        if (core::TimeToPoll(i)) control.Poll(i, lastStart);
        if (i + kSeed > n) break;
        const std::string_view seed(S + i, kSeed);
        finder.ForEach(seed, [&](std::int64_t h) {
            if (h + kSeed > n) return false;
            if (coveredS[i] && coveredR[h]) return true;
            // Right: transitions and other near pairs cost their weight; a true mismatch is
            // bridged only when the next pair matches again.
            std::int64_t off = kSeed;
            double score = 0;
            bool reachedEnd = false;
            for (;;) {
                if (i + off > n || h + off > n) {
                    reachedEnd = true;
                    break;
                }
                const char a = S[i + off], b = R[h + off];
                if (a == b) {
                    ++off;
                    continue;
                }
                const float w = weight(a, b);
                if (w > 0.4f) {
                    score += w;
                    ++off;
                } else if (i + off + 1 <= n && h + off + 1 <= n && S[i + off + 1] == R[h + off + 1]) {
                    score += 1;
                    off += 2;
                } else {
                    break;
                }
            }
            // Left, stopping where both strands are already covered.
            std::int64_t left = 0;
            if (!reachedEnd) {
                for (;;) {
                    const std::int64_t p = i - left - 1, q = h - left - 1;
                    if (p < 1 || q < 1) break;
                    if (coveredR[q] && coveredS[p]) break;
                    const char a = S[p], b = R[q];
                    if (a == b) {
                        ++off, ++left;
                        continue;
                    }
                    const float w = weight(a, b);
                    if (w > 0.4f) {
                        score += w;
                        ++off, ++left;
                        continue;
                    }
                    if (p == 1 || q == 1 || S[p - 1] != R[q - 1]) break;
                    score += 1;
                    off += 2, left += 2;
                }
            }
            if (off < L ||
                (static_cast<double>(off) - score) / static_cast<double>(off) <= parameters.threshold)
                return true;
            const std::int64_t arm1 = i - left, rStart = h - left;
            // The marks run one letter past each arm; a dropped repeat keeps its marks.
            for (std::int64_t t = 0; t <= off; ++t) {
                if (rStart + t <= n) coveredR[rStart + t] = 1;
                if (arm1 + t <= n) coveredS[arm1 + t] = 1;
            }
            const std::int64_t arm2 = n - off - rStart + 2;
            if (arm2 - arm1 < L - 1 || arm2 - arm1 > parameters.maxProduct) return true;
            InvertedRepeat r;
            r.arm1 = static_cast<std::int32_t>(arm1);
            r.arm2 = static_cast<std::int32_t>(arm2);
            r.length = static_cast<std::int32_t>(off);
            r.matched = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(off) - score));
            r.armText.assign(S + arm1, static_cast<std::size_t>(off));
            r.pairedText.assign(R + rStart, static_cast<std::size_t>(off));
            r.consensus = core::ConsensusOfTwo(r.pairedText, r.armText);
            repeats.push_back(std::move(r));
            return true;
        });
    }
    return repeats;
}

}  // namespace amplora::insilico
