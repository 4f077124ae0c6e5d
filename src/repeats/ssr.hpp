#pragma once
// Simple sequence repeats (microsatellites): low-complexity stretches found by the number of
// distinct trinucleotides in a sliding window, and their repeat motifs named from the table of
// perfect repeat probes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace amplora::repeats {

struct SsrLocus {
    std::string text;        // the locus sequence
    std::string motif;       // " (UNIT)n" pieces, empty when no probe matched
    std::int32_t start = 0;  // 1-based first position
    std::int32_t end = 0;    // last position
    std::int32_t length = 0;
};

// Loci of a lower-case sequence, in order; none below 23 letters. The list grows as needed.
std::vector<SsrLocus> FindSsrLoci(std::string_view sequence);

struct SsrLevels {
    bool tetra = true, tri = true, di = true, mono = false;
};

// FindSsrLoci (for 18 letters or more), with the motif of each locus.
std::vector<SsrLocus> ClassifySsrLoci(std::string_view sequence, SsrLevels levels);

}  // namespace amplora::repeats
