/*
 * Finds primer and hairpin-probe candidates in a region of a sequence. SearchCandidates rewrites
 * the side settings through ApplyPresets, then slides a window of the minimum length along the
 * region and rejects windows by a chain of tests (complexity, 3' end pattern, partial melting
 * temperatures, purine/pyrimidine runs, self-dimers, copy counts). It lengthens each surviving
 * window at its 5' end and keeps the most complex length. Overlapping survivors can then be
 * thinned by score, and Finish locates each one in the full sequence and measures it.
 * CountPrimerSites counts binding sites on both strands for the copy tests; FindStemLoops finds
 * the inverted repeats that SearchHairpinProbes turns into probes.
 */
#include "design/candidates.hpp"

#include <algorithm>
#include <cmath>

#include "core/composition.hpp"
#include "core/sequence_ops.hpp"
#include "core/tables.hpp"
#include "core/text.hpp"
#include "oligo/dimer.hpp"
#include "oligo/melting.hpp"
#include "oligo/quality.hpp"

namespace amplora::design {

namespace {

using core::kNotFound;

int RoundHalfEven(double v) {
    // std::nearbyint rounds in the current rounding mode; under the default mode halves go to the
    // even neighbour, so 7.5 gives 8 and 2.5 gives 2.
    return static_cast<int>(std::nearbyint(v));
}

using core::IupacBases;

float Tm0(std::string_view s) {
    // Uses the kAllawi parameters with oligo::kFixedConditions, not the run's reaction conditions.
    return oligo::MeltingTemperature(oligo::kAllawi, s, oligo::kFixedConditions);
}

bool DimerFree(std::string_view w, const PrimerSideSettings& s) {
    // Searches the word against itself with the side's dimer settings; true only when the search
    // reports no dimer.
    return oligo::DimerSearch({w, w, 3, s.dimer3End, s.dimerInternal, s.dimerSimilarity, false, 1}).Count() ==
           0;
}

// An end-composition constraint, or none.
struct EndPattern {
    bool constrained = false;
    bool nRun = false;  // used, but holding a run of n as long as a variant: no constraint
    std::size_t length = 0;
    EndPatternMatcher matcher{""};

    // length is the size of the first space-separated variant. The pattern counts only with more
    // than two characters and fewer than minLength - 3: with minLength 18 that is 3 to 14
    // characters, so "tns nts" counts and "nn" does not. Signed arithmetic keeps a small minLength
    // from wrapping.
    EndPattern(std::string_view text, int minLength) {
        const std::string p(core::Trim(core::ToLower(text)));
        length = std::min(p.find(' '), p.size());
        const bool used = p.size() > 2 && static_cast<std::int64_t>(p.size()) < std::int64_t{minLength} - 3;
        if (!used) return;
        // With "nnn" the first variant is three letters long and the text holds "nnn", so the
        // pattern is used but imposes nothing.
        nRun = p.find(std::string(length, 'n')) != std::string::npos;
        if (nRun) return;
        constrained = true;
        matcher = EndPatternMatcher(p);
    }
    bool Passes(std::string_view end) const { return !constrained || matcher.Matches(end); }
};

// The bases a pattern letter stands for as a set: a 1, c 2, g 4, t 8.
std::uint8_t PatternBases(char c) {
    // Every base that IupacBases gives other than a, c or g sets bit 8; a letter for which it
    // gives no base yields the empty set 0.
    std::uint8_t set = 0;
    for (char b : IupacBases(c))
        set |= static_cast<std::uint8_t>(1u << (b == 'a' ? 0 : b == 'c' ? 1 : b == 'g' ? 2 : 3));
    return set;
}

// A letter of a primer end as such a set; a letter other than a, c, g or t matches nothing.
std::uint8_t EndBase(char c) {
    switch (c) {
        case 'a':
            return 1;
        case 'c':
            return 2;
        case 'g':
            return 4;
        case 't':
            return 8;
        default:
            return 0;
    }
}

// Presets run in the order protein, difficult, any, best, lowCg, and each overwrites the Tm, CG,
// quality and complexity values set before it, so lowCg wins when several flags are set. The lux
// flag leaves the 3' pattern untouched.
void ApplyPresets(PrimerSideSettings& s) {
    const auto set = [&](float t10a, float t10b, float tma, float tmb, float cga, float cgb, int quality,
                         bool lowComplexity) {
        s.minTm10 = t10a, s.maxTm10 = t10b, s.minTm = tma, s.maxTm = tmb, s.minCg = cga, s.maxCg = cgb;
        s.quality = static_cast<std::uint8_t>(quality);
        s.lowComplexity = lowComplexity;
    };
    if (s.protein) {
        set(15, 49, 30, 69, 30, 70, 0, false);
        s.overlapping = 1;
        s.copyTest = 0;
    }
    if (s.difficult) set(20, 49, 35, 69, 30, 70, 20, false);
    if (s.any) {
        set(20, 50, 40, 69, 25, 65, 5, false);
        s.overlapping = 1;
        s.pattern5 = "nnn";
        if (!s.lux) s.pattern3 = "nnn";
    }
    if (s.best) {
        set(35, 49, 57, 69, 45, 60, 80, true);
        s.pattern5 = "nnn";
        if (!s.lux) s.pattern3 = "tns nts";
    }
    if (s.lowCg) {
        set(28, 49, 50, 60, 32, 55, 60, true);
        s.minLength = 25, s.maxLength = 30;
        s.pattern5 = "nnn";
        if (!s.lux) s.pattern3 = "nnn";
    }
    // Values below a floor are reset, then each maximum is pulled above its minimum: minTm 12
    // becomes 35, and minTm 50 with maxTm 40 gives maxTm 65.
    if (s.minTm10 < 10) s.minTm10 = 15;
    if (s.minTm < 15) s.minTm = 35;
    if (s.minCg < 10) s.minCg = 15;
    if (s.minLength < 15) s.minLength = 18;
    // Both lengths pass through HeldPrimerLength before the max is compared with the min.
    s.minLength = HeldPrimerLength(s.minLength);
    s.maxLength = HeldPrimerLength(s.maxLength);
    if (s.maxTm10 < s.minTm10) s.maxTm10 = s.minTm10 + 10;
    if (s.maxTm < s.minTm) s.maxTm = s.minTm + 15;
    if (s.maxCg < s.minCg) s.maxCg = s.minCg + 15;
    if (s.maxLength < s.minLength) s.maxLength = s.minLength + 1;
}

// A window that passed every test: start is its first letter and score its complexity; a score of
// 0 also marks it as dropped by the overlap pass.
struct Raw {
    int start;  // 1-based in the region text
    std::string text;
    int score;
};

// Position, strand and frame of a primer, tails and additions, and its measures.
PrimerCandidate Finish(std::string primer, bool reversed, const PrimerSideSettings& s,
                       const core::ReactionConditions& conditions) {
    PrimerCandidate c;
    if (reversed) {
        // The reverse strand is located through the reverse complement of the untailed primer;
        // only the first occurrence is used, and a miss leaves position 0.
        const std::size_t at = s.sequence.find(core::TransformSequence(primer, core::kReverseComplement));
        c.position = at == std::string::npos ? 0 : static_cast<std::int32_t>(at) + 1;
        c.strand = 0;
        // Frame from the primer's 3'-most position in the sequence: length 20 at position 1 gives
        // 20 % 3 + 1 = 3.
        c.frame =
            static_cast<std::uint8_t>((static_cast<std::int64_t>(primer.size()) + c.position - 1) % 3 + 1);
    } else {
        const std::size_t at = s.sequence.find(primer);
        c.position = at == std::string::npos ? 0 : static_cast<std::int32_t>(at) + 1;
        c.strand = 1;
        // Position 1 gives frame 1, 2 gives 2, 3 gives 3 and 4 gives 1 again.
        c.frame = static_cast<std::uint8_t>((c.position + 2) % 3 + 1);
    }
    // Tails go in before the additions, so the text reads add5, tails, primer, add3. The quality
    // score is taken on the tailed primer alone; the melting temperatures, CG percent and weight
    // include the additions.
    primer = WithTails(std::move(primer), s);
    c.text = s.add5 + primer + s.add3;
    c.quality = c.quality2 = oligo::PrimerQualityScore(primer);
    c.tm = oligo::MeltingTemperature(c.text, conditions);
    c.tm3 = oligo::Tm10(c.text, conditions);
    c.cg = core::ComputeComposition(c.text).cgPercent;
    c.molecularWeight = core::MolecularWeight(c.text);
    return c;
}

}  // namespace

std::string WithTails(std::string primer, const PrimerSideSettings& s) {
    // Reverse complement of the last k letters (fewer when the primer is shorter), used as a 5'
    // tail that can pair with the 3' end.
    const auto tail = [](const std::string& p, std::size_t k) {
        return core::TransformSequence(std::string_view(p).substr(p.size() - std::min(k, p.size())),
                                       core::kReverseComplement);
    };
    if (s.lux) {
        // The shortest 3'-terminal stretch of 5 to 8 letters above 9 deg C, folded back as a 5' tail.
        std::size_t k = 5;
        // Stops at the first k whose 3' stretch is above 9 deg C; when none of 5, 6 and 7
        // qualifies, k ends at 8 untested. For a primer ending "acgtg" and k = 5 the tail is
        // "cacgt".
        for (; k < 8; ++k)
            if (Tm0(std::string_view(primer).substr(primer.size() - std::min(k, primer.size()))) > 9) break;
        primer = tail(primer, k) + primer;
    }
    // The loop tail is taken from the 3' end, which the lux tail leaves unchanged, and goes in
    // front of everything.
    if (s.loop > 0) primer = tail(primer, static_cast<std::size_t>(s.loop)) + primer;
    return primer;
}

EndPatternMatcher::EndPatternMatcher(std::string_view pattern) {
    std::size_t start = 0;
    // Consecutive spaces give empty variants, which are skipped.
    while (start < pattern.size()) {
        std::size_t end = pattern.find(' ', start);
        if (end == std::string_view::npos) end = pattern.size();
        std::vector<std::uint8_t> variant;
        for (char c : pattern.substr(start, end - start)) variant.push_back(PatternBases(c));
        // A variant with a letter that stands for no base stands for no word at all.
        if (!variant.empty() && std::find(variant.begin(), variant.end(), 0) == variant.end())
            variants_.push_back(std::move(variant));
        start = end + 1;
    }
}

bool EndPatternMatcher::Matches(std::string_view end) const {
    // An empty end matches.
    if (end.empty()) return true;
    for (const auto& variant : variants_) {
        // Each variant is tried at every offset where the whole end fits, so an end shorter than a
        // variant may match anywhere inside it: "tag" matches "tns" because t, a and g lie in the
        // sets of t, n and s. An end longer than every variant does not match, and neither does
        // any end when no variant survived construction.
        for (std::size_t at = 0; at + end.size() <= variant.size(); ++at) {
            std::size_t k = 0;
            while (k < end.size() && (variant[at + k] & EndBase(end[k])) != 0) ++k;
            if (k == end.size()) return true;
        }
    }
    return false;
}

std::string ExpandPatternList(std::string_view pattern) {
    std::string out;
    std::size_t start = 0;
    while (start < pattern.size()) {
        std::size_t end = pattern.find(' ', start);
        if (end == std::string_view::npos) end = pattern.size();
        if (end > start) {
            // A variant expands to every word its letters allow: "tns" gives 1 x 4 x 2 = 8 words,
            // in the order IupacBases lists the bases. A letter with no bases leaves no words.
            std::vector<std::string> words = {""};
            for (char c : pattern.substr(start, end - start)) {
                std::vector<std::string> next;
                for (const auto& w : words)
                    for (char b : IupacBases(c)) next.push_back(w + b);
                words = std::move(next);
            }
            for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
        }
        start = end + 1;
    }
    return out;
}

int CountPrimerSites(std::string_view s, std::string_view p, int K, int E, int M, int X, double similarity,
                     const insilico::SequenceIndex* index) {
    // The shorter text is always treated as the primer.
    if (p.size() > s.size()) {
        std::swap(s, p);
        index = nullptr;  // it belongs to the other text
    }
    // The next occurrence of a word at or after `from`: through the index when there is one.
    const auto next = [&](std::string_view word, std::size_t from) {
        return index ? index->Next(word, from) : s.find(word, from);
    };
    const auto lenS = static_cast<int>(s.size());
    const auto lenP = static_cast<int>(p.size());
    // A text shorter than M, or a primer under 10 letters, counts no site.
    if (lenS < M || lenP < 10) return 0;
    // Primers shorter than M are scored on their whole length: lenP 15 with M 18 gives K 8 (7.5
    // rounded to even), E 13 and M 15.
    if (lenP < M) K = RoundHalfEven(lenP / 2.0), E = lenP - 2, M = lenP;
    // Seeds of fewer than four letters are found nearly everywhere (a word of none at every
    // position): the search would test the whole text for every primer.
    if (K < 4) K = 4;
    // Number of seed offsets, each one letter further from the 3' end, kept small enough that
    // every seed stays inside the primer.
    const int W = std::min(K + 3, lenP - K);
    // A similarity above 1 is read as a percent: 85 becomes 0.85, is clamped to 0.5..1 and lowered
    // to 0.84, and a site needs a match fraction strictly above that.
    double t = similarity > 1 ? similarity / 100 : similarity;
    t = std::clamp(t, 0.5, 1.0) - 0.01;
    // One cover for both strands. Counting stops at the second site, so it holds at most two
    // stretches: a short list, where a map of the whole text would cost its length every call.
    std::vector<std::pair<int, int>> coveredStretches;
    const auto covered = [&](int h) {
        return std::any_of(coveredStretches.begin(), coveredStretches.end(),
                           [h](const auto& c) { return h >= c.first && h <= c.second; });
    };
    int count = 0;
    const auto cover = [&](int from, int length) {
        coveredStretches.emplace_back(std::max(from, 1), std::min(from + length - 1, lenS));
    };
    // Counts equal letters at 1-based positions from..to; positions below 1 or beyond either view
    // are ignored.
    const auto matches = [](std::string_view a, std::string_view b, int from, int to) {
        int m = 0;
        for (int i = std::max(from, 1); i <= to; ++i)
            if (i <= static_cast<int>(a.size()) && i <= static_cast<int>(b.size()) && a[i - 1] == b[i - 1])
                ++m;
        return m;
    };
    // Every exact occurrence counts, up to the second, and covers the primer's length from its
    // start so that the seed pass does not count it again.
    const auto exact = [&](std::string_view word) {
        for (std::size_t h = next(word, 0); h != std::string_view::npos && count < 2; h = next(word, h + 1)) {
            ++count;
            cover(static_cast<int>(h) + 1, lenP);
        }
    };
    exact(p);
    for (int j = 1; j <= W && count < 2; ++j) {
        // Seed j is the K letters ending j - 1 letters before the 3' end: lenP 20, K 8 and j 1
        // take letters 13..20.
        const std::string_view seed =
            p.substr(static_cast<std::size_t>(lenP - K - j + 1), static_cast<std::size_t>(K));
        for (std::size_t hit = next(seed, 0); hit != std::string_view::npos && count < 2;) {
            const int h = static_cast<int>(hit) + 1;
            if (covered(h)) {
                hit = next(seed, hit + 1);
                continue;
            }
            // 1-based text position where the whole primer would begin if this hit is its seed.
            const int start = h - (lenP - K - j + 1);
            std::string_view primerPart = p, target;
            int L = lenP;
            // The primer hangs over the start of the text: only its last L letters are compared
            // with the first L letters of the text; an L below M is not scored.
            if (start < 1) {
                L = start + lenP - 1;
                primerPart = p.substr(static_cast<std::size_t>(lenP - std::max(L, 0)));
                target = s.substr(0, static_cast<std::size_t>(std::max(L, 0)));
            } else if (start + lenP - 1 > lenS) {
                L = lenP - (j - 1);
                primerPart = p.substr(0, static_cast<std::size_t>(L));
                target = s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(L));
            } else {
                target = s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(L));
            }
            bool counted = false;
            // Only the last M letters are scored: the 3'-most E may hold at most X mismatches,
            // then matches over all M must exceed t. With M 18, E 5, X 2 and t 0.84, four end
            // matches and twelve before them give 16 / 18 = 0.89, which counts.
            if (L >= M) {
                const int tail = matches(primerPart, target, L - E + 1, L);
                if (E - tail <= X) {
                    const int m = tail + matches(primerPart, target, L - M + 1, L - E);
                    counted = static_cast<double>(m) / M > t;
                }
            }
            if (counted) {
                ++count;
                cover(std::max(start, 1), L);
                // A counted site moves the seed search past its length; a rejected hit moves one
                // letter on.
                hit = next(seed, hit + static_cast<std::size_t>(L));
            } else {
                hit = next(seed, hit + 1);
            }
        }
    }
    // The reverse complement r begins with the complement of the primer's 3' end, so its seeds
    // start j - 1 letters into r and its end positions are 1..E.
    const std::string r = core::TransformSequence(p, core::kReverseComplement);
    if (count < 2) exact(r);
    for (int j = 1; j <= W && count < 2; ++j) {
        const std::string_view seed =
            std::string_view(r).substr(static_cast<std::size_t>(j - 1), static_cast<std::size_t>(K));
        for (std::size_t hit = next(seed, 0); hit != std::string_view::npos && count < 2;) {
            const int h = static_cast<int>(hit) + 1;
            const int start = h - (j - 1);
            // A hit whose primer would start before the text is skipped, with no overhang scoring
            // on this strand.
            if (covered(h) || start < 1) {
                hit = next(seed, hit + 1);
                continue;
            }
            // At the text end the compared length shrinks to what is left, and it still has to
            // reach M.
            int L = std::min(lenP, lenS - start + 1);
            bool counted = false;
            if (L >= M) {
                const std::string_view primerPart =
                    std::string_view(r).substr(0, static_cast<std::size_t>(L));
                const std::string_view target =
                    s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(L));
                const int tail = matches(primerPart, target, 1, E);
                if (E - tail <= X) {
                    const int m = tail + matches(primerPart, target, E + 1, M);
                    counted = static_cast<double>(m) / M > t;
                }
            }
            if (counted) {
                ++count;
                cover(start, L);
                hit = next(seed, hit + static_cast<std::size_t>(L));
            } else {
                hit = next(seed, hit + 1);
            }
        }
    }
    return count;
}

std::vector<StemLoop> FindStemLoops(std::string_view s, int W, int T, int D, double similarity) {
    std::vector<StemLoop> loops;
    const auto n = static_cast<int>(s.size());
    // The word has at least 2 letters, and the minimum stem T is longer than the word and shorter
    // than the text.
    if (W < 2) W = 2;
    if (T <= W) T = W + 1;
    if (T >= n) T = n - 1;
    similarity = std::clamp(similarity, 50.0, 100.0);
    // 80 percent gives 0.79; a stem is kept when its score fraction (j - m) / j is above that.
    const double threshold = (similarity - 1) / 100;
    const std::string r = core::TransformSequence(s, core::kReverseComplement);
    // cover[h] holds the 1-based index into loops of the stem that claimed position h of r, or 0.
    std::vector<int> cover(static_cast<std::size_t>(n) + 2, 0);
    const auto& weight = core::Tables().degenerateMatchWeight;
    const auto S = [&](int i) { return s[static_cast<std::size_t>(i - 1)]; };
    const auto R = [&](int i) { return r[static_cast<std::size_t>(i - 1)]; };
    // A word of s found in the reverse complement r is an inverted repeat; position h of r is
    // position n - h + 1 of s, so p is the last letter of the partner arm.
    for (int i = 1; i <= n - T - 1; ++i) {
        const std::string_view word = s.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(W));
        for (std::size_t hit = r.find(word); hit != std::string::npos; hit = r.find(word, hit + 1)) {
            const int h = static_cast<int>(hit) + 1;
            // Hits arrive in ascending h; the scan of this word ends at the first hit too close to
            // the end for a stem of T, or whose arms lie more than D apart.
            if (i + T > n || h + T > n) break;
            const int p = n - h + 1;
            if (std::abs(p - i) > D) break;
            // A position inside a recorded stem is tried again only when the new word lies beyond
            // that stem on both arms.
            if (const int k = cover[static_cast<std::size_t>(h)]; k != 0) {
                const StemLoop& held = loops[static_cast<std::size_t>(k) - 1];
                if (!(held.partner + held.length < i && held.start + held.length < h)) continue;
            }
            int j = W;
            double m = 0;
            // Extends the stem past the word. Equal letters add 1 to j at no cost; a pair with
            // positive degenerateMatchWeight adds 1 and costs its weight in m; a single mismatch
            // followed by a match is bridged at cost 1 with j += 2; anything else ends the stem.
            while (i + j <= n && h + j <= n) {
                if (S(i + j) == R(h + j)) {
                    ++j;
                    continue;
                }
                const auto a = static_cast<unsigned char>(S(i + j));
                const auto b = static_cast<unsigned char>(R(h + j));
                const float w =
                    core::InPairRange(a) && core::InPairRange(b) ? weight[core::PairIndex(a, b)] : 0.0f;
                if (w > 0) {
                    m += w;
                    ++j;
                } else if (i + j + 1 <= n && h + j + 1 <= n && S(i + j + 1) == R(h + j + 1)) {
                    m += 1;
                    j += 2;
                } else {
                    break;
                }
            }
            // i <= p keeps each repeat once, from its left arm. Example: j 10 with one bridged
            // mismatch gives (10 - 1) / 10 = 0.9, above 0.79.
            if (j >= T && (j - m) / j > threshold && i <= p) {
                loops.push_back({i, p, j});
                // Claims the stem's positions in r, so later hits inside it are skipped.
                for (int q = h; q < h + j && q <= n; ++q)
                    cover[static_cast<std::size_t>(q)] = static_cast<int>(loops.size());
            }
        }
    }
    return loops;
}

std::vector<PrimerCandidate> SearchCandidates(PrimerSideSettings& s, std::string_view region, bool reversed,
                                              const core::ReactionConditions& conditions,
                                              const insilico::SequenceIndex* sequenceIndex) {
    std::vector<PrimerCandidate> out;
    // Returns before ApplyPresets, so a region shorter than the minimum length leaves s unchanged;
    // otherwise the presets are written into the caller's settings.
    if (static_cast<int>(region.size()) < s.minLength) return out;
    ApplyPresets(s);
    const int minLength = s.minLength;
    const EndPattern end5(s.pattern5, minLength);
    const EndPattern end3(s.pattern3, minLength);
    // Complexity threshold: minLength for an n-run 3' pattern, 1.5 x minLength rounded for a
    // constrained one (minLength 20 gives 30), and otherwise 0, which turns the test off.
    const int threshold = end3.nRun ? minLength : end3.constrained ? RoundHalfEven(1.5 * minLength) : 0;
    bool overlapping = s.overlapping;
    std::vector<Raw> raw;
    const auto copySites = [&](std::string_view text, std::string_view w, int e,
                               const insilico::SequenceIndex* index = nullptr) {
        return CountPrimerSites(text, w, s.wordSize, e, s.minComplement, 2, s.percentSimilarity, index);
    };

    // Lengths minLength..maxLength are tried in order, and the first that fails the dimer or copy
    // test ends the search, so longer ones are never tried.
    if (s.snp) {
        // The primer's 3' end lies on the region end, where the SNP is.
        for (int n = 1; n <= s.maxLength - minLength + 1; ++n) {
            const auto length = static_cast<std::size_t>(minLength + n - 1);
            if (length > region.size()) break;
            const std::string_view candidate = region.substr(region.size() - length);
            if (!DimerFree(candidate, s)) break;
            // Two or more sites in the reference text reject the candidate, with the complement
            // length lowered by 4.
            if (s.copyTest && copySites(s.referenceText, candidate, s.minComplement - 4) >= 2) break;
            raw.push_back({static_cast<int>(region.size() - length) + 1, std::string(candidate),
                           oligo::PrimerQualityScore(candidate)});
        }
        overlapping = true;
    } else {
        // N windows of minLength letters; fewer than 30 allow overlapping candidates.
        const int N = static_cast<int>(region.size()) - minLength + 1;
        if (N < 30) overlapping = true;
        // Starting at -100 makes the first window tested; after that at most one window in six is
        // tested.
        int lastComplexityTest = -100;
        // 1-based start of the internal stretch: minLength 20 gives 5, so a 12-letter stretch
        // covers letters 5..16.
        const int middle = RoundHalfEven(minLength / 2.0 - 5);
        // Collection stops once 500 windows are kept.
        for (int i = 1; i <= N && raw.size() < 500; ++i) {
            const std::string_view w =
                region.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(minLength));
            const std::string_view r10 = w.substr(w.size() - std::min<std::size_t>(10, w.size()));
            if (s.lowComplexity && threshold > 0 && i - lastComplexityTest >= 6) {
                lastComplexityTest = i;
                const std::string_view text = minLength > 35 ? w.substr(w.size() - 35) : w;
                // Each trinucleotide present in the last 35 letters (or the whole window) adds its
                // number of distinct letters; a window scoring under the threshold is skipped.
                int sum = 0;
                for (const auto& tri : core::kTrinucleotideList)
                    if (text.find(tri.letters) != std::string_view::npos) sum += tri.distinctLetters;
                if (sum < threshold && sum <= 64) continue;
            }
            // The 3' end is matched over the length of the pattern's first variant.
            if (!end3.Passes(w.substr(w.size() - std::min(end3.length, w.size())))) continue;
            if (s.quality > 70 && oligo::PrimerComplexityScore(w) < s.quality) continue;
            const float t3 = Tm0(r10);
            if (t3 < s.minTm10 || t3 > s.maxTm10) continue;
            const std::string ry = core::ToPurinePyrimidine(w);
            // Nine purines or nine pyrimidines in a row reject the window.
            if (ry.find("yyyyyyyyy") != std::string::npos || ry.find("rrrrrrrrr") != std::string::npos)
                continue;
            // The best preset checks 11-letter 5' and internal stretches against maxTm10; other
            // settings check 12 letters and allow 10 degrees more.
            const std::size_t stretch = s.best ? 11 : 12;
            const float upper = s.best ? s.maxTm10 : s.maxTm10 + 10;
            const float t5 = Tm0(w.substr(0, stretch));
            if (t5 < s.minTm10 || t5 > upper) continue;
            const std::size_t from = static_cast<std::size_t>(std::max(middle, 1)) - 1;
            const float tIn = Tm0(w.substr(std::min(from, w.size()), stretch));
            if (tIn < s.minTm10 || tIn > upper) continue;
            if (!DimerFree(w, s)) continue;
            // Any site in the reference text rejects the window; in its own sequence the window
            // itself is one site, so only a second rejects it.
            if (s.copyTest && minLength >= 15) {
                if (!s.referenceText.empty() && copySites(s.referenceText, w, s.minComplement - 2) > 0)
                    continue;
                if (copySites(s.sequence, w, s.minComplement - 2, sequenceIndex) > 1) continue;
            }
            // Grow at the 5' end to every length up to the max; keep the most complex.
            int bestScore = -1;
            std::string best;
            // The 3' end stays at the window's end, and each step adds one letter at the 5' end: k
            // = 3 starts two letters earlier and is minLength + 2 long.
            for (int k = 1; k <= s.maxLength - minLength + 1; ++k) {
                const int start = i - (k - 1);
                if (start < 1) break;
                const std::string_view t = region.substr(static_cast<std::size_t>(start - 1),
                                                         static_cast<std::size_t>(minLength + k - 1));
                if (!s.lux && !end5.Passes(t.substr(0, std::min(end5.length, t.size())))) continue;
                const float cg = core::ComputeComposition(t).cgPercent;
                if (cg < s.minCg || cg > s.maxCg) continue;
                if (!DimerFree(t, s)) continue;
                const int score = oligo::PrimerComplexityScore(t);
                // Strictly greater, so on equal scores the shorter length is kept.
                if (score > bestScore) bestScore = score, best = std::string(t);
            }
            if (bestScore >= 0)
                raw.push_back({i - static_cast<int>(best.size()) + minLength, best, bestScore});
        }
    }
    // With more than 100 survivors, overlaps are always thinned.
    if (raw.size() > 100) overlapping = false;
    if (!overlapping) {
        // Each surviving entry competes with the entries after it that start within minLength
        // letters; the lower score is set to 0, and on a tie the earlier entry stays. The inner
        // scan stops at the first entry that starts far enough on.
        for (std::size_t a = 0; a < raw.size(); ++a) {
            if (raw[a].score == 0) continue;
            for (std::size_t b = a + 1; b < raw.size(); ++b) {
                if (raw[a].start + minLength <= raw[b].start) break;
                if (raw[a].score >= raw[b].score) {
                    raw[b].score = 0;
                } else {
                    raw[a].score = 0;
                    break;
                }
            }
        }
    }
    // Score 0 marks a dropped entry, so an entry whose complexity score was 0 is never output; at
    // most 100 are finished, in collection order.
    for (const Raw& r : raw) {
        if (r.score == 0) continue;
        if (out.size() >= 100) break;
        out.push_back(Finish(r.text, reversed, s, conditions));
    }
    return out;
}

std::vector<PrimerCandidate> SearchHairpinProbes(const PrimerSideSettings& s, std::string_view region,
                                                 const core::ReactionConditions& conditions) {
    std::vector<PrimerCandidate> out;
    // Stems of at least 7 letters grown from 5-letter words at 80 percent similarity, with arms at
    // most the held max length plus 10 apart.
    for (const StemLoop& loop : FindStemLoops(region, 5, 7, HeldPrimerLength(s.maxLength) + 10, 80)) {
        const int span = loop.partner - loop.start;
        // Only spans strictly between the min and max lengths are kept.
        if (span <= s.minLength || span >= s.maxLength) continue;
        const std::string text(
            region.substr(static_cast<std::size_t>(loop.start - 1), static_cast<std::size_t>(span + 1)));
        // A probe not found as written in the sequence is treated as lying on the reverse strand.
        const bool reversed = s.sequence.find(text) == std::string::npos;
        // A hairpin probe takes no tails and no additions.
        PrimerSideSettings plain;
        // The fresh settings carry only the sequence and empty additions; every other field keeps
        // its default, so tails follow the default lux and loop values.
        plain.sequence = s.sequence;
        plain.add5.clear();
        plain.add3.clear();
        PrimerCandidate c = Finish(text, reversed, plain, conditions);
        // The frame is set to 0 whatever the probe's position.
        c.frame = 0;
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace amplora::design
