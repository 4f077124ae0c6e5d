#include "insilico/sequence_index.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/text.hpp"

namespace amplora::insilico {

namespace {

constexpr std::array<std::int8_t, 256> kCode = [] {
    std::array<std::int8_t, 256> codes{};
    codes.fill(-1);
    codes['a'] = 0, codes['c'] = 1, codes['g'] = 2, codes['t'] = 3;
    return codes;
}();

// Code of the k letters at `p`, or -1 when one of them is not a c g t.
std::int64_t CodeAt(std::string_view s, std::size_t p, int k) {
    std::int64_t code = 0;
    for (int i = 0; i < k; ++i) {
        const int c = kCode[static_cast<unsigned char>(s[p + static_cast<std::size_t>(i)])];
        if (c < 0) return -1;
        code = code * 4 + c;
    }
    return code;
}

}  // namespace

int IndexPrefixLength(std::size_t textLength, int minimumWordLength) {
    int k = 1;
    while (k < 12 && (std::size_t{1} << (2 * k)) < textLength) ++k;
    return std::max(1, std::min(k, minimumWordLength));
}

SequenceIndex::SequenceIndex(std::string_view text, int k) : text_(text), k_(std::clamp(k, 1, 12)) {
    const std::size_t buckets = std::size_t{1} << (2 * k_);
    offsets_.assign(buckets + 1, 0);
    if (text.size() < static_cast<std::size_t>(k_) || text.size() >= UINT32_MAX) {
        k_ = 0;  // nothing indexed: every word is searched in the text
        return;
    }
    // Counting sort by bucket, in two passes of a rolling code (so no code is stored per
    // position); positions behind a letter other than a c g t are skipped.
    const std::int64_t mask = static_cast<std::int64_t>(buckets) - 1;
    const auto forEachWord = [&](auto&& visit) {
        std::int64_t code = 0;
        int valid = 0;
        for (std::size_t p = 0; p < text.size(); ++p) {
            const int c = kCode[static_cast<unsigned char>(text[p])];
            if (c < 0) {
                valid = 0;
                code = 0;
                continue;
            }
            code = ((code << 2) | c) & mask;
            if (++valid >= k_) visit(static_cast<std::size_t>(code), p + 1 - static_cast<std::size_t>(k_));
        }
    };
    forEachWord([&](std::size_t code, std::size_t) { ++offsets_[code + 1]; });
    for (std::size_t b = 0; b < buckets; ++b) offsets_[b + 1] += offsets_[b];
    positions_.resize(offsets_[buckets]);
    std::vector<std::uint32_t> fill(offsets_.begin(), offsets_.end() - 1);
    forEachWord(
        [&](std::size_t code, std::size_t p) { positions_[fill[code]++] = static_cast<std::uint32_t>(p); });
}

std::size_t SequenceIndex::Next(std::string_view word, std::size_t from) const {
    const std::int64_t code =
        k_ > 0 && word.size() >= static_cast<std::size_t>(k_) ? CodeAt(word, 0, k_) : -1;
    if (code < 0) return core::Find(text_, word, from);
    const auto begin = positions_.begin() + offsets_[static_cast<std::size_t>(code)];
    const auto end = positions_.begin() + offsets_[static_cast<std::size_t>(code) + 1];
    for (auto it = std::lower_bound(begin, end,
                                    static_cast<std::uint32_t>(std::min<std::size_t>(from, UINT32_MAX)));
         it != end; ++it) {
        const std::size_t p = *it;
        if (p + word.size() <= text_.size() && std::memcmp(text_.data() + p + k_, word.data() + k_,
                                                           word.size() - static_cast<std::size_t>(k_)) == 0)
            return p;
    }
    return std::string_view::npos;
}

}  // namespace amplora::insilico
