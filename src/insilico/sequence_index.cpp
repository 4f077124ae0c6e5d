/*
 * Answers next-occurrence queries over a text by looking up a word's leading k letters in a word
 * index built once in the constructor, then comparing only the rest of the word against the text.
 * A word the index cannot code falls back to core::Find, as does every word when the text could
 * not be indexed. IndexPrefixLength picks k from the text length.
 */
#include "insilico/sequence_index.hpp"

#include <algorithm>
#include <cstring>

#include "core/text.hpp"

namespace amplora::insilico {

int IndexPrefixLength(std::size_t textLength, int minimumWordLength) {
    int k = 1;
    while (k < 12 && (std::size_t{1} << (2 * k)) < textLength) ++k;
    return std::max(1, std::min(k, minimumWordLength));
}

SequenceIndex::SequenceIndex(std::string_view text, int k) : text_(text), k_(std::clamp(k, 1, 12)) {
    // Positions are stored as 32-bit values, so a text of UINT32_MAX letters or more is not
    // indexed, and neither is one shorter than a single k-mer.
    if (text.size() < static_cast<std::size_t>(k_) || text.size() >= UINT32_MAX) {
        k_ = 0;  // nothing indexed: every word is searched in the text
        return;
    }
    index_.BuildPositions(text, k_, index::WordIndex::kUnlimited);
}

std::size_t SequenceIndex::Next(std::string_view word, std::size_t from) const {
    // A negative code sends the word to the plain text search, so the answer never depends on
    // whether the index exists.
    const std::int64_t code = k_ > 0 ? index::WordCodeOf(word, k_) : -1;
    if (code < 0) return core::Find(text_, word, from);
    const auto bucket = index_.Find(static_cast<std::uint64_t>(code));
    const auto begin = bucket.begin();
    const auto end = bucket.end();
    // The bucket is ascending, so lower_bound skips every position before `from`; `from` is
    // clamped to fit the 32-bit positions.
    for (auto it = std::lower_bound(begin, end,
                                    static_cast<std::uint32_t>(std::min<std::size_t>(from, UINT32_MAX)));
         it != end; ++it) {
        const std::size_t p = *it;
        // The bucket already guarantees the first k letters match, so only the remainder is
        // compared; the length check keeps memcmp inside the text near its end.
        if (p + word.size() <= text_.size() && std::memcmp(text_.data() + p + k_, word.data() + k_,
                                                           word.size() - static_cast<std::size_t>(k_)) == 0)
            return p;
    }
    return std::string_view::npos;
}

}  // namespace amplora::insilico
