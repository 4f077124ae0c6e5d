/*
 * Groups sequences into families by the short words they share. Both entry points build a word
 * index that lists, per word, the sequences holding it. They then count, for each sequence in turn
 * and per other sequence, the shared words found through that index (SharedCounts), and link pairs
 * whose score passes the normalised threshold (Linkage). Number then gives the clusters numbers,
 * in opening order or by decreasing size. The index, linkage and counts all live only within one
 * call.
 */
#include "repeats/word_clusters.hpp"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "core/tables.hpp"
#include "index/word_index.hpp"

namespace amplora::repeats {

namespace {

// Every letter has a 2-bit code (n counts as c), so every window is a word.
const index::WordCoding& ClusterCoding() {
    // Built on first use and shared by both clustering calls.
    static const index::WordCoding coding{&core::Tables().wordCode, 2, false};
    return coding;
}

// Single linkage over clusters numbered in the order they were opened; when two clusters meet,
// the one opened earlier absorbs the other.
class Linkage {
  public:
    // clusterOf_ holds, per member, the opening index of the cluster it was put in (-1: none);
    // parent_ points each opened cluster towards the one that absorbed it.
    explicit Linkage(std::size_t members) : clusterOf_(members, -1) {}

    // An unclustered s opens a new cluster numbered parent_.size(); an unclustered t joins s's
    // root directly; otherwise the roots are merged with the higher opening index pointing at the
    // lower, so every root is the earliest cluster of its group. Example: clusters 0 and 3 meeting
    // leave parent_[3] = 0.
    void Link(std::size_t s, std::size_t t) {
        if (clusterOf_[s] < 0) {
            clusterOf_[s] = static_cast<int>(parent_.size());
            parent_.push_back(clusterOf_[s]);
        }
        const int a = Root(clusterOf_[s]);
        if (clusterOf_[t] < 0) {
            clusterOf_[t] = a;
            return;
        }
        const int b = Root(clusterOf_[t]);
        if (a != b) parent_[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    }

    // Per member: the opening index of its cluster's earliest part, or -1.
    std::vector<int> Roots() {
        std::vector<int> roots(clusterOf_.size(), -1);
        for (std::size_t i = 0; i < clusterOf_.size(); ++i)
            if (clusterOf_[i] >= 0) roots[i] = Root(clusterOf_[i]);
        return roots;
    }

  private:
    // Walks parent_ to the root, pointing each visited cluster at its grandparent on the way, so
    // later walks are shorter.
    int Root(int c) {
        while (parent_[static_cast<std::size_t>(c)] != c) {
            const int up = parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(c)])];
            parent_[static_cast<std::size_t>(c)] = up;
            c = up;
        }
        return c;
    }
    std::vector<int> clusterOf_;
    std::vector<int> parent_;
};

// Cluster numbers 1..n given to the roots in `order` (root opening indexes).
WordClusters Number(const std::vector<int>& roots, const std::vector<int>& order) {
    // Each opening uses a member that had no cluster, so opening indexes stay below the member
    // count and roots.size() + 1 slots suffice.
    std::vector<int> numberOf(roots.size() + 1, 0);
    for (std::size_t k = 0; k < order.size(); ++k)
        numberOf[static_cast<std::size_t>(order[k])] = static_cast<int>(k) + 1;
    WordClusters result;
    result.count = static_cast<int>(order.size());
    result.clusterOf.assign(roots.size(), 0);
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i] >= 0) result.clusterOf[i] = numberOf[static_cast<std::size_t>(roots[i])];
    return result;
}

// The distinct roots in opening order, with their member counts.
std::vector<int> RootsInOpeningOrder(const std::vector<int>& roots, std::vector<int>* counts = nullptr) {
    // Counting members per root index and scanning the indexes upward yields the roots in opening
    // order; counts, when given, stays parallel to the returned order.
    std::vector<int> size(roots.size() + 1, 0);
    for (const int root : roots)
        if (root >= 0) ++size[static_cast<std::size_t>(root)];
    std::vector<int> order;
    for (std::size_t c = 0; c < size.size(); ++c)
        if (size[c] > 0) {
            order.push_back(static_cast<int>(c));
            if (counts) counts->push_back(size[c]);
        }
    return order;
}

// Counts of words shared with other sequences, reset cheaply between sequences.
class SharedCounts {
  public:
    // Drain clears only the touched entries, so a reset costs the number of sequences met, not the
    // member count.
    explicit SharedCounts(std::size_t members) : shared_(members, 0) {}
    void Add(std::uint32_t t) {
        if (shared_[t]++ == 0) touched_.push_back(t);
    }
    // Visits (t, shared) in ascending t, then clears.
    template <typename Visit>
    void Drain(Visit&& visit) {
        std::sort(touched_.begin(), touched_.end());
        for (const std::uint32_t t : touched_) visit(t, shared_[t]);
        for (const std::uint32_t t : touched_) shared_[t] = 0;
        touched_.clear();
    }

  private:
    std::vector<int> shared_;
    std::vector<std::uint32_t> touched_;
};

}  // namespace

// Example: 80 becomes 0.8 and 0.3 becomes 0.5; with upper 0.99, 0.97 stays but 0.995 becomes 0.95.
float NormaliseClusterThreshold(float value, float upper) {
    if (value > 1) value /= 100;
    if (value < 0.5f) value = 0.5f;
    if (value > upper) value = 0.95f;
    return value;
}

WordClusters ClusterByWords(std::span<const std::string_view> sequences, float threshold,
                            const core::RunControl& control) {
    threshold = NormaliseClusterThreshold(threshold, 0.95f);
    constexpr int kWord = 8;
    constexpr std::uint32_t kListCap = 1000;
    const std::size_t m = sequences.size();
    const index::WordCoding& coding = ClusterCoding();

    // Each word lists the sequences that hold it, each once, in sequence order.
    index::WordIndex words;
    std::vector<std::int64_t> lastAdded;
    // 4^8 = 65,536 word cells, each list capped at kListCap. lastAdded is refilled at the start of
    // the callback, so every run of it starts with no sequence marked and adds one entry per word
    // and sequence.
    words.Build(std::size_t{1} << (2 * kWord), kListCap, [&](auto&& add) {
        lastAdded.assign(std::size_t{1} << (2 * kWord), -1);
        for (std::size_t s = 0; s < m; ++s)
            index::ForEachWord(sequences[s], kWord, coding, [&](std::size_t, std::uint64_t code) {
                if (lastAdded[code] == static_cast<std::int64_t>(s)) return;
                lastAdded[code] = static_cast<std::int64_t>(s);
                add(code, static_cast<std::uint32_t>(s));
            });
    });

    Linkage linkage(m);
    SharedCounts shared(m);
    // Every word occurrence of s, repeats included, adds one to each sequence listed for that
    // word, so count is occurrences of s's words found in t, not distinct words.
    for (std::size_t s = 0; s < m; ++s) {
        control.Poll(static_cast<std::int64_t>(s), static_cast<std::int64_t>(m));
        index::ForEachWord(sequences[s], kWord, coding, [&](std::size_t, std::uint64_t code) {
            for (const std::uint32_t t : words.Find(code)) shared.Add(t);
        });
        shared.Drain([&](std::uint32_t t, int count) {
            // s meets itself through its own words and is skipped; two shared words or fewer never
            // link. Example: 85 shared, shorter length 100: (85 + 7) / 100 = 0.92 passes a
            // threshold of 0.9.
            if (t == s || count <= 2) return;
            const double shorter = static_cast<double>(std::min(sequences[s].size(), sequences[t].size()));
            if ((count + 7) / shorter > threshold) linkage.Link(s, t);
        });
    }
    const std::vector<int> roots = linkage.Roots();
    return Number(roots, RootsInOpeningOrder(roots));
}

WordClusters ClusterLtrs(std::span<const std::string_view> sequences, float threshold,
                         const core::RunControl& control) {
    threshold = NormaliseClusterThreshold(threshold, 0.99f);
    constexpr int kWord = 7;
    constexpr std::size_t kCells = std::size_t{1} << (2 * kWord);
    const std::size_t m = sequences.size();
    // Lists hold at most m entries, and never more than 3,000.
    const auto listCap = static_cast<std::uint32_t>(std::min<std::size_t>(m, 3000));
    const index::WordCoding& coding = ClusterCoding();
    const auto& code = core::Tables().wordCode;

    // Distinct words per sequence, and per word the sequences that hold it.
    std::vector<std::int64_t> seenIn(kCells, -1);
    std::vector<int> distinct(m, 0);
    for (std::size_t s = 0; s < m; ++s)
        index::ForEachWord(sequences[s], kWord, coding, [&](std::size_t, std::uint64_t w) {
            if (seenIn[w] == static_cast<std::int64_t>(s)) return;
            seenIn[w] = static_cast<std::int64_t>(s);
            ++distinct[s];
        });
    index::WordIndex words;
    words.Build(kCells, listCap, [&](auto&& add) {
        seenIn.assign(kCells, -1);
        for (std::size_t s = 0; s < m; ++s)
            index::ForEachWord(sequences[s], kWord, coding, [&](std::size_t, std::uint64_t w) {
                if (seenIn[w] == static_cast<std::int64_t>(s)) return;
                seenIn[w] = static_cast<std::int64_t>(s);
                add(w, static_cast<std::uint32_t>(s));
            });
    });

    // True when r holds the word s[start .. start+6] (0-based) starting within 7 letters of it:
    // at 0-based starts start-6 .. start+1.
    const auto holdsNear = [&](std::string_view r, std::string_view s, std::size_t start) {
        // Windows of r start at start-6 .. start+1, cut to 0 and to the last full window of r; an
        // r shorter than 7 letters gives none. Letters are compared by their word codes, so
        // letters sharing a code match.
        const std::int64_t from = std::max<std::int64_t>(0, static_cast<std::int64_t>(start) - 6);
        const std::int64_t to = std::min<std::int64_t>(static_cast<std::int64_t>(start) + 1,
                                                       static_cast<std::int64_t>(r.size()) - kWord);
        for (std::int64_t j = from; j <= to; ++j) {
            int x = 0;
            while (x < kWord && code[static_cast<unsigned char>(r[static_cast<std::size_t>(j + x)])] ==
                                    code[static_cast<unsigned char>(s[start + static_cast<std::size_t>(x)])])
                ++x;
            if (x == kWord) return true;
        }
        return false;
    };

    std::vector<std::uint8_t> active(m, 1);
    Linkage linkage(m);
    SharedCounts shared(m);
    // Here each word of s counts once per sequence, so count never exceeds distinct[s] and the
    // score is at most 1.
    seenIn.assign(kCells, -1);
    for (std::size_t s = 0; s < m; ++s) {
        control.Poll(static_cast<std::int64_t>(s), static_cast<std::int64_t>(m));
        // A sequence is inactive once it has had its turn, was low complexity, or was taken as a
        // near-identical copy; inactive sequences neither start comparisons nor are counted as
        // matches, so each pair is compared at most once, from the earlier sequence.
        if (!active[s]) continue;
        const std::string_view seq = sequences[s];
        // Low-complexity stretches (poly-A, simple repeats) sit out.
        if (distinct[s] < 0.4 * static_cast<double>(seq.size())) {
            active[s] = 0;
            continue;
        }
        index::ForEachWord(seq, kWord, coding, [&](std::size_t end, std::uint64_t w) {
            if (seenIn[w] == static_cast<std::int64_t>(s)) return;
            seenIn[w] = static_cast<std::int64_t>(s);
            const std::size_t start = end + 1 - kWord;
            for (const std::uint32_t r : words.Find(w))
                if (r != s && active[r] && holdsNear(sequences[r], seq, start)) shared.Add(r);
        });
        shared.Drain([&](std::uint32_t r, int count) {
            // More than 30 shared words are needed; e.g. 180 of 200 distinct words scores 0.9.
            if (count <= 30) return;
            const double score = static_cast<double>(count) / distinct[s];
            if (score <= threshold) return;
            linkage.Link(s, r);
            if (score > 0.7) active[r] = 0;  // a near-identical copy: its family is done
        });
        active[s] = 0;
    }

    // Clusters by decreasing size: this exchange sort on the counts, from opening order.
    const std::vector<int> roots = linkage.Roots();
    std::vector<int> counts;
    std::vector<int> order = RootsInOpeningOrder(roots, &counts);
    const auto n = static_cast<std::int64_t>(order.size());
    // For each gap, halved from n/2, passes compare entries gap apart and swap when the later
    // count is larger; each pass ends at the last swap (bound = last - gap) and passes repeat
    // until none swaps. Example counts 2,5,3: gap 1 gives 5,2,3, then 5,3,2.
    for (std::int64_t gap = n / 2; gap > 0; gap /= 2) {
        std::int64_t bound = n - gap, last = 0;
        do {
            last = 0;
            for (std::int64_t j = 1; j <= bound; ++j) {
                const auto a = static_cast<std::size_t>(j - 1), b = static_cast<std::size_t>(j - 1 + gap);
                if (counts[a] < counts[b]) {
                    std::swap(counts[a], counts[b]);
                    std::swap(order[a], order[b]);
                    last = j;
                }
            }
            bound = last - gap;
        } while (last != 0);
    }
    return Number(roots, order);
}

}  // namespace amplora::repeats
