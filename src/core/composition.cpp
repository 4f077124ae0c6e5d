/*
 * Counts the bytes of lower-case nucleotide or protein text into a 256-entry table and turns those
 * counts into a composition: per-letter counts, a degenerate total, a GC count that weights each
 * ambiguity letter by its share of G or C bases, a GC percentage and a purine/pyrimidine balance.
 * CompositionProfile slides a window along the text and adjusts the table by one letter out and
 * one letter in at each step. The molecular weights add a fixed mass per letter. Upper-case
 * letters match none of the named cases.
 */
#include "core/composition.hpp"

#include <algorithm>
#include <array>

namespace amplora::core {

namespace {

using LetterCounts = std::array<std::int64_t, 256>;

// Adds sign to the count of every byte of text.
void AddCounts(LetterCounts& counts, std::string_view text, int sign) {
    for (char ch : text) counts[static_cast<unsigned char>(ch)] += sign;
}

Composition FromCounts(const LetterCounts& counts, std::size_t length) {
    auto n = [&](char letter) {
        return static_cast<std::int32_t>(counts[static_cast<unsigned char>(letter)]);
    };
    Composition comp;
    comp.a = n('a'), comp.t = n('t'), comp.g = n('g'), comp.c = n('c');
    comp.m = n('m'), comp.r = n('r'), comp.s = n('s'), comp.w = n('w'), comp.y = n('y'), comp.k = n('k');
    comp.h = n('h'), comp.v = n('v'), comp.b = n('b'), comp.d = n('d'), comp.n = n('n');
    comp.u = n('u'), comp.i = n('i');
    // u and i are counted but are not degenerate.
    comp.degenerate =
        comp.m + comp.r + comp.s + comp.w + comp.y + comp.k + comp.h + comp.v + comp.b + comp.d + comp.n;
    // Degenerate letters count by the share of their bases that are G or C.
    const double gc = comp.g + comp.c + comp.s + 0.5 * (comp.m + comp.r + comp.y + comp.k + comp.n) +
                      0.66667 * (comp.v + comp.b) + 0.33333 * (comp.h + comp.d);
    comp.gcCount = static_cast<float>(gc);
    // The divisor is every letter counted, so unknown letters lower the percentage. An empty
    // length gives 0.
    comp.cgPercent =
        length > 0
            ? static_cast<float>(static_cast<double>(comp.gcCount) * 100.0 / static_cast<double>(length))
            : 0.0f;
    const std::int64_t purines = comp.r + comp.a + comp.g;
    const std::int64_t pyrimidines = comp.y + comp.t + comp.c;
    // The smaller group is always divided by the larger, so balance lies between 0 and 1: a=3, t=1
    // gives 0.333. With no purine or pyrimidine at all, balance keeps Composition's default.
    if (pyrimidines < purines)
        comp.balance = static_cast<float>(static_cast<double>(pyrimidines) / static_cast<double>(purines));
    else if (pyrimidines >= 1)
        comp.balance = static_cast<float>(static_cast<double>(purines) / static_cast<double>(pyrimidines));
    return comp;
}

}  // namespace

Composition ComputeComposition(std::string_view text) {
    LetterCounts counts{};
    AddCounts(counts, text, 1);
    return FromCounts(counts, text.size());
}

float MolecularWeight(std::string_view text) {
    if (text.empty()) return 0.0f;
    double sum = -61.964;  // loss of the terminal phosphate group
    for (char ch : text) {
        switch (ch) {
            case 'a':
                sum += 313.209;
                break;
            case 't':
                sum += 304.196;
                break;
            case 'c':
                sum += 289.184;
                break;
            case 'g':
                sum += 329.208;
                break;
            case 'u':
                sum += 290.169;
                break;
            case 'i':
                sum += 314.194;
                break;
            // Any other letter adds 309.
            default:
                sum += 309.0;
                break;
        }
    }
    return static_cast<float>(sum);
}

namespace {

// Average residue masses, g/mol; unknown letters weigh 90.
double ResidueMass(char ch) {
    switch (ch) {
        case 'a':
            return 89.09;
        case 'c':
            return 121.15;
        case 'd':
            return 133.1;
        case 'e':
            return 147.1;
        case 'f':
            return 165.2;
        case 'g':
            return 75.1;
        case 'h':
            return 155.2;
        case 'i':
            return 131.1737;
        case 'k':
            return 146.2;
        case 'l':
            return 133.0;
        case 'm':
            return 149.2129;
        case 'n':
            return 132.1;
        case 'p':
            return 115.1311;
        case 'q':
            return 146.1;
        case 'r':
            return 174.21;
        case 's':
            return 105.1;
        case 't':
            return 119.1;
        case 'v':
            return 117.14;
        case 'w':
            return 204.2;
        case 'y':
            return 181.2;
        default:
            return 90.0;
    }
}

}  // namespace

float ProteinMolecularWeight(std::string_view protein) {
    // Empty text gives 0 rather than the lone 17 of water.
    if (protein.empty()) return 0.0f;
    double sum = 0;
    for (char ch : protein) sum += ResidueMass(ch);
    // One water (18 - 1) leaves with every peptide bond.
    return static_cast<float>(sum + 17.0 - 17.0 * static_cast<double>(protein.size()));
}

std::vector<float> CompositionProfile(int mode, std::string_view text, int window) {
    std::vector<float> profile;
    if (text.empty() || window <= 0) return profile;
    // The window is clamped to the text length, so text shorter than the window yields a single
    // value. Text of length 10 with a window of 4 yields 7 values.
    const std::size_t w = std::min<std::size_t>(static_cast<std::size_t>(window), text.size());
    const std::size_t windows = text.size() - w + 1;
    profile.reserve(windows);
    LetterCounts counts{};
    AddCounts(counts, text.substr(0, w), 1);
    for (std::size_t p = 0; p < windows; ++p) {
        // Each step drops text[p-1] and adds text[p+w-1], keeping the counts for exactly the
        // window starting at p.
        if (p > 0) {
            --counts[static_cast<unsigned char>(text[p - 1])];
            ++counts[static_cast<unsigned char>(text[p + w - 1])];
        }
        const Composition comp = FromCounts(counts, w);
        // Mode 1 gives the GC percentage; any other mode gives the balance times 100.
        profile.push_back(mode == 1 ? comp.cgPercent : static_cast<float>(comp.balance * 100.0));
    }
    return profile;
}

}  // namespace amplora::core
