#pragma once
// A primer (or probe) found for one side of one sequence, with the values the pairing and the
// reports need.
#include <cstdint>
#include <string>

namespace amplora::design {

struct PrimerCandidate {
    std::string text;           // 5'-addition + primer (with any tail) + 3'-addition
    float tm = 0;               // deg C, options model and conditions
    float tm3 = 0;              // deg C, of the last 10 letters
    std::int32_t position = 0;  // 1-based position in the forward sequence
    float cg = 0;               // %
    float molecularWeight = 0;
    std::int32_t quality = 0;
    std::int32_t quality2 = 0;
    std::uint8_t strand = 1;  // 1 forward, 0 reverse
    std::uint8_t frame = 1;   // codon frame class 1..3
    std::string name;
    std::int32_t region = 0;  // 1-based index of the side's region it belongs to
    std::uint8_t regionKind = 0;
    bool fixed = false;  // given by the user ("fp="), not searched
};

}  // namespace amplora::design
