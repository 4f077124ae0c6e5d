/*
 * Finds where a primer can bind a sequence, on both strands, with mismatches allowed. Exact copies
 * are taken first. Then K-letter seeds from the primer's 3' end are looked up, and the primer is
 * laid ungapped over the sequence at the offset each seed implies. A pair is kept when its E 3'
 * letters have at most X mismatches and its match fraction beats the threshold. Search holds the
 * texts and a covered mark per position, so hits inside an accepted site are not examined again;
 * the marks are cleared between strands, and results stop at kMaxSitesPerPrimer.
 */
#include "insilico/primer_sites.hpp"

#include <algorithm>
#include <cmath>

#include "core/sequence_ops.hpp"
#include "core/text.hpp"
#include "insilico/sequence_index.hpp"

namespace amplora::insilico {

namespace {

using core::kNotFound;

// Positions are 1-based throughout, as the search is described; text access converts.
class Search {
  public:
    // covered_ is indexed by 1-based position, so slot 0 is unused and the size leaves one spare
    // slot past the sequence end.
    Search(std::string_view s, std::string_view p, const SiteSearchParameters& params,
           const SequenceIndex* index)
        : s_(s), p_(p), params_(params), index_(index), covered_(s.size() + 2, false) {}

    // First occurrence of `word` at or after 1-based position `from`, or 0.
    std::int64_t Occurrence(std::string_view word, std::int64_t from) const {
        if (from < 1) from = 1;
        const auto start = static_cast<std::size_t>(from - 1);
        const std::size_t hit = index_ ? index_->Next(word, start) : core::Find(s_, word, start);
        // The hit is 0-based; adding 1 makes it 1-based and leaves 0 free to mean no occurrence.
        return hit == kNotFound ? 0 : static_cast<std::int64_t>(hit) + 1;
    }

    char S(std::int64_t i) const { return s_[static_cast<std::size_t>(i - 1)]; }
    std::string_view Slice(std::int64_t from, std::int64_t length) const {
        // A slice starting past the end is empty; one running past the end is cut short by substr.
        if (from > static_cast<std::int64_t>(s_.size())) return {};
        return s_.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(length));
    }
    // Positions from .. from + length - 1 that lie in the sequence.
    void Cover(std::int64_t from, std::int64_t length) {
        // Only positions 1 .. sequence length are marked, so an overhanging site marks just its
        // part inside the sequence.
        for (std::int64_t i = std::max<std::int64_t>(from, 1);
             i < from + length && i <= static_cast<std::int64_t>(s_.size()); ++i)
            covered_[static_cast<std::size_t>(i)] = true;
    }
    bool Covered(std::int64_t i) const { return covered_[static_cast<std::size_t>(i)]; }
    void ClearCovered() { std::fill(covered_.begin(), covered_.end(), false); }

    std::string_view s_, p_;
    SiteSearchParameters params_;
    const SequenceIndex* index_;
    std::vector<bool> covered_;
};

// Matches at 1-based positions [from, to] of the two aligned parts.
std::int64_t Matches(std::string_view a, std::string_view b, std::int64_t from, std::int64_t to) {
    std::int64_t m = 0;
    // Positions past the end of either part count as mismatches.
    for (std::int64_t i = std::max<std::int64_t>(from, 1); i <= to; ++i)
        if (i <= static_cast<std::int64_t>(a.size()) && i <= static_cast<std::int64_t>(b.size()) &&
            a[static_cast<std::size_t>(i - 1)] == b[static_cast<std::size_t>(i - 1)])
            ++m;
    return m;
}

std::int32_t Percent(std::int64_t m, std::int64_t length) {
    // The result is rounded to the nearest whole percent: 19 matches over 22 letters give 86.
    return static_cast<std::int32_t>(
        std::nearbyint(100.0 * static_cast<double>(m) / static_cast<double>(length)));
}

}  // namespace

std::vector<PrimerSite> FindPrimerSites(std::string_view sequence, std::string_view primer,
                                        SiteSearchParameters params, const SequenceIndex* index) {
    std::vector<PrimerSite> sites;
    if (primer.size() > sequence.size()) {
        // The shorter text is always treated as the primer, so the two may come in either order.
        std::swap(primer, sequence);
        index = nullptr;  // the index belongs to the other text
    }
    const auto lenS = static_cast<std::int64_t>(sequence.size());
    const auto lenP = static_cast<std::int64_t>(primer.size());
    // A primer under 10 letters, or a sequence shorter than M, yields no sites.
    if (lenS < params.M || lenP < 10) return sites;
    if (lenP < params.M) {
        // A primer shorter than M sets the lengths from its own: with 15 letters, K = 8, E = 13
        // and M = 15.
        params.K = static_cast<int>(std::nearbyint(static_cast<double>(lenP) / 2));
        params.E = static_cast<int>(lenP) - 2;
        params.M = static_cast<int>(lenP);
    }
    // These lines enforce K >= 4, then E >= K, then M >= E, so that the tail can hold a seed and
    // the counted region can hold the tail.
    if (params.K < 4) params.K = 4;
    if (params.E < params.K) params.E = params.K + 2;
    if (params.M < params.E) params.M = params.E + 5;
    const std::int64_t K = params.K, E = params.E, M = params.M, X = params.X;
    // W seed offsets are tried; with 22 letters and K = 8 that is min(11, 14) = 11.
    const std::int64_t W = std::min<std::int64_t>(K + 3, lenP - K);
    // A threshold given as a percent becomes a fraction. Taking off 0.01 lets the strict
    // comparison accept a ratio equal to the threshold, so a threshold of 80 accepts 0.80.
    double threshold = params.threshold > 1 ? params.threshold / 100 : params.threshold;
    threshold = std::clamp(threshold, 0.6, 1.0) - 0.01;

    Search search(sequence, primer, params, index);
    const auto full = [&]() { return sites.size() >= kMaxSitesPerPrimer; };

    // Exact occurrences of a whole text (the primer, or its reverse complement).
    const auto exactSites = [&](std::string_view word, std::int16_t strand) {
        for (std::int64_t h = search.Occurrence(word, 1); h != 0; h = search.Occurrence(word, h + 1)) {
            if (full()) return;
            sites.push_back({std::string(word), std::string(word), 100, static_cast<std::int32_t>(h), strand,
                             static_cast<std::int32_t>(lenP)});
            // Marking the whole copy keeps the seed loops from reporting it again.
            search.Cover(h, lenP);
        }
    };

    // Accepts an aligned pair whose 3' end lies at positions [tailFrom, tailTo] (E letters) and
    // whose counted region adds [restFrom, restTo]; returns false when the site is refused.
    const auto accept = [&](std::string primerPart, std::string_view targetPart, std::int64_t L,
                            std::int64_t tailFrom, std::int64_t tailTo, std::int64_t restFrom,
                            std::int64_t restTo, std::int64_t start, std::int16_t strand) {
        const std::int64_t tail = Matches(primerPart, targetPart, tailFrom, tailTo);
        // E - tail is the count of mismatches in the 3' tail; more than X refuses the site.
        if (E - tail > X) return false;
        const std::int64_t m = tail + Matches(primerPart, targetPart, restFrom, restTo);
        // The ratio divides the matches by L, the aligned length.
        if (!(static_cast<double>(m) / static_cast<double>(L) > threshold)) return false;
        // A 5' overhang at the sequence start is reported at position 1.
        sites.push_back({std::move(primerPart), std::string(targetPart), Percent(m, L),
                         static_cast<std::int32_t>(std::max<std::int64_t>(start, 1)), strand,
                         static_cast<std::int32_t>(L)});
        search.Cover(start, L);
        return true;
    };

    exactSites(primer, 1);
    for (std::int64_t j = 1; j <= W && !full(); ++j) {
        // j = 1 is the 3'-terminal K-mer; each next j one letter towards the 5' end.
        const std::string_view seed =
            primer.substr(static_cast<std::size_t>(lenP - K - j + 1), static_cast<std::size_t>(K));
        for (std::int64_t h = search.Occurrence(seed, 1); h != 0;) {
            // A hit inside an already accepted site is passed over.
            if (search.Covered(h)) {
                h = search.Occurrence(seed, h + 1);
                continue;
            }
            // start is where the primer's first letter would lie; it may fall before 1, and end
            // may fall past lenS.
            const std::int64_t start = h - (lenP - K - j + 1);
            const std::int64_t end = start + lenP - 1;
            std::int64_t L = 0;
            std::string primerPart;
            std::string_view targetPart;
            // A pairing that ends before position M cannot hold M letters.
            bool skip = end < M;
            if (!skip && start < 1) {
                // The primer's 5' end overhangs the sequence start.
                L = end;
                targetPart = search.Slice(1, L);
                primerPart = std::string(primer.substr(static_cast<std::size_t>(lenP - L)));
            } else if (!skip && end > lenS) {
                // The primer's 3' end overhangs the sequence end.
                L = lenP - (j - 1);
                primerPart = std::string(primer.substr(0, static_cast<std::size_t>(L)));
                targetPart = search.Slice(start, L);
            } else if (!skip) {
                L = lenP;
                primerPart = std::string(primer);
                targetPart = search.Slice(start, L);
            }
            if (!skip && L < M) skip = true;
            if (!skip && full()) return sites;
            if (!skip &&
                accept(std::move(primerPart), targetPart, L, L - E + 1, L, L - M + 1, L - E, start, 1)) {
                // After an accepted site the search resumes past it.
                h = search.Occurrence(seed, h + L + 1);
            } else {
                h = search.Occurrence(seed, h + 1);
            }
        }
    }

    // The forward marks are cleared so that reverse sites may lie over forward ones.
    search.ClearCovered();
    const std::string r = core::TransformSequence(primer, core::kReverseComplement);
    exactSites(r, 2);
    for (std::int64_t j = 1; j <= W && !full(); ++j) {
        // The primer's 3' end lies at the start of its reverse complement.
        const std::string_view seed =
            std::string_view(r).substr(static_cast<std::size_t>(j - 1), static_cast<std::size_t>(K));
        for (std::int64_t h = search.Occurrence(seed, 1); h != 0;) {
            if (search.Covered(h)) {
                h = search.Occurrence(seed, h + 1);
                continue;
            }
            // start aligns r's first letter, the primer's 3' end, with the sequence.
            const std::int64_t start = h - (j - 1);
            std::int64_t L = 0;
            std::string primerPart;
            std::string_view targetPart;
            bool skip = start < 1;  // the primer's 3' end would overhang the sequence start
            if (!skip && start + lenP - 1 > lenS) {
                // The primer's 5' end overhangs the sequence end.
                L = lenS - start + 1;
                skip = L < M;
                targetPart = search.Slice(start, L);
                primerPart = r.substr(0, static_cast<std::size_t>(std::max<std::int64_t>(L, 0)));
            } else if (!skip) {
                L = lenP;
                targetPart = search.Slice(start, L);
                primerPart = r;
            }
            if (!skip && L < M) skip = true;
            if (!skip && full()) return sites;
            // Here the 3' tail is r's first E letters, and the counted region runs on to M.
            if (!skip && accept(std::move(primerPart), targetPart, L, 1, E, E + 1, M, start, 2)) {
                h = search.Occurrence(seed, h + L + 1);
            } else {
                h = search.Occurrence(seed, h + 1);
            }
        }
    }
    return sites;
}

}  // namespace amplora::insilico
