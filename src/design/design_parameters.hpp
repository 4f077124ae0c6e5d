#pragma once
// The defaults of every primer and probe design, as the options window supplies them.
#include <cstdint>
#include <string>
#include <string_view>

namespace amplora::design {

// The longest primer or probe any design mode makes, in nt: microarray probes reach 70 letters
// and a native hairpin probe spans up to the maximal length, so lengths are held at 100. Beyond
// that the growth of every window to each length costs far more than any design could use.
inline constexpr std::int32_t kLongestPrimerLength = 100;
// A primer length above the longest is held at the longest.
constexpr std::int32_t HeldPrimerLength(std::int32_t length) {
    return length > kLongestPrimerLength ? kLongestPrimerLength : length;
}

struct DesignParameters {
    std::string datasetFilePath;  // reference dataset of the non-specific binding test
    std::int32_t synchronizingParameters = 0;
    std::int32_t synchronizingMode = 0;  // 0 none, 1 by names, 2 excluding by names
    float percentSimilarity = 75;        // %, 40..100
    std::string pattern5 = "nnn";        // 5'-end composition pattern(s)
    std::string pattern3 = "wss ssa swa sws";
    std::string datasetText;
    std::int32_t dimer3End = 6;       // nt at the 3' end of a dimer, 5..10
    std::int32_t dimerInternal = 10;  // nt of an internal dimer, 5..15
    float dimerSimilarity = 80;       // %, 50..100
    std::int16_t copyTest = 1;        // non-specific binding test on (1) or off (0)
    std::int32_t minLength = 21;      // nt
    std::int32_t maxLength = 23;      // nt
    std::int32_t reserved = 0;
    float maxTm10 = 48;  // deg C, Tm of the ten 3'-terminal bases
    float minTm10 = 32;
    float maxCg = 60;  // %
    float minCg = 45;
    float maxTm = 65;  // deg C
    float minTm = 55;
};

// End-composition patterns: lower case, letters of the IUPAC code and separating blanks.
std::string NormalizeEndPattern(std::string_view pattern);

// The parameters written as header options, ending in " \r\n", so that a user's own header
// options (which come first) win.
std::string OptionText(const DesignParameters& p, bool overlapping);

}  // namespace amplora::design
