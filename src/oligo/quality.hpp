#pragma once
// Two scores of a single oligo, without a template: the primer quality ("Primer Quality
// (0-140)") and the sequence-diversity score of the candidate search.
#include <cstdint>
#include <string_view>

namespace amplora::oligo {

// Rewards diversity, balanced composition, Tm near 66 deg C, a moderately stable 3' end and no
// self-dimers; at least 5 for 10 letters or more, 2 x length for shorter oligos.
std::int32_t PrimerQualityScore(std::string_view oligo);
// Diversity of the whole oligo and of its 12-letter ends and middle; 3 x length below 13.
std::int32_t PrimerComplexityScore(std::string_view oligo);

}  // namespace amplora::oligo
