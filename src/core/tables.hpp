#pragma once
// The constant tables every part of the system reads: letter weights and codes, built-in lists.
// Built once, on first use, and never changed afterwards.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace amplora::core {

// Two-character tables are flat arrays indexed by code(first) * 123 + code(second),
// so that any two characters up to 'z' are one load.
inline constexpr int kPairStride = 123;
inline constexpr std::size_t PairIndex(unsigned char first, unsigned char second) {
    return static_cast<std::size_t>(first) * kPairStride + second;
}
inline constexpr bool InPairRange(unsigned char c) {
    return c < kPairStride;
}

// The degree sign (U+00B0, UTF-8) and "C", written after every temperature in reports.
inline constexpr std::string_view kDegreeUnit =
    "\xC2\xB0"
    "C";

// Default reaction conditions, mol/L; the options file overrides them.
inline constexpr double kDefaultPrimerConcentration = 2e-6;
inline constexpr double kDefaultKClConcentration = 0.05;
inline constexpr double kDefaultMgCl2Concentration = 0.0015;

// Captions of the eleven input layouts, indexed by layout code 0..10.
inline constexpr int kOpenFormatCaptionCount = 11;
extern const std::array<std::string_view, kOpenFormatCaptionCount> kOpenFormatCaptions;

// Primer-binding sites: the 12 nt complementary to a tRNA 3' end that start a retrotransposon's
// internal region (most begin "tgg").
inline constexpr int kPrimerBindingSiteCount = 126;
extern const std::array<std::string_view, kPrimerBindingSiteCount> kPrimerBindingSiteList;

extern const std::array<std::string_view, 16> kDinucleotideList;

struct Trinucleotide {
    std::string_view letters;
    int distinctLetters;  // 1, 2 or 3
};
extern const std::array<Trinucleotide, 64> kTrinucleotideList;

struct NucleotideTables {
    std::vector<std::string> simpleRepeatList;      // 315 perfect-repeat probes for the SSR search
    std::vector<float> degenerateMatchWeight;       // 123 x 123, 0..1
    std::vector<std::string> iupacUnionTable;       // 18 x 18 over kAlignmentAlphabet
    std::array<std::uint8_t, 256> wordCode{};       // 2-bit code per letter
    std::array<std::uint8_t, 256> pyrimidineBit{};  // 1 for pyrimidine-like letters
    std::vector<int> proteinScoreTable;             // 123 x 123, BLOSUM62 on lower-case letters
};

// The alignment alphabet whose order gives each character its IupacUnionTable index (0-based here).
inline constexpr std::string_view kAlignmentAlphabet = "abcdghkmnrstvwyx- ";

const NucleotideTables& Tables();

// Index of `c` in kAlignmentAlphabet, or -1.
int AlignmentIndex(char c);

}  // namespace amplora::core
