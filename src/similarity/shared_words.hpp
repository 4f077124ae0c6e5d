#pragma once
// Which texts of a set can give a similarity search anything against a query: every local
// string grows from a word the two texts share (as the chosen seeder codes words), so texts that
// share none need no search at all. One inverted index over the whole set answers that for each
// query; a clustering run then searches only the pairs it names.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "similarity/similarity_search.hpp"

namespace amplora::similarity {

class SharedWordFilter {
  public:
    // `K` as given to the search (the seeder's own normalisation is applied); `pupy` for the
    // substring scan on purine/pyrimidine classes.
    SharedWordFilter(SimilarityEngine engine, int K, bool pupy);

    // Indexes the set; text i keeps number i.
    void Build(const std::vector<std::string_view>& texts);
    // Sets marks[i] for every text i in [from, to) that shares a seeding word with `query`.
    void MarkSharing(std::string_view query, std::size_t from, std::size_t to,
                     std::vector<char>& marks) const;

  private:
    // The distinct word codes of a text, sorted.
    void Words(std::string_view text, std::vector<std::uint64_t>& codes) const;

    SimilarityEngine engine_;
    int k_;
    bool pupy_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> postings_;  // (code, text), sorted
};

}  // namespace amplora::similarity
