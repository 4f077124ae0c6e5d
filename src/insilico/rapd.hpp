#pragma once
// Inverted repeats for single-primer PCR: a stretch whose reverse complement recurs downstream
// within a product-sized distance lets one primer anneal to both strands facing each other.
// Seeds of 7 letters are looked up in the reverse complement and extended both ways, bridging
// transitions and single mismatches; covered positions keep later seeds from finding a repeat
// again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_control.hpp"

namespace amplora::insilico {

struct InvertedRepeat {
    std::int32_t arm1 = 0;     // 1-based start of the first arm in the sequence
    std::int32_t arm2 = 0;     // 1-based start of the second arm, whose reverse complement pairs with arm1
    std::int32_t length = 0;   // letters per arm
    std::int32_t matched = 0;  // length minus the mismatch score, rounded half to even
    std::string armText;       // the first arm as it stands in the sequence
    std::string pairedText;    // the stretch of the reverse complement aligned with it
    std::string consensus;     // IUPAC consensus of the two: the candidate single primer
};

struct InvertedRepeatParameters {
    std::int32_t minLength = 15;      // L, nt: shortest arm accepted
    double threshold = 0.74;          // (similarity % - 1) / 100; (length - score) / length must exceed it
    std::int32_t maxProduct = 10000;  // nt: largest distance between the arm starts
};

// How a seed's occurrences in the reverse complement are found: a word index built once per
// sequence, or a substring search per occurrence. Both give the same repeats in the same order.
enum class SeedLookup { Indexed, Substring };

inline constexpr int kRapdSeedLength = 7;

// The repeats of one cleaned, lower-case sequence in the order they were recorded. Polls
// `control` every few tens of thousands of seeds (throws core::RunCancelled on a stop).
std::vector<InvertedRepeat> FindInvertedRepeats(std::string_view sequence,
                                                const InvertedRepeatParameters& parameters,
                                                const core::RunControl& control = {},
                                                SeedLookup lookup = SeedLookup::Indexed);

}  // namespace amplora::insilico
