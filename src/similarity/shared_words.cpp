/*
 * Builds a sorted (word code, text number) posting list over a set of texts, using the same word
 * coding as the chosen seeder. Build must run before MarkSharing. For each query, MarkSharing
 * looks up each distinct code of the query and marks the texts in a range that post that code.
 * Words turns a text into its distinct sorted codes, for both the index and the queries.
 */
#include "similarity/shared_words.hpp"

#include <algorithm>
#include <cstring>

#include "core/sequence_ops.hpp"
#include "core/tables.hpp"
#include "index/word_index.hpp"

namespace amplora::similarity {

SharedWordFilter::SharedWordFilter(SimilarityEngine engine, int K, bool pupy) : engine_(engine), pupy_(pupy) {
    SimilaritySearchParameters p;
    p.K = K;
    p.pupy = pupy;
    // NormalizeParameters fixes the word length: 7 or 11 for the index seeders, 2 to 5 or 2 to 50
    // for the scan, and at least 2 for protein.
    k_ = NormalizeParameters(engine, p).K;
}

void SharedWordFilter::Words(std::string_view text, std::vector<std::uint64_t>& codes) const {
    codes.clear();
    switch (engine_) {
        case SimilarityEngine::Index7:
        case SimilarityEngine::Index11:
        case SimilarityEngine::PurinePyrimidine: {
            // The seeders' own codes: equal codes are exactly what makes a seed.
            const bool classes = engine_ == SimilarityEngine::PurinePyrimidine;
            // These are the codings RulesFor gives the index seeders: two bits per letter, or one
            // class bit per letter for purine/pyrimidine.
            const index::WordCoding coding{classes ? &core::Tables().pyrimidineBit : &core::Tables().wordCode,
                                           classes ? 1 : 2, true};
            index::ForEachWord(text, k_, coding,
                               [&](std::size_t, std::uint64_t code) { codes.push_back(code); });
            break;
        }
        default: {
            // Exact seeds: two texts sharing a K-letter word share its first (up to 8) bytes.
            std::string classes;
            if (engine_ == SimilarityEngine::Scan && pupy_) {
                // The class string stays alive here while `text` views it.
                classes = core::ToPurinePyrimidine(text);
                text = classes;
            }
            // Only the first 8 bytes are packed, and the rest of code stays zero. For K above 8,
            // texts that match only on their first 8 bytes are also marked, which costs no more
            // than an extra search.
            const std::size_t width = static_cast<std::size_t>(std::min(k_, 8));
            // A text shorter than K yields no codes and is never marked.
            for (std::size_t p = 0; p + static_cast<std::size_t>(k_) <= text.size(); ++p) {
                std::uint64_t code = 0;
                std::memcpy(&code, text.data() + p, width);
                codes.push_back(code);
            }
            break;
        }
    }
    std::sort(codes.begin(), codes.end());
    // Each code is kept once per text, so a text appears at most once under each code in the
    // postings.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
}

void SharedWordFilter::Build(const std::vector<std::string_view>& texts) {
    postings_.clear();
    std::vector<std::uint64_t> codes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Words(texts[i], codes);
        for (std::uint64_t code : codes) postings_.emplace_back(code, static_cast<std::uint32_t>(i));
    }
    // Pairs are ordered by code and then by text number, so the postings for one code lie together
    // in text order.
    std::sort(postings_.begin(), postings_.end());
}

void SharedWordFilter::MarkSharing(std::string_view query, std::size_t from, std::size_t to,
                                   std::vector<char>& marks) const {
    if (from >= to) return;
    // The count of texts still unmarked lets the lookup stop as soon as every text in range is
    // marked.
    std::size_t left = to - from;  // texts in range not marked yet
    for (std::size_t i = from; i < to; ++i)
        if (marks[i]) --left;
    std::vector<std::uint64_t> codes;
    Words(query, codes);
    for (std::uint64_t code : codes) {
        if (left == 0) return;
        // Searching for (code, from) lands on the first posting of that code with a text number of
        // at least `from`.
        auto it =
            std::lower_bound(postings_.begin(), postings_.end(),
                             std::pair<std::uint64_t, std::uint32_t>{code, static_cast<std::uint32_t>(from)});
        // Because postings are in text order, the walk ends at the first text at or past `to`.
        for (; it != postings_.end() && it->first == code && it->second < to; ++it) {
            char& mark = marks[it->second];
            if (!mark) mark = 1, --left;
        }
    }
}

}  // namespace amplora::similarity
