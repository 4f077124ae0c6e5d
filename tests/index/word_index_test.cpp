/*
 * Tests WordIndex against PlainIndex, a map-based reference built by brute force. PlainIndex codes
 * each k-letter window through the WordCoding table and drops any window holding a letter without
 * a code. It keeps at most `capacity` starts per code. Codes are packed with the first letter
 * either in the lowest bits or in the highest. WordCodeOf is checked for both packings and for the
 * inputs it refuses.
 */
#include "index/word_index.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace amplora::index {
namespace {

std::string RandomText(std::size_t length, unsigned seed, std::string_view letters) {
    std::mt19937 rng(seed);
    std::string s(length, 'a');
    for (auto& c : s) c = letters[rng() % letters.size()];
    return s;
}

// The plain reading: every start position of every word, first `capacity` per word.
std::map<std::uint64_t, std::vector<std::uint32_t>> PlainIndex(std::string_view text, int k,
                                                               std::uint32_t capacity,
                                                               const WordCoding& coding) {
    std::map<std::uint64_t, std::vector<std::uint32_t>> index;
    for (std::size_t p = 0; p + static_cast<std::size_t>(k) <= text.size(); ++p) {
        std::uint64_t code = 0;
        bool ok = true;
        for (int i = 0; i < k && ok; ++i) {
            // The table maps each byte to a letter code; kNoCode marks a letter outside the
            // alphabet, and the whole window is skipped.
            const std::uint8_t c = (*coding.letters)[static_cast<unsigned char>(text[p + i])];
            if (c == kNoCode)
                ok = false;
            else if (coding.firstLetterLowest)
                code |= std::uint64_t{c} << (i * coding.bitsPerLetter);
            else
                code = (code << coding.bitsPerLetter) | c;
        }
        if (!ok) continue;
        auto& list = index[code];
        // Starts are visited in increasing order, so the earliest `capacity` starts of each word
        // survive.
        if (list.size() < capacity) list.push_back(static_cast<std::uint32_t>(p));
    }
    return index;
}

TEST(WordIndex, EqualsPlainIndexInBothFormsAndCodings) {
    struct Case {
        std::size_t length;
        int k;
        std::uint32_t capacity;
        bool firstLowest;
        std::string_view letters;
    };
    // Short texts on 4^11 cells take the sparse form, long ones on 4^5 the dense form; n and
    // other letters break words.
    const Case cases[] = {{300, 11, 15, false, "acgt"},
                          {300, 11, 2, true, "acgtn"},
                          {20000, 5, 100, false, "acgt"},
                          {20000, 5, 3, true, "aaacgtnx"},
                          {5000, 7, WordIndex::kUnlimited, false, "at"}};
    WordIndex index;  // reused across builds, as a per-thread workspace is
    for (const Case& c : cases) {
        const std::string text = RandomText(c.length, static_cast<unsigned>(c.length + c.k), c.letters);
        // Two bits per letter over kAcgtCodes, so n, x and other letters outside acgt break words.
        const WordCoding coding{&kAcgtCodes, 2, c.firstLowest};
        index.BuildPositions(text, c.k, c.capacity, coding);
        const auto plain = PlainIndex(text, c.k, c.capacity, coding);
        std::size_t stored = 0;
        for (const auto& [code, list] : plain) {
            const auto found = index.Find(code);
            // Each stored list must match the reference exactly, in the same order and cut at the
            // same capacity.
            ASSERT_EQ(std::vector<std::uint32_t>(found.begin(), found.end()), list)
                << c.length << " " << code;
            stored += list.size();
        }
        // Size counts positions stored across all words, after the capacity cut.
        EXPECT_EQ(index.Size(), stored);
        // Looking up the code Cells() must return no positions.
        EXPECT_TRUE(index.Find(index.Cells()).empty());
    }
}

TEST(WordIndex, WordCodeOfMatchesRollingCodeAndRefusesOtherLetters) {
    EXPECT_EQ(WordCodeOf("acgt", 4), 0b00011011);
    EXPECT_EQ(WordCodeOf("acgt", 4, {&kAcgtCodes, 2, true}), 0b11100100);
    // A letter without a code, or a text shorter than k, gives -1.
    EXPECT_EQ(WordCodeOf("acnt", 4), -1);
    EXPECT_EQ(WordCodeOf("acg", 4), -1);
    EXPECT_EQ(WordCodeOf("ACGT", 4), -1);  // letters are compared exactly
}

}  // namespace
}  // namespace amplora::index
