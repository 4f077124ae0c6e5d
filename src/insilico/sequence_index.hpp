#pragma once
// Where a word occurs in a long sequence, without scanning it: positions grouped by their
// leading k-mer, built once per sequence.
#include <cstdint>
#include <string_view>
#include <vector>

#include "index/word_index.hpp"

namespace amplora::insilico {

class SequenceIndex {
  public:
    // Indexes every position by the k letters from it (k <= 12; positions whose k letters are not
    // all a c g t are kept out: a word of a c g t cannot start there).
    SequenceIndex(std::string_view text, int k);

    int PrefixLength() const { return k_; }
    // First position >= from (0-based) where `word` occurs, or npos; the same answer as a
    // substring search of the text. Words shorter than k or holding other letters are searched
    // in the text itself.
    std::size_t Next(std::string_view word, std::size_t from) const;

  private:
    std::string_view text_;
    int k_;
    index::WordIndex index_;  // positions by leading k-mer, ascending within each
};

// A prefix length that keeps the buckets about as many as the positions.
int IndexPrefixLength(std::size_t textLength, int minimumWordLength);

}  // namespace amplora::insilico
