#pragma once
// The one word index of the engines: letters coded to a few bits, words of k letters rolled
// into an integer code, and per word the values (positions, or any payload) stored in the
// order they were added, up to a capacity per word. In-silico PCR, the copy test, the
// similarity search, the LTR search and the word clusters all seed through it.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace amplora::index {

inline constexpr std::uint8_t kNoCode = 0xFF;
using LetterCodes = std::array<std::uint8_t, 256>;

// a c g t as 0 1 2 3; every other letter (u, degenerate codes, n, gaps) breaks a word.
inline constexpr LetterCodes kAcgtCodes = [] {
    LetterCodes codes{};
    codes.fill(kNoCode);
    codes['a'] = 0, codes['c'] = 1, codes['g'] = 2, codes['t'] = 3;
    return codes;
}();

// How words are coded: the code of each letter, bits per letter, and whether the word's first
// letter takes the lowest bits (else the highest, which sorts codes like the words).
struct WordCoding {
    const LetterCodes* letters = &kAcgtCodes;
    int bitsPerLetter = 2;
    bool firstLetterLowest = false;
};

// Rolls a word of k coded letters along a text one letter at a time, for callers that walk
// several texts in step (a sequence and its reverse complement). k * bitsPerLetter <= 64.
class WordRoller {
  public:
    WordRoller(int k, const WordCoding& coding = {})
        : coding_(coding),
          k_(k),
          mask_(k * coding.bitsPerLetter >= 64 ? ~std::uint64_t{0}
                                               : (std::uint64_t{1} << (k * coding.bitsPerLetter)) - 1),
          topShift_((k - 1) * coding.bitsPerLetter) {}
    // Adds the next letter; true when the last k letters form a word, whose code Code() holds.
    // An uncoded letter breaks the word.
    bool Push(char letter) {
        const std::uint8_t c = (*coding_.letters)[static_cast<unsigned char>(letter)];
        if (c == kNoCode) {
            valid_ = 0;
            code_ = 0;
            return false;
        }
        if (coding_.firstLetterLowest)
            code_ = (code_ >> coding_.bitsPerLetter) | (std::uint64_t{c} << topShift_);
        else
            code_ = ((code_ << coding_.bitsPerLetter) | c) & mask_;
        if (valid_ < k_) ++valid_;
        return valid_ >= k_;
    }
    std::uint64_t Code() const { return code_; }

  private:
    WordCoding coding_;
    int k_;
    std::uint64_t mask_;
    int topShift_;
    std::uint64_t code_ = 0;
    int valid_ = 0;
};

// Calls visit(end, code) for every window of k coded letters, in text order; `end` is the
// 0-based position of the window's last letter. Windows holding an uncoded letter are skipped.
// k * bitsPerLetter must not exceed 64.
template <typename Visit>
void ForEachWord(std::string_view text, int k, const WordCoding& coding, Visit&& visit) {
    if (k <= 0) return;
    WordRoller roller(k, coding);
    for (std::size_t p = 0; p < text.size(); ++p)
        if (roller.Push(text[p])) visit(p, roller.Code());
}

// Code of the first k letters of `word`, or -1 when it is shorter or holds an uncoded letter.
std::int64_t WordCodeOf(std::string_view word, int k, const WordCoding& coding = {});

// Values grouped by word code. Build it with the values in the order they should be found
// again; each word keeps at most `capacity` of them (the first ones added). A built index can
// be built again over new data without giving back its memory: keep one per thread and reuse
// it across calls.
class WordIndex {
  public:
    static constexpr std::uint32_t kUnlimited = UINT32_MAX;

    // `cells` word codes (4^k for nucleotide words); feed(add) must call add(code, value) for
    // every value in order, the same way each time: it is called twice (count, then fill).
    template <typename Feed>
    void Build(std::size_t cells, std::uint32_t capacity, Feed&& feed) {
        cells_ = cells;
        capacity_ = capacity;
        Reset();
        feed([this](std::uint64_t code, std::uint32_t) { Count(code); });
        Place();
        feed([this](std::uint64_t code, std::uint32_t value) { Fill(code, value); });
        Finish();
    }

    // Every position of `text` (0-based start of each word of k letters), in text order.
    void BuildPositions(std::string_view text, int k, std::uint32_t capacity, const WordCoding& coding = {});

    // The values stored for a word, in insertion order; empty for codes out of range.
    std::span<const std::uint32_t> Find(std::uint64_t code) const;
    // True when the word reached its capacity (later values were not stored).
    bool Full(std::uint64_t code) const { return Find(code).size() >= capacity_; }
    std::size_t Cells() const { return cells_; }
    std::size_t Size() const { return values_.size(); }

  private:
    void Reset();
    void Count(std::uint64_t code);
    void Place();
    void Fill(std::uint64_t code, std::uint32_t value);
    void Finish();

    std::size_t cells_ = 0;
    std::uint32_t capacity_ = kUnlimited;
    // Dense form: start_[code] .. start_[code + 1] in values_. Used when the words added are
    // not far fewer than the cells; otherwise the sparse form keeps the distinct codes sorted
    // with their starts, so that a small call on a large code space costs no O(cells) work.
    bool dense_ = true;
    std::vector<std::uint32_t> start_;
    std::vector<std::uint32_t> cursor_;
    std::vector<std::uint32_t> values_;
    std::vector<std::uint64_t> codes_;    // sparse: distinct codes, sorted
    std::vector<std::uint64_t> pending_;  // sparse: codes in order of addition
    std::size_t added_ = 0;
};

}  // namespace amplora::index
