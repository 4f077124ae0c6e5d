#pragma once
// Primer candidates for one region and side; binding-site counts; stem-loops for hairpin probes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/reaction_conditions.hpp"
#include "design/primer_candidate.hpp"
#include "design/task_options.hpp"
#include "insilico/sequence_index.hpp"

namespace amplora::design {

// The primer with the side's LUX or loop tail in front of it (the reverse complement of its own
// 3' end, so that the oligo folds back on itself).
std::string WithTails(std::string primer, const PrimerSideSettings& settings);

// Every concrete a/c/g/t word the blank-separated IUPAC variants stand for, joined by blanks.
// The list grows fourfold with every n of a variant: for short patterns only.
std::string ExpandPatternList(std::string_view pattern);

// An end-composition pattern (blank-separated IUPAC variants) matched letter by letter: Matches
// tells whether a primer end occurs within one of the words the variants stand for, as a search
// of ExpandPatternList's words would, at a cost that grows only with the pattern's length.
class EndPatternMatcher {
  public:
    explicit EndPatternMatcher(std::string_view pattern);
    bool Matches(std::string_view end) const;

  private:
    std::vector<std::vector<std::uint8_t>> variants_;  // per letter, its bases: a 1, c 2, g 4, t 8
};

// Binding sites of `primer` in `text` on both strands: 0, 1 or 2 (counting stops at the second).
// An index of `text` finds the seed words faster, with the same result.
int CountPrimerSites(std::string_view text, std::string_view primer, int K, int E, int M, int X,
                     double similarity, const insilico::SequenceIndex* index = nullptr);

struct StemLoop {
    int start;    // 1-based
    int partner;  // the position pairing with start
    int length;   // stem length
};
std::vector<StemLoop> FindStemLoops(std::string_view text, int word, int minimalStem, int maximalSpan,
                                    double similarity);

// The region's letters as the primer reads them (reverse complement of the stretch when
// `reversed`); `sequence` is the forward sequence the positions refer to. The mode presets and
// corrections stay in `settings` for later regions of the run.
// `sequenceIndex`, when given, indexes settings.sequence for the copy test.
std::vector<PrimerCandidate> SearchCandidates(PrimerSideSettings& settings, std::string_view regionText,
                                              bool reversed, const core::ReactionConditions& conditions,
                                              const insilico::SequenceIndex* sequenceIndex = nullptr);
std::vector<PrimerCandidate> SearchHairpinProbes(const PrimerSideSettings& settings,
                                                 std::string_view regionText,
                                                 const core::ReactionConditions& conditions);

}  // namespace amplora::design
