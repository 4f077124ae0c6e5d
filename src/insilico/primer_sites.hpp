#pragma once
// Where a primer would anneal to a sequence: sites on both strands, found from seed words
// near the primer's 3' end and accepted by the 3'-end mismatches and the overall similarity.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace amplora::insilico {

class SequenceIndex;

struct SiteSearchParameters {
    int K = 7;                // seed word size, nt
    int E = 15;               // size of the 3'-end region in which mismatches are limited, nt
    int M = 17;               // minimal complement length: 3'-terminal region counted, nt
    int X = 2;                // mismatches allowed within the E 3'-terminal positions
    double threshold = 0.75;  // similarity, as a fraction (percent above 1 is divided by 100)
};

struct PrimerSite {
    std::string primerPart;       // the primer (strand 1) or its reverse complement (strand 2), aligned
    std::string targetPart;       // the aligned stretch of the sequence
    std::int32_t similarity = 0;  // %
    std::int32_t position = 0;    // 1-based position of the first aligned letter
    std::int16_t strand = 1;      // 1 direct, 2 complementary
    std::int32_t length = 0;      // aligned length
};

inline constexpr std::size_t kMaxSitesPerPrimer = 100;

// Sites of `primer` in `sequence` (exchanged when the primer is the longer), at most 100.
// Letters compare exactly. With an index of the sequence the seed words are looked up in it;
// the sites and their order are the same as without.
std::vector<PrimerSite> FindPrimerSites(std::string_view sequence, std::string_view primer,
                                        SiteSearchParameters parameters,
                                        const SequenceIndex* index = nullptr);

}  // namespace amplora::insilico
