/*
 * Recomputes the engine's local strings and alignments by brute force, so the tests can require
 * identical results. Find normalizes the parameters and picks a word-index setup or the substring
 * scan by engine. It then hands the strings to ChainStrings, together with the same texts they
 * were found in. IndexStrings and ScanStrings both seed on word hits and grow each seed with
 * Extend. They skip a seed that a recorded string already covers, and drop a new string that holds
 * the start of an earlier one. Every text access goes through L because positions are counted from
 * 1.
 */
#pragma once
// A plain transcription of the local-string search, kept for comparison with the engine: a
// fresh index of every word code with its first positions, a fresh per-position map of A, and a
// linear look through all earlier strings; the substring scan with repeated substring searches
// and a list of strings per position of A. Slow on purpose; 1-based like the description.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/sequence_ops.hpp"
#include "core/tables.hpp"
#include "similarity/similarity_search.hpp"

namespace amplora::similarity::plain {

// K is the word length and capacity caps how many A positions are kept per word code. pupyIndex
// codes each letter with one pyrimidine bit instead of the two-bit word code.
struct Setup {
    int K;
    unsigned capacity;
    bool pupyIndex;
};

// Returns letter p of t counting from 1, so p must lie in 1..t.size(); callers check the bounds
// before calling.
inline char L(std::string_view t, long p) {
    return t[static_cast<std::size_t>(p - 1)];
}

// Extension and acceptance shared by the index and scan forms, as described: right, then left.
inline bool Extend(std::string_view A, std::string_view B, long pA, long qB, long off, long matches,
                   int minString, double threshold, LocalString& out) {
    // Assumes the first off letters from pA and qB are already counted in matches. A mismatch is
    // bridged only when the next two letters match on both texts: that adds 2 matches and 3 to the
    // length. For example, a 7-letter seed followed by 10 matches and one bridged mismatch gives
    // off 20 and matches 19.
    const long lenA = static_cast<long>(A.size()), lenB = static_cast<long>(B.size());
    while (qB + off <= lenB && pA + off <= lenA) {
        if (L(A, pA + off) == L(B, qB + off)) {
            matches += 1;
            off += 1;
        } else if (qB + off + 2 <= lenB && pA + off + 2 <= lenA && L(A, pA + off + 1) == L(B, qB + off + 1) &&
                   L(A, pA + off + 2) == L(B, qB + off + 2)) {
            matches += 2;
            off += 3;
        } else {
            break;
        }
    }
    long left = 0;
    // Left growth mirrors the right one. left counts how far the start moves back, and off keeps
    // growing so that it stays the total length.
    while (qB - left - 1 >= 1 && pA - left - 1 >= 1) {
        if (L(A, pA - left - 1) == L(B, qB - left - 1)) {
            matches += 1;
            off += 1;
            left += 1;
        } else if (qB - left - 3 >= 1 && pA - left - 3 >= 1 && L(A, pA - left - 2) == L(B, qB - left - 2) &&
                   L(A, pA - left - 3) == L(B, qB - left - 3)) {
            matches += 2;
            off += 3;
            left += 3;
        } else {
            break;
        }
    }
    // Both tests are strict: a string of exactly minString letters is rejected, and so is one
    // whose ratio equals threshold.
    if (!(off > minString)) return false;
    const float ratio = static_cast<float>(matches) / static_cast<float>(off);
    if (!(ratio > threshold)) return false;
    // The fourth field receives the match count, not a ratio.
    out = {static_cast<std::int32_t>(pA - left), static_cast<std::int32_t>(qB - left),
           static_cast<std::int32_t>(off), static_cast<float>(matches)};
    return true;
}

// True if a recorded string starts inside s on both A and B, from s's start to one before its end;
// the callers then drop s, so it never swallows an earlier string.
inline bool StartsInside(const std::vector<LocalString>& strings, const LocalString& s) {
    for (const LocalString& j : strings)
        if (s.startA <= j.startA && j.startA < s.startA + s.length && s.startB <= j.startB &&
            j.startB < s.startB + s.length)
            return true;
    return false;
}

// The range reaches one past the string's last letter, so a seed at startA + length and startB +
// length also counts as covered.
inline bool Covers(const LocalString& s, long pA, long qB) {
    return s.startA <= pA && pA < s.startA + s.length + 1 && s.startB <= qB && qB < s.startB + s.length + 1;
}

inline std::vector<LocalString> IndexStrings(std::string_view A, std::string_view B, const Setup& setup,
                                             int minString, double threshold) {
    const auto& tables = core::Tables();
    const long lenA = static_cast<long>(A.size()), lenB = static_cast<long>(B.size());
    const int K = setup.K;
    // Builds the code of the K-letter word that ends at end, using two bits per letter or one bit
    // with the pyrimidine table; K = 11 therefore needs 22 bits.
    const auto codeOf = [&](std::string_view t, long end) {
        unsigned long code = 0;
        for (int i = 0; i < K; ++i) {  // first letter of the word in the lowest bits
            const auto c = static_cast<unsigned char>(L(t, end - K + 1 + i));
            code |= static_cast<unsigned long>(setup.pupyIndex ? tables.pyrimidineBit[c] : tables.wordCode[c])
                    << (i * (setup.pupyIndex ? 1 : 2));
        }
        return code;
    };
    const long shift = setup.pupyIndex ? 6 : K - 1;  // stored: p - 6, or the word's first letter
    std::map<unsigned long, std::vector<long>> index;
    // A positions are visited in ascending order, so each code keeps its first capacity
    // occurrences and ignores later ones.
    for (long p = K; p <= lenA; ++p) {
        auto& list = index[codeOf(A, p)];
        if (list.size() < setup.capacity) list.push_back(p - shift);
    }
    const bool self = A == B;
    // map[p] holds the 1-based number of the last string recorded over A position p, with 0
    // meaning none; Covers checks only that one string.
    std::vector<int> map(static_cast<std::size_t>(lenA + 1), 0);
    std::vector<LocalString> strings;
    for (long q = K; q <= lenB; ++q) {
        const long qB = q - shift;
        const auto found = index.find(codeOf(B, q));
        if (found == index.end()) continue;
        for (const long pA : found->second) {
            const int last = map[static_cast<std::size_t>(pA)];
            if (last > 0 && Covers(strings[static_cast<std::size_t>(last - 1)], pA, qB)) continue;
            // In self mode only pairs whose B position lies after the A position are tried, which
            // leaves out the diagonal and the mirrored copy of each repeat.
            if (self && qB <= pA) continue;
            // With the two-bit code the whole word counts as K matched letters. Equal one-bit
            // pyrimidine codes do not imply equal letters, so in that mode extension starts from
            // zero and compares each letter itself.
            const long seed = setup.pupyIndex ? 0 : K;
            LocalString s;
            if (!Extend(A, B, pA, qB, seed, seed, minString, threshold, s)) continue;
            if (StartsInside(strings, s)) continue;
            strings.push_back(s);
            // Marks every A position of the new string with its number, overwriting older marks
            // there.
            for (long p = s.startA; p < s.startA + s.length; ++p)
                map[static_cast<std::size_t>(p)] = static_cast<int>(strings.size());
        }
    }
    return strings;
}

inline std::vector<LocalString> ScanStrings(std::string_view A, std::string_view B, int K, int minString,
                                            double threshold) {
    const long lenA = static_cast<long>(A.size()), lenB = static_cast<long>(B.size());
    // Caps each per-position list at 50 while A has at most a million letters, and at 80,000,000 /
    // lenA above that; for example, two million letters give 40.
    const std::size_t capacity = lenA > 1000000 ? static_cast<std::size_t>(80000000 / lenA) : 50;
    const bool self = A == B;
    std::vector<std::vector<int>> recorded(static_cast<std::size_t>(lenA + 1));
    std::vector<LocalString> strings;
    // Each seed is the K-letter substring of B starting at q, and the last start tried is lenB - K
    // - 1.
    for (long q = 1; q <= lenB - K - 1; ++q) {
        const std::string seed(B.substr(static_cast<std::size_t>(q - 1), static_cast<std::size_t>(K)));
        // Hits come in ascending A order, which lets the self-mode test below break out of the
        // loop instead of continuing.
        for (std::size_t hit = A.find(seed); hit != std::string_view::npos; hit = A.find(seed, hit + 1)) {
            const long pA = static_cast<long>(hit) + 1;
            // In self mode, once a hit is at or after q every later hit is too, so the remaining
            // hits are skipped.
            if (self && pA >= q) break;
            bool inside = false;
            // Unlike the index form, this checks every string recorded at pA, not just the last
            // one.
            for (int j : recorded[static_cast<std::size_t>(pA)])
                inside = inside || Covers(strings[static_cast<std::size_t>(j)], pA, q);
            if (inside) continue;
            LocalString s;
            // find guarantees that the K seed letters are equal, so extension starts with K
            // matched letters.
            if (!Extend(A, B, pA, q, K, K, minString, threshold, s)) continue;
            if (StartsInside(strings, s)) continue;
            strings.push_back(s);
            // Each position stores 0-based string indices until its list reaches capacity; later
            // strings over that position are not recorded there.
            for (long p = s.startA; p < s.startA + s.length; ++p)
                if (recorded[static_cast<std::size_t>(p)].size() < capacity)
                    recorded[static_cast<std::size_t>(p)].push_back(static_cast<int>(strings.size() - 1));
        }
    }
    return strings;
}

// The whole search in plain form, chained by the engine's ChainStrings.
inline std::vector<SimilarityAlignment> Find(SimilarityEngine engine, SimilaritySearchParameters p) {
    p = NormalizeParameters(engine, p);
    const double threshold = SimilarityThreshold(p.similarity);
    // The texts are copied because the scan branch may replace both with their purine-pyrimidine
    // form, and ChainStrings must receive the texts the strings were found in.
    std::string a(p.A), b(p.B);
    std::vector<LocalString> strings;
    // Each index engine has a fixed word length and capacity; every other engine, Scan included,
    // falls to the substring scan with p.K.
    switch (engine) {
        case SimilarityEngine::Index7:
            strings = IndexStrings(a, b, {7, 100, false}, p.minString, threshold);
            break;
        case SimilarityEngine::Index11:
            strings = IndexStrings(a, b, {11, 15, false}, p.minString, threshold);
            break;
        case SimilarityEngine::PurinePyrimidine:
            strings = IndexStrings(a, b, {11, 400, true}, p.minString, threshold);
            break;
        default:
            if (p.pupy) a = core::ToPurinePyrimidine(a), b = core::ToPurinePyrimidine(b);
            strings = ScanStrings(a, b, p.K, p.minString, threshold);
            break;
    }
    if (strings.empty()) return {};
    return ChainStrings(strings, a, b, p.K, p.minAlign, p.maxGap);
}

}  // namespace amplora::similarity::plain
