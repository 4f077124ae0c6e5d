// Local strings chained into gapped alignments. Positions are 1-based, as in the strings.
#include <algorithm>
#include <cstdlib>

#include "core/tables.hpp"
#include "similarity/similarity_search.hpp"

namespace amplora::similarity {

namespace {

// Shell's sort with halving gaps, each pass repeated until it exchanges nothing. Strings with
// equal startA keep the order this sort leaves them in, which decides which string a chain
// picks first; so it is this sort and no other.
void SortByStartA(std::vector<LocalString>& strings) {
    const std::size_t n = strings.size();
    if (std::is_sorted(strings.begin(), strings.end(),
                       [](const LocalString& x, const LocalString& y) { return x.startA < y.startA; }))
        return;  // no pass would exchange anything
    for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
        for (bool exchanged = true; exchanged;) {
            exchanged = false;
            for (std::size_t i = 0; i + gap < n; ++i) {
                if (strings[i].startA > strings[i + gap].startA) {
                    std::swap(strings[i], strings[i + gap]);
                    exchanged = true;
                }
            }
        }
    }
}

std::string_view Letters(std::string_view text, std::int64_t start, std::int64_t length) {
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length));
}

void DrawMatchLine(SimilarityAlignment& a, bool protein) {
    a.length = static_cast<std::int32_t>(a.textA.size());
    a.matchLine.assign(a.textA.size(), ' ');
    double credit = 0;
    const std::vector<int>& score = core::Tables().proteinScoreTable;
    for (std::size_t i = 0; i < a.textA.size(); ++i) {
        const auto x = static_cast<unsigned char>(a.textA[i]), y = static_cast<unsigned char>(a.textB[i]);
        if (x == y) {
            a.matchLine[i] = '|', credit += 1;
        } else if (protein && x != '-' && y != '-' && core::InPairRange(x) && core::InPairRange(y)) {
            // Substitution scores: 4 and more count as identity, 0 to 3 as half a match.
            const int s = score[core::PairIndex(x, y)];
            if (s >= 4)
                a.matchLine[i] = '|', credit += 1;
            else if (s >= 0)
                a.matchLine[i] = ':', credit += 0.5;
        }
    }
    a.similarity = a.length > 0 ? static_cast<float>(credit / a.length) : 0.0f;
}

}  // namespace

std::vector<SimilarityAlignment> ChainStrings(std::vector<LocalString>& strings, std::string_view A,
                                              std::string_view B, int K, int minAlign, int maxGap,
                                              bool protein) {
    std::vector<SimilarityAlignment> alignments;
    SortByStartA(strings);
    for (std::size_t first = 0; first < strings.size(); ++first) {
        if (strings[first].length <= K) continue;
        SimilarityAlignment alignment;
        alignment.startA = strings[first].startA;
        alignment.startB = strings[first].startB;
        alignment.textA = Letters(A, strings[first].startA, strings[first].length);
        alignment.textB = Letters(B, strings[first].startB, strings[first].length);
        std::size_t current = first;
        for (std::size_t i = 0; i < strings.size();) {
            LocalString& cur = strings[current];
            LocalString& t = strings[i];
            const std::int64_t endA = std::int64_t{cur.startA} + cur.length,
                               endB = std::int64_t{cur.startB} + cur.length;
            const bool follows = t.length > K && t.startA > cur.startA && t.startB > cur.startB &&
                                 t.startA + t.length > endA && t.startB + t.length > endB &&
                                 t.startA <= endA + maxGap && t.startB <= endB + maxGap;
            if (!follows) {
                ++i;
                continue;
            }
            std::int64_t gapA = t.startA - endA, gapB = t.startB - endB;
            // An overlap on either text is cut off the start of t, so that no letter is aligned
            // twice; what t then skips on the other text becomes that text's gap. (An overlap on
            // one text with t adjacent on the other is cut the same way.)
            if (gapA < 0 || gapB < 0) {
                const std::int64_t cut = -std::min(gapA, gapB);
                t.startA += static_cast<std::int32_t>(cut);
                t.startB += static_cast<std::int32_t>(cut);
                t.length -= static_cast<std::int32_t>(cut);
                gapA += cut;
                gapB += cut;
            }
            // A cut that leaves t no longer than the word drops it: it neither joins the chain
            // nor starts one of its own.
            if (t.length <= K) {
                ++i;
                continue;
            }
            std::string gapTextA(Letters(A, t.startA - gapA, gapA)),
                gapTextB(Letters(B, t.startB - gapB, gapB));
            const std::size_t width = std::max(gapTextA.size(), gapTextB.size());
            gapTextA.resize(width, '-');
            gapTextB.resize(width, '-');
            alignment.textA += gapTextA;
            alignment.textA += Letters(A, t.startA, t.length);
            alignment.textB += gapTextB;
            alignment.textB += Letters(B, t.startB, t.length);
            cur.length = 0;
            current = i;
            i = 0;
        }
        strings[current].length = 0;
        if (static_cast<std::int64_t>(alignment.textA.size()) < minAlign) continue;
        DrawMatchLine(alignment, protein);
        alignments.push_back(std::move(alignment));
    }
    return alignments;
}

}  // namespace amplora::similarity
