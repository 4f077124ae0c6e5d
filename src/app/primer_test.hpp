#pragma once
// The primer test panel: one or two typed oligos, recomputed on every change.
#include <string>

#include "core/reaction_conditions.hpp"

namespace amplora::app {

struct PrimerTestFields {
    std::string Olig1;
    std::string Olig2;
    std::string Oligos3End = "6";       // "Minimal amount of complement bases at 3'-end:"
    std::string OligosInternal = "10";  // "Minimal amount of complement internal bases:"
    std::string OligosSimilar = "80";   // "Dimer local alignment similarity, 50...100%:"
};

struct PrimerTestResult {
    std::string T1, T2;                  // result lines of the two oligos
    std::string lolig1, Lchane, lolig2;  // the dimer drawing shown
    std::string Ta1;                     // suggested annealing range
};

// The reset image: every field back to its start value.
void ResetPrimerTestFields(PrimerTestFields& fields);

PrimerTestResult RecomputePrimerTest(const PrimerTestFields& fields,
                                     const core::ReactionConditions& conditions);

}  // namespace amplora::app
