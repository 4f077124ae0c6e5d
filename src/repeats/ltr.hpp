#pragma once
// LTR retrotransposons: the 5' long terminal repeat ends in "ca" (or "ta") just before a
// primer-binding site (PBS) complementary to a tRNA 3' end. FindLtrCopies takes the LTR-sized
// stretch before each PBS and finds every stretch of the sequence, on either strand, that shares
// its 3' part; LocateLtrEnds finds known LTRs in a chromosome for the full-size extraction.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_control.hpp"
#include "index/word_index.hpp"

namespace amplora::repeats {

// Working memory of the LTR search, kept by the caller across sequences and files: the word
// index of both strands (16,384 words x at most 1,000 positions, about 66 MB once full) and one
// mark byte per position and strand. Nothing here is given back between sequences.
struct LtrWorkspace {
    index::WordIndex words;
    std::vector<std::uint8_t> markS, markR;  // 1-based; index 0 unused
};

// The longest sequence the search takes: positions of both strands share 32-bit index slots.
inline constexpr std::int64_t kMaxLtrSequence = (std::int64_t{1} << 31) - 64;

// Seeds of the search: 7-letter words, at most 1,000 positions per word (both strands).
inline constexpr int kLtrWord = 7;
inline constexpr std::uint32_t kLtrWordPositions = 1000;

// Ends of LTR copies of S (`r` is its reverse complement), appended to `ends`: a positive end is
// the last position of the copy in S, a negative one minus its last position in R (1-based).
// `len` is the LTR length (the caller clamps it). Returns the number of ends appended.
// Sequences longer than kMaxLtrSequence give none.
std::size_t FindLtrCopies(std::string_view s, std::string_view r, int len, std::vector<std::int64_t>& ends,
                          LtrWorkspace& workspace, const core::RunControl& control = {});

// The copy that ends at `end`: S[max(1, E-len+1) .. E] or R[...] for a negative end, cut at the
// sequence end.
std::string_view LtrCopy(std::string_view s, std::string_view r, std::int64_t end, int len);

struct LtrEnd {
    std::int64_t end = 0;    // 1-based last position of the LTR in the chromosome
    bool fivePrime = false;  // followed within 4 letters by "gg": the PBS of a 5' LTR
};

// Ends of the known LTRs `ltrs` in chromosome `c` (at least 100 letters), sorted ascending.
// Each LTR is looked for by 50 probes of 50 letters from its 3' part; LTRs shorter than 50 + k - 1
// letters have no k-th probe. `marks` is working memory.
std::vector<LtrEnd> LocateLtrEnds(std::string_view c, std::span<const std::string_view> ltrs,
                                  std::vector<std::uint8_t>& marks, const core::RunControl& control = {});

// What the full-size extraction cuts from a chromosome of `length` letters: a full-size element
// from `len` letters before a 5' LTR end to the next end when that one is a 3' LTR within 10,000
// letters, otherwise a solo LTR from `len` before the end to the end. 1-based, inclusive, cut
// to the chromosome.
struct RetroPiece {
    bool fullSize = false;
    std::int64_t start = 0, end = 0;
};
std::vector<RetroPiece> PairLtrEnds(std::span<const LtrEnd> ends, std::int64_t length, std::int64_t len);

}  // namespace amplora::repeats
