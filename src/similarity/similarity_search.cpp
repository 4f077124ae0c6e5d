// The seeders: word hits between A and B grown into local strings, then handed to ChainStrings.
// Positions are 1-based throughout this file, as in the local strings; letters are read with
// At(text, p) = text[p - 1].
#include "similarity/similarity_search.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/sequence_ops.hpp"
#include "core/tables.hpp"

namespace amplora::similarity {

namespace {

inline char At(std::string_view text, std::int64_t p) {
    return text[static_cast<std::size_t>(p - 1)];
}

// How an index seeder codes and stores words.
struct IndexRules {
    int K;
    std::uint32_t capacity;  // positions kept per word
    index::WordCoding coding;
    int storeShift;      // stored position = word start + shift (the purine/pyrimidine index keeps
                         // the first of the word's last 7 letters)
    bool seedIsMatched;  // the seed's letters count as matches (exact-letter seeds)
    int id;              // which seeder, for reusing an index built before
};

const index::LetterCodes& WordCodes() {
    return core::Tables().wordCode;
}
const index::LetterCodes& PyrimidineBits() {
    return core::Tables().pyrimidineBit;
}

IndexRules RulesFor(SimilarityEngine engine) {
    switch (engine) {
        case SimilarityEngine::Index11:
            return {11, 15, {&WordCodes(), 2, true}, 0, true, 1};
        case SimilarityEngine::PurinePyrimidine:
            return {11, 400, {&PyrimidineBits(), 1, true}, 11 - 7, false, 2};
        default:
            return {7, 100, {&WordCodes(), 2, true}, 0, true, 0};
    }
}

// Occurrences of exact words for the substring scan and the protein search: A indexed by the
// first few letters of each word, every hit checked on all K letters. Seeds whose first
// letters fall outside the coded alphabet are found by plain substring search.
constexpr index::LetterCodes kDnaScanCodes = [] {
    index::LetterCodes codes{};
    codes.fill(index::kNoCode);
    codes['a'] = 0, codes['c'] = 1, codes['g'] = 2, codes['t'] = 3;
    return codes;
}();
constexpr index::LetterCodes kPurinePyrimidineCodes = [] {
    index::LetterCodes codes{};
    codes.fill(index::kNoCode);
    codes['r'] = 0, codes['y'] = 1;
    return codes;
}();
constexpr index::LetterCodes kProteinCodes = [] {
    index::LetterCodes codes{};
    codes.fill(index::kNoCode);
    for (int c = 'a'; c <= 'z'; ++c) codes[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'a');
    codes['*'] = 26;
    return codes;
}();

}  // namespace

// The search core shared by all seeders. It owns nothing: the workspace holds the memory, and
// the destructor leaves the workspace's per-position maps at zero again.
class SearchCore {
  public:
    SearchCore(SimilarityWorkspace& ws, std::string_view a, std::string_view b,
               const core::RunControl& control)
        : ws_(ws),
          a_(a),
          b_(b),
          lenA_(static_cast<std::int64_t>(a.size())),
          lenB_(static_cast<std::int64_t>(b.size())),
          self_(a == b),
          control_(control) {
        ws_.strings_.clear();
        ws_.starts_.clear();
        ws_.coverNodes_.clear();
        const auto need = static_cast<std::size_t>(lenA_ + 2);
        if (ws_.cover_.size() < need) ws_.cover_.resize(need, 0);
    }
    ~SearchCore() {
        // Every position a call touched lies inside a range it marked (the strings themselves
        // are cut and consumed by the chaining).
        for (const auto& [from, length] : marked_) Clear(from, length);
        if (clearB_) std::fill(ws_.coveredB_.begin(), ws_.coveredB_.begin() + lenB_ + 1, 0);
    }

    std::vector<LocalString>& Strings() { return ws_.strings_; }

    // The substring scan's class texts, held by the workspace.
    static void ToPurinePyrimidine(SimilarityWorkspace& ws, std::string_view& a, std::string_view& b) {
        ws.transformedA_ = core::ToPurinePyrimidine(a);
        ws.transformedB_ = core::ToPurinePyrimidine(b);
        a = ws.transformedA_;
        b = ws.transformedB_;
    }

    // Index seeders: A indexed word by word, B scanned word by word.
    void SeedByIndex(const IndexRules& rules, int minString, double threshold) {
        const int K = rules.K;
        if (lenA_ < K || lenB_ < K) return;
        if (ws_.indexedFor_ != rules.id || ws_.indexedText_ != a_) {
            const std::size_t cells = std::size_t{1} << (K * rules.coding.bitsPerLetter);
            ws_.indexedFor_ = -1;
            ws_.index_.Build(cells, rules.capacity, [&](auto&& add) {
                index::ForEachWord(a_, K, rules.coding, [&](std::size_t end, std::uint64_t code) {
                    add(code, static_cast<std::uint32_t>(end + 2 - K + rules.storeShift));  // 1-based
                });
            });
            ws_.indexedText_.assign(a_);
            ws_.indexedFor_ = rules.id;
        }
        std::int64_t scanned = 0;
        index::ForEachWord(b_, K, rules.coding, [&](std::size_t end, std::uint64_t code) {
            if (core::TimeToPoll(++scanned) && control_.StopRequested()) throw core::RunCancelled();
            const std::int64_t qB = static_cast<std::int64_t>(end) + 2 - K + rules.storeShift;
            for (const std::uint32_t stored : ws_.index_.Find(code)) {
                const std::int64_t pA = stored;
                if (const std::int32_t last = ws_.cover_[static_cast<std::size_t>(pA)]; last > 0) {
                    const LocalString& s = ws_.strings_[static_cast<std::size_t>(last - 1)];
                    if (Inside(s, pA, qB)) continue;
                }
                if (self_ && qB <= pA) continue;
                const int seed = rules.seedIsMatched ? K : 0;
                TryString(pA, qB, seed, seed, minString, threshold, [&](std::size_t kept) {
                    const LocalString& s = ws_.strings_[kept];
                    for (std::int64_t p = s.startA; p < s.startA + s.length; ++p)
                        ws_.cover_[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(kept + 1);
                });
            }
        });
    }

    // Substring scan: every seed B[q .. q + K - 1] looked up in A; a hit inside one of the
    // strings recorded for its position of A (at most `hitCapacity` per position) is skipped.
    void SeedByScan(int K, int minString, double threshold, std::uint32_t hitCapacity, bool pupy) {
        if (lenB_ - K - 1 < 1 || lenA_ < K) return;
        if (ws_.coverCount_.size() < ws_.cover_.size()) ws_.coverCount_.resize(ws_.cover_.size(), 0);
        const index::WordCoding coding{pupy ? &kPurinePyrimidineCodes : &kDnaScanCodes, pupy ? 1 : 2, false};
        const int prefix = std::min(K, pupy ? 16 : 10);
        ws_.indexedFor_ = -1;
        ws_.index_.BuildPositions(a_, prefix, index::WordIndex::kUnlimited, coding);
        for (std::int64_t q = 1; q <= lenB_ - K - 1; ++q) {
            if (core::TimeToPoll(q) && control_.StopRequested()) throw core::RunCancelled();
            const std::string_view seed =
                b_.substr(static_cast<std::size_t>(q - 1), static_cast<std::size_t>(K));
            ForEachOccurrence(seed, prefix, coding, 0, [&](std::int64_t pA) {
                if (self_ && pA >= q) return false;
                for (std::int32_t node = ws_.cover_[static_cast<std::size_t>(pA)]; node > 0;) {
                    const auto& [string, next] = ws_.coverNodes_[static_cast<std::size_t>(node - 1)];
                    if (Inside(ws_.strings_[static_cast<std::size_t>(string)], pA, q)) return true;
                    node = next;
                }
                TryString(pA, q, K, K, minString, threshold, [&](std::size_t kept) {
                    const LocalString& s = ws_.strings_[kept];
                    for (std::int64_t p = s.startA; p < s.startA + s.length; ++p) {
                        auto& count = ws_.coverCount_[static_cast<std::size_t>(p)];
                        if (count >= hitCapacity) continue;
                        ++count;
                        auto& head = ws_.cover_[static_cast<std::size_t>(p)];
                        ws_.coverNodes_.emplace_back(static_cast<std::int32_t>(kept), head);
                        head = static_cast<std::int32_t>(ws_.coverNodes_.size());
                    }
                });
                return true;
            });
        }
    }

    // Protein seeds: exact K-letter words of B found in A, grown with substitution scores.
    void SeedProtein(int K, int minString, double threshold) {
        if (lenA_ < K || lenB_ - minString - 1 < 1) return;
        if (ws_.coveredB_.size() < static_cast<std::size_t>(lenB_ + 2)) ws_.coveredB_.resize(lenB_ + 2, 0);
        marked_.push_back({1, lenA_});
        clearB_ = true;
        const std::vector<int>& score = core::Tables().proteinScoreTable;
        const auto scoreOf = [&](std::int64_t pa, std::int64_t qb) {
            const auto x = static_cast<unsigned char>(At(a_, pa)), y = static_cast<unsigned char>(At(b_, qb));
            return core::InPairRange(x) && core::InPairRange(y) ? score[core::PairIndex(x, y)] : 0;
        };
        const index::WordCoding coding{&kProteinCodes, 5, false};
        const int prefix = std::min(K, 4);
        ws_.indexedFor_ = -1;
        ws_.index_.BuildPositions(a_, prefix, index::WordIndex::kUnlimited, coding);
        auto& coveredA = ws_.cover_;  // here a plain mark per position of A
        for (std::int64_t q = 1; q <= lenB_ - minString - 1; ++q) {
            if (core::TimeToPoll(q) && control_.StopRequested()) throw core::RunCancelled();
            const std::string_view seed =
                b_.substr(static_cast<std::size_t>(q - 1), static_cast<std::size_t>(K));
            std::int64_t from = 0;  // 0-based start of the search in A
            for (bool restart = true; restart;) {
                restart = false;
                ForEachOccurrence(seed, prefix, coding, from, [&](std::int64_t h) {
                    if (h + minString > lenA_ || (self_ && h >= q)) return false;
                    if (coveredA[static_cast<std::size_t>(h)] && ws_.coveredB_[static_cast<std::size_t>(q)])
                        return true;
                    std::int64_t off = K, left = 0, total = 0;
                    while (q + off <= lenB_ && h + off <= lenA_) {
                        const int s = scoreOf(h + off, q + off);
                        if (s >= 0) {
                            total += s, off += 1;
                        } else if (q + off + 1 <= lenB_ && h + off + 1 <= lenA_ &&
                                   scoreOf(h + off + 1, q + off + 1) >= 0) {
                            total += scoreOf(h + off + 1, q + off + 1), off += 2;
                        } else {
                            break;
                        }
                    }
                    while (q - left - 1 >= 1 && h - left - 1 >= 1) {
                        const int s = scoreOf(h - left - 1, q - left - 1);
                        if (s >= 0) {
                            total += s, off += 1, left += 1;
                        } else if (q - left - 2 >= 1 && h - left - 2 >= 1 &&
                                   At(a_, h - left - 2) == At(b_, q - left - 2)) {
                            total += 1, off += 2, left += 2;
                        } else {
                            break;
                        }
                    }
                    if (off <= minString || total <= 0) return true;
                    const LocalString s{static_cast<std::int32_t>(h - left),
                                        static_cast<std::int32_t>(q - left), static_cast<std::int32_t>(off),
                                        static_cast<float>(total)};
                    for (std::int64_t p = s.startA; p <= std::min<std::int64_t>(s.startA + off, lenA_); ++p)
                        coveredA[static_cast<std::size_t>(p)] = 1;
                    for (std::int64_t p = s.startB; p <= std::min<std::int64_t>(s.startB + off, lenB_); ++p)
                        ws_.coveredB_[static_cast<std::size_t>(p)] = 1;
                    if (ProteinCredit(s) / static_cast<double>(off) > threshold &&
                        !ContainedInEarlier(s, minString))
                        ws_.strings_.push_back(s);
                    from = K;  // the scan of this seed starts again from position K + 1 of A
                    restart = true;
                    return false;
                });
            }
        }
    }

  private:
    static bool Inside(const LocalString& s, std::int64_t pA, std::int64_t qB) {
        return s.startA <= pA && pA < s.startA + s.length + 1 && s.startB <= qB &&
               qB < s.startB + s.length + 1;
    }

    void Clear(std::int64_t from, std::int64_t length) {
        const auto end = std::min<std::int64_t>(from + length, static_cast<std::int64_t>(ws_.cover_.size()));
        for (std::int64_t p = std::max<std::int64_t>(from, 0); p < end; ++p) {
            ws_.cover_[static_cast<std::size_t>(p)] = 0;
            if (static_cast<std::size_t>(p) < ws_.coverCount_.size())
                ws_.coverCount_[static_cast<std::size_t>(p)] = 0;
        }
    }

    // Calls visit(pA) for every 1-based occurrence of `word` in A starting at 0-based `from`
    // or later, in text order, while visit returns true.
    template <typename Visit>
    void ForEachOccurrence(std::string_view word, int prefix, const index::WordCoding& coding,
                           std::int64_t from, Visit&& visit) {
        const std::int64_t code = index::WordCodeOf(word, prefix, coding);
        if (code < 0) {
            for (auto hit = a_.find(word, static_cast<std::size_t>(from)); hit != std::string_view::npos;
                 hit = a_.find(word, hit + 1))
                if (!visit(static_cast<std::int64_t>(hit) + 1)) return;
            return;
        }
        const auto hits = ws_.index_.Find(static_cast<std::uint64_t>(code));
        auto it = std::lower_bound(hits.begin(), hits.end(), static_cast<std::uint32_t>(from));
        for (; it != hits.end(); ++it) {
            if (a_.compare(*it, word.size(), word) != 0) continue;
            if (!visit(static_cast<std::int64_t>(*it) + 1)) return;
        }
    }

    // Grows the seed pA/qB (its first `seeded` letters already matched) into a local string and
    // keeps it when it is long and similar enough and no earlier string starts inside it on
    // both texts; `onKept` then records where it lies.
    template <typename OnKept>
    void TryString(std::int64_t pA, std::int64_t qB, std::int64_t seeded, std::int64_t matches, int minString,
                   double threshold, OnKept&& onKept) {
        std::int64_t off = seeded, left = 0;
        // To the right: a mismatch is bridged when the next two pairs are equal.
        while (qB + off <= lenB_ && pA + off <= lenA_) {
            if (At(a_, pA + off) == At(b_, qB + off)) {
                ++matches, ++off;
            } else if (qB + off + 2 <= lenB_ && pA + off + 2 <= lenA_ &&
                       At(a_, pA + off + 1) == At(b_, qB + off + 1) &&
                       At(a_, pA + off + 2) == At(b_, qB + off + 2)) {
                matches += 2, off += 3;
            } else {
                break;
            }
        }
        // To the left: a mismatch is bridged when the two pairs before it are equal.
        while (qB - left - 1 >= 1 && pA - left - 1 >= 1) {
            if (At(a_, pA - left - 1) == At(b_, qB - left - 1)) {
                ++matches, ++off, ++left;
            } else if (qB - left - 3 >= 1 && pA - left - 3 >= 1 &&
                       At(a_, pA - left - 2) == At(b_, qB - left - 2) &&
                       At(a_, pA - left - 3) == At(b_, qB - left - 3)) {
                matches += 2, off += 3, left += 3;
            } else {
                break;
            }
        }
        if (off <= minString) return;
        // The ratio in single precision, as the string's match count is held.
        if (!(static_cast<float>(matches) / static_cast<float>(off) > threshold)) return;
        const LocalString s{static_cast<std::int32_t>(pA - left), static_cast<std::int32_t>(qB - left),
                            static_cast<std::int32_t>(off), static_cast<float>(matches)};
        // An earlier string starting inside the new one on both texts makes it redundant.
        for (auto it = ws_.starts_.lower_bound({s.startA, INT32_MIN});
             it != ws_.starts_.end() && it->first < s.startA + s.length; ++it)
            if (s.startB <= it->second && it->second < s.startB + s.length) return;
        ws_.starts_.insert({s.startA, s.startB});
        ws_.strings_.push_back(s);
        marked_.push_back({s.startA, s.length});
        onKept(ws_.strings_.size() - 1);
    }

    // Protein rule: a string lying within an earlier one, give or take minString letters at
    // each end on both texts, adds nothing.
    bool ContainedInEarlier(const LocalString& s, int slack) const {
        for (const LocalString& j : ws_.strings_) {
            if (j.startA - slack <= s.startA && s.startA + s.length <= j.startA + j.length + slack &&
                j.startB - slack <= s.startB && s.startB + s.length <= j.startB + j.length + slack)
                return true;
        }
        return false;
    }

    // Credit of a protein string's columns as its match line counts them.
    double ProteinCredit(const LocalString& s) const {
        const std::vector<int>& score = core::Tables().proteinScoreTable;
        double credit = 0;
        for (std::int32_t i = 0; i < s.length; ++i) {
            const auto x = static_cast<unsigned char>(At(a_, s.startA + i));
            const auto y = static_cast<unsigned char>(At(b_, s.startB + i));
            const int v = core::InPairRange(x) && core::InPairRange(y) ? score[core::PairIndex(x, y)] : 0;
            credit += x == y || v >= 4 ? 1.0 : v >= 0 ? 0.5 : 0.0;
        }
        return credit;
    }

    SimilarityWorkspace& ws_;
    std::string_view a_, b_;
    std::int64_t lenA_, lenB_;
    bool self_;
    const core::RunControl& control_;
    std::vector<std::pair<std::int64_t, std::int64_t>> marked_;  // extra ranges of cover_ to clear
    bool clearB_ = false;
};

SimilarityWorkspace::SimilarityWorkspace() = default;
SimilarityWorkspace::~SimilarityWorkspace() = default;

SimilarityEngine ChooseEngine(bool protein, bool substringScan, bool purinePyrimidine, int K) {
    if (protein) return SimilarityEngine::Protein;
    if (substringScan) return SimilarityEngine::Scan;
    if (purinePyrimidine) return SimilarityEngine::PurinePyrimidine;
    return K < 8 ? SimilarityEngine::Index7 : SimilarityEngine::Index11;
}

double SimilarityThreshold(double similarity) {
    if (similarity > 1) similarity /= 100;
    similarity = std::clamp(similarity, 0.5, 1.0);
    return similarity - 0.01;
}

SimilaritySearchParameters NormalizeParameters(SimilarityEngine engine, SimilaritySearchParameters p) {
    switch (engine) {
        case SimilarityEngine::Index7:
            p.K = 7;
            if (p.minString < 7) p.minString = 9;
            break;
        case SimilarityEngine::Index11:
        case SimilarityEngine::PurinePyrimidine:
            p.K = 11;
            if (p.minString < 11) p.minString = 13;
            break;
        case SimilarityEngine::Scan:
            p.K = std::clamp(p.K, 2, p.pupy ? 5 : 50);
            if (p.minString < p.K) p.minString = p.K + 2;
            if (p.pupy) p.minString = std::max(p.minString, 10);
            break;
        case SimilarityEngine::Protein:
            p.K = std::max(p.K, 2);
            if (p.minString <= p.K) p.minString = p.K + 2;
            break;
    }
    if (p.minAlign < p.minString) p.minAlign = p.minString + (engine == SimilarityEngine::Scan ? 5 : 2);
    return p;
}

namespace {

int IndexSearch(SimilarityEngine engine, const SimilaritySearchParameters& given,
                std::vector<SimilarityAlignment>& alignments, SimilarityWorkspace& workspace,
                const core::RunControl& control) {
    alignments.clear();
    const SimilaritySearchParameters p = NormalizeParameters(engine, given);
    const IndexRules rules = RulesFor(engine);
    SearchCore core(workspace, p.A, p.B, control);
    core.SeedByIndex(rules, p.minString, SimilarityThreshold(p.similarity));
    if (!core.Strings().empty())
        alignments = ChainStrings(core.Strings(), p.A, p.B, p.K, p.minAlign, p.maxGap);
    return static_cast<int>(alignments.size());
}

}  // namespace

int FindSimilarStrings7(const SimilaritySearchParameters& parameters,
                        std::vector<SimilarityAlignment>& alignments, SimilarityWorkspace& workspace,
                        const core::RunControl& control) {
    return IndexSearch(SimilarityEngine::Index7, parameters, alignments, workspace, control);
}

int FindSimilarStrings11(const SimilaritySearchParameters& parameters,
                         std::vector<SimilarityAlignment>& alignments, SimilarityWorkspace& workspace,
                         const core::RunControl& control) {
    return IndexSearch(SimilarityEngine::Index11, parameters, alignments, workspace, control);
}

int FindSimilarStringsPuPy(const SimilaritySearchParameters& parameters,
                           std::vector<SimilarityAlignment>& alignments, SimilarityWorkspace& workspace,
                           const core::RunControl& control) {
    return IndexSearch(SimilarityEngine::PurinePyrimidine, parameters, alignments, workspace, control);
}

int FindSimilarStringsScan(const SimilaritySearchParameters& parameters,
                           std::vector<SimilarityAlignment>& alignments, SimilarityWorkspace& workspace,
                           const core::RunControl& control) {
    alignments.clear();
    SimilaritySearchParameters p = NormalizeParameters(SimilarityEngine::Scan, parameters);
    if (p.pupy) SearchCore::ToPurinePyrimidine(workspace, p.A, p.B);
    // Hits recorded per position of A; very long texts get fewer, so the lists stay near 8e7.
    const std::uint32_t capacity =
        p.A.size() > 1000000 ? static_cast<std::uint32_t>(80000000 / p.A.size()) : 50;
    SearchCore core(workspace, p.A, p.B, control);
    core.SeedByScan(p.K, p.minString, SimilarityThreshold(p.similarity), capacity, p.pupy);
    if (!core.Strings().empty())
        alignments = ChainStrings(core.Strings(), p.A, p.B, p.K, p.minAlign, p.maxGap);
    return static_cast<int>(alignments.size());
}

int FindSimilarProtein(int minAlign, std::string_view A, std::string_view B, int minString, int K,
                       double similarity, int maxGap, std::vector<SimilarityAlignment>& alignments,
                       SimilarityWorkspace& workspace, const core::RunControl& control) {
    alignments.clear();
    if (A.size() < B.size()) std::swap(A, B);
    SimilaritySearchParameters p{A, B, K, minString, minAlign, maxGap, similarity, false};
    p = NormalizeParameters(SimilarityEngine::Protein, p);
    if (static_cast<std::int64_t>(B.size()) <= p.minString) p.minString = static_cast<int>(B.size()) - 1;
    SearchCore core(workspace, p.A, p.B, control);
    core.SeedProtein(p.K, p.minString, SimilarityThreshold(p.similarity));
    if (!core.Strings().empty())
        alignments = ChainStrings(core.Strings(), p.A, p.B, p.K, p.minAlign, p.maxGap, true);
    return static_cast<int>(alignments.size());
}

int FindSimilar(SimilarityEngine engine, const SimilaritySearchParameters& p,
                std::vector<SimilarityAlignment>& alignments, SimilarityWorkspace& workspace,
                const core::RunControl& control) {
    switch (engine) {
        case SimilarityEngine::Scan:
            return FindSimilarStringsScan(p, alignments, workspace, control);
        case SimilarityEngine::Protein:
            return FindSimilarProtein(p.minAlign, p.A, p.B, p.minString, p.K, p.similarity, p.maxGap,
                                      alignments, workspace, control);
        default:
            return IndexSearch(engine, p, alignments, workspace, control);
    }
}

SimilarityAlignment IdentityAlignment(std::string_view text) {
    SimilarityAlignment a;
    a.length = static_cast<std::int32_t>(text.size());
    a.startA = a.startB = 1;
    a.textA = a.textB = std::string(text);
    a.matchLine.assign(text.size(), '|');
    a.similarity = 1;
    return a;
}

}  // namespace amplora::similarity
