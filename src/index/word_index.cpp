/*
 * Builds the word index in two passes over the same feed. Reset clears the previous build and
 * picks a form, Count tallies each code capped at capacity, and Place turns the tallies into start
 * offsets. Fill then writes each value into its slot through a per-slot cursor, and Finish drops
 * the cursors. The dense form reads start_ by code directly; the sparse form binary-searches a
 * sorted list of distinct codes. Find reads either form.
 */
#include "index/word_index.hpp"

#include <algorithm>
#include <numeric>

namespace amplora::index {

std::int64_t WordCodeOf(std::string_view word, int k, const WordCoding& coding) {
    // A word shorter than k leaves no window, so it returns -1 before rolling.
    if (k <= 0 || word.size() < static_cast<std::size_t>(k)) return -1;
    std::int64_t code = -1;
    // Only one window of k letters fits the slice, so visit runs at most once, and not at all when
    // a letter is uncoded; with the default coding, "ac" and k = 2 give (0 << 2) | 1 = 1.
    ForEachWord(word.substr(0, static_cast<std::size_t>(k)), k, coding,
                [&](std::size_t, std::uint64_t c) { code = static_cast<std::int64_t>(c); });
    return code;
}

void WordIndex::BuildPositions(std::string_view text, int k, std::uint32_t capacity,
                               const WordCoding& coding) {
    // With two bits per letter and k = 8 this is 65536 codes.
    const std::size_t cells = std::size_t{1} << (k * coding.bitsPerLetter);
    Build(cells, capacity, [&](auto&& add) {
        ForEachWord(text, k, coding, [&](std::size_t end, std::uint64_t code) {
            // end is the window's last letter, so end + 1 - k is its 0-based first letter.
            add(code, static_cast<std::uint32_t>(end + 1 - static_cast<std::size_t>(k)));
        });
    });
}

void WordIndex::Reset() {
    added_ = 0;
    pending_.clear();
    codes_.clear();
    values_.clear();
    // The first pass decides the form; until it has run, count densely only when the code
    // space is small enough that zeroing it is cheap anyway.
    dense_ = cells_ <= (std::size_t{1} << 16);
    // The extra entry lets counts sit one slot ahead, so that after the partial sum code c spans
    // start_[c] .. start_[c + 1].
    if (dense_) start_.assign(cells_ + 1, 0);
}

void WordIndex::Count(std::uint64_t code) {
    if (code >= cells_) return;
    ++added_;
    if (dense_) {
        std::uint32_t& n = start_[code + 1];
        // The count stops at capacity, so only the first capacity values of a word get room.
        if (n < capacity_) ++n;
    } else {
        pending_.push_back(code);
    }
}

void WordIndex::Place() {
    // The switch happens once the codes added reach an eighth of the cells, e.g. 131072 words on
    // the 1048576 codes of k = 10.
    if (!dense_ && pending_.size() * 8 >= cells_) {
        // Many words on a large code space: the dense form is cheaper after all.
        dense_ = true;
        start_.assign(cells_ + 1, 0);
        for (std::uint64_t code : pending_) {
            std::uint32_t& n = start_[code + 1];
            if (n < capacity_) ++n;
        }
        pending_.clear();
    }
    if (dense_) {
        std::partial_sum(start_.begin(), start_.end(), start_.begin());
        values_.resize(start_.back());
        // Each code gets one write cursor, starting at its first slot; Fill advances it.
        cursor_.assign(start_.begin(), start_.end() - 1);
        return;
    }
    // Sparse: distinct codes with their capped counts.
    codes_ = pending_;
    std::sort(codes_.begin(), codes_.end());
    std::vector<std::uint32_t> counts;
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < codes_.size();) {
        std::size_t j = i;
        while (j < codes_.size() && codes_[j] == codes_[i]) ++j;
        // Runs of equal codes collapse in place, each with its count capped at capacity.
        codes_[distinct++] = codes_[i];
        counts.push_back(static_cast<std::uint32_t>(std::min<std::size_t>(j - i, capacity_)));
        i = j;
    }
    codes_.resize(distinct);
    start_.assign(distinct + 1, 0);
    // start_[0] stays 0, so slot i spans start_[i] .. start_[i + 1].
    std::partial_sum(counts.begin(), counts.end(), start_.begin() + 1);
    values_.resize(start_.back());
    cursor_.assign(start_.begin(), start_.end() - 1);
    pending_.clear();
}

void WordIndex::Fill(std::uint64_t code, std::uint32_t value) {
    if (code >= cells_) return;
    std::size_t slot;
    if (dense_) {
        slot = static_cast<std::size_t>(code);
        // A cursor that has reached the next start means the word is full; later values are
        // dropped, which keeps the first ones added.
        if (cursor_[slot] == start_[slot + 1]) return;
    } else {
        slot =
            static_cast<std::size_t>(std::lower_bound(codes_.begin(), codes_.end(), code) - codes_.begin());
        if (cursor_[slot] == start_[slot + 1]) return;
    }
    values_[cursor_[slot]++] = value;
}

void WordIndex::Finish() {
    cursor_.clear();
}

std::span<const std::uint32_t> WordIndex::Find(std::uint64_t code) const {
    // An empty start_ means nothing has been built yet.
    if (code >= cells_ || start_.empty()) return {};
    std::size_t slot;
    if (dense_) {
        slot = static_cast<std::size_t>(code);
    } else {
        const auto hit = std::lower_bound(codes_.begin(), codes_.end(), code);
        // In the sparse form a code never added has no entry and finds nothing.
        if (hit == codes_.end() || *hit != code) return {};
        slot = static_cast<std::size_t>(hit - codes_.begin());
    }
    return {values_.data() + start_[slot], values_.data() + start_[slot + 1]};
}

}  // namespace amplora::index
