// Linguistic complexity: the share of all possible words that a window actually spells.
//
// A word of length k at window position j counts unless an earlier copy lies entirely inside
// the window's first j-1 letters (an overlapping earlier copy does not cancel it). Counting this
// per window costs W^3; instead each (position a, length k) pair is charged once, to the range of
// window starts in which its nearest non-overlapping earlier copy is inside the window:
// if that copy starts d letters before a, the pair is not counted for starts in
// [a + k - W, a - d]. Match lengths along each diagonal d give all such copies in O(n W).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/composition.hpp"

namespace amplora::core {

namespace {

// Largest vocabulary of a window of w letters: sum over k of min(A^k, w - k + 1).
double MaxVocabulary(int alphabetSize, std::int64_t w) {
    double total = 0;
    double power = 1;
    for (std::int64_t k = 1; k <= w; ++k) {
        const std::int64_t slots = w - k + 1;
        if (k < 15) {
            power *= alphabetSize;
            total += std::min(power, static_cast<double>(slots));
        } else {
            total += static_cast<double>(slots);
        }
    }
    return total;
}

}  // namespace

std::vector<float> LinguisticComplexity(int alphabetSize, std::string_view text, int window) {
    std::vector<float> profile;
    const auto n = static_cast<std::int64_t>(text.size());
    if (n == 0 || window <= 0) return profile;
    const std::int64_t w = std::min<std::int64_t>(window, n);
    const std::int64_t windows = n - w + 1;
    const double vocabulary = MaxVocabulary(alphabetSize, w);

    // notCounted[p] accumulates, through a difference array, the pairs cancelled in window p.
    std::vector<std::int64_t> diff(static_cast<std::size_t>(windows) + 1, 0);
    // run[d] = length of the common prefix of text[a-d..] and text[a..], for the current a.
    std::vector<std::int32_t> run(static_cast<std::size_t>(w), 0);
    // firstDistance[k] = smallest d whose copy is usable for words of length k.
    std::vector<std::int32_t> firstDistance(static_cast<std::size_t>(w) + 1, 0);
    const std::int64_t maxDistance = w - 1;

    for (std::int64_t a = n - 1; a >= 0; --a) {
        const std::int64_t top = std::min(maxDistance, a);
        const char letter = text[static_cast<std::size_t>(a)];
        std::int32_t longest = 0;
        for (std::int64_t d = 1; d <= top; ++d) {
            std::int32_t& r = run[static_cast<std::size_t>(d)];
            r = text[static_cast<std::size_t>(a - d)] == letter ? std::min<std::int32_t>(r + 1, w) : 0;
            // A copy d letters back serves words no longer than d (no overlap) and W - d (both
            // copies inside one window).
            const auto usable = static_cast<std::int32_t>(std::min<std::int64_t>({r, d, w - d}));
            for (; longest < usable; ++longest) firstDistance[static_cast<std::size_t>(longest) + 1] = d;
        }
        for (std::int32_t k = 1; k <= longest; ++k) {
            const std::int64_t lo = std::max<std::int64_t>(0, a + k - w);
            const std::int64_t hi =
                std::min<std::int64_t>(a - firstDistance[static_cast<std::size_t>(k)], windows - 1);
            if (lo > hi) continue;
            ++diff[static_cast<std::size_t>(lo)];
            --diff[static_cast<std::size_t>(hi) + 1];
        }
    }

    const std::int64_t allPairs = w * (w + 1) / 2;
    profile.reserve(static_cast<std::size_t>(windows));
    std::int64_t cancelled = 0;
    for (std::int64_t p = 0; p < windows; ++p) {
        cancelled += diff[static_cast<std::size_t>(p)];
        const auto count = static_cast<double>(allPairs - cancelled);
        profile.push_back(static_cast<float>(count * 100.0 / vocabulary));
    }
    return profile;
}

}  // namespace amplora::core
