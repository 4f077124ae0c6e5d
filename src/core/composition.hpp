#pragma once
// Base composition, CG content, molecular weight and sliding-window profiles.
#include <cstdint>
#include <string_view>
#include <vector>

namespace amplora::core {

struct Composition {
    std::int32_t a = 0, t = 0, g = 0, c = 0;
    std::int32_t m = 0, r = 0, s = 0, w = 0, y = 0, k = 0, h = 0, v = 0, b = 0, d = 0, n = 0;
    std::int32_t u = 0, i = 0;
    std::int32_t degenerate = 0;  // m + r + s + w + y + k + h + v + b + d + n
    float cgPercent = 0;          // weighted CG content, % of the text length
    float balance = 0;            // min(purines, pyrimidines) / max, 0..1
    float gcCount = 0;            // weighted number of G/C positions
};

// Counts lower-case letters only; every other character still counts in the length.
Composition ComputeComposition(std::string_view text);

// Oligo mass, g/mol: 0 for an empty text.
float MolecularWeight(std::string_view text);
float ProteinMolecularWeight(std::string_view protein);

// Linguistic complexity of every window of `window` letters (capped at the text length), in %
// of the largest vocabulary an alphabet of `alphabetSize` letters allows. Element p-1 holds the
// window starting at position p.
std::vector<float> LinguisticComplexity(int alphabetSize, std::string_view text, int window);

// Mode 1: CG percent per window; any other mode: purine/pyrimidine balance x 100 per window.
std::vector<float> CompositionProfile(int mode, std::string_view text, int window);

}  // namespace amplora::core
