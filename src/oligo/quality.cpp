/*
 * Scores one oligo in two ways. PrimerQualityScore starts at -20 and adds trinucleotide diversity
 * (counted again inside the last ten letters), composition and Tm terms under kFixedConditions. It
 * then subtracts homopolymer runs and self-dimers found by DimerSearch, with a floor of 5.
 * PrimerComplexityScore sums trinucleotide diversity over the whole oligo and three 12-letter
 * stretches, falling back to dinucleotides. Both scores subtract RunPenalty and round half to
 * even.
 */
#include "oligo/quality.hpp"

#include <cmath>

#include "core/composition.hpp"
#include "core/tables.hpp"
#include "oligo/dimer.hpp"
#include "oligo/melting.hpp"

namespace amplora::oligo {

namespace {

constexpr std::string_view kRuns[] = {"aaaaa", "ttttt", "ccccc", "ggggg"};

bool Occurs(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// Adds 15 for each kind of five-letter homopolymer that is present, so at most 60; a kind that
// occurs several times still counts once.
float RunPenalty(std::string_view oligo) {
    float penalty = 0;
    for (auto run : kRuns)
        if (Occurs(oligo, run)) penalty += 15;
    return penalty;
}

// nearbyint follows the current rounding mode, which by default sends halves to the even
// neighbour: 12.5 gives 12 and 13.5 gives 14.
std::int32_t RoundHalfEven(float value) {
    return static_cast<std::int32_t>(std::nearbyint(value));
}

}  // namespace

std::int32_t PrimerQualityScore(std::string_view oligo) {
    const auto length = static_cast<std::int32_t>(oligo.size());
    if (length < 10) return 2 * length;
    const std::string_view r10 = oligo.substr(oligo.size() - 10);
    const std::string_view l10 = oligo.substr(0, 10);
    float q = -20;
    for (const auto& tri : core::kTrinucleotideList) {
        if (Occurs(oligo, tri.letters)) q += static_cast<float>(tri.distinctLetters);
        if (Occurs(r10, tri.letters)) q += static_cast<float>(tri.distinctLetters);
    }
    q -= RunPenalty(oligo);
    const core::Composition comp = core::ComputeComposition(oligo);
    q -= 50 * std::fabs(1 - comp.balance) + 1.5f * static_cast<float>(comp.degenerate);
    const float cg = comp.cgPercent;
    // Each tent term peaks at its centre: G+C 50% adds 25, and 40% or 60% adds 15; Tm 66 adds 30;
    // a 3'-end Tm of 45 adds 25; a 5'-end Tm of 45 adds 15.
    q += cg >= 50 ? 75 - cg : cg - 25;
    const float tm = MeltingTemperature(kSugimoto, oligo, kFixedConditions);
    q += tm >= 66 ? 96 - tm : tm - 36;
    const float t3 = MeltingTemperature(kAllawi, r10, kFixedConditions);
    q += t3 < 45 ? t3 - 20 : 70 - t3;
    const float t5 = MeltingTemperature(kAllawi, l10, kFixedConditions);
    q += t5 < 45 ? t5 - 30 : 60 - t5;
    // Self-dimers: internal ones cost 20, 3'-end ones 40, end-to-end ones 30.
    DimerParameters self{oligo, oligo, 4, 6, 10, 0.8, false, 500};
    const DimerResult dimers = DimerSearch(self);
    for (int n = 1; n <= dimers.Count(); ++n) {
        const DimerKind kind = dimers.drawings[static_cast<std::size_t>(n)].kind;
        q -= kind == kThreeEnd ? 40.0f : kind == kEndToEnd ? 30.0f : 20.0f;
    }
    if (q < 5) q = 5;
    return RoundHalfEven(q);
}

std::int32_t PrimerComplexityScore(std::string_view oligo) {
    const auto length = static_cast<std::int32_t>(oligo.size());
    if (length < 13) return 3 * length;
    // The middle stretch starts at position round(length / 2 - 5), counted from 1.
    const auto middle = static_cast<std::size_t>(std::nearbyint(length / 2.0 - 5)) - 1;
    const std::string_view texts[] = {oligo, oligo.substr(0, 12), oligo.substr(oligo.size() - 12),
                                      oligo.substr(middle, 12)};
    float s = 0;
    for (const auto& tri : core::kTrinucleotideList)
        for (auto text : texts)
            if (Occurs(text, tri.letters)) s += static_cast<float>(tri.distinctLetters);
    // Dinucleotides count only when no listed trinucleotide occurs in any of the four texts.
    if (s == 0) {
        for (auto di : core::kDinucleotideList)
            for (auto text : texts)
                if (Occurs(text, di)) s += 1;
    }
    s -= RunPenalty(oligo);
    return RoundHalfEven(s) + 5;
}

}  // namespace amplora::oligo
