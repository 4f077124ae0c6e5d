#pragma once
// The word-based similarity engine: local strings (ungapped stretches of high identity grown
// from exact word hits) found between two texts, then chained into gapped alignments. Four
// nucleotide seeders (7-letter index, 11-letter index, purine/pyrimidine index, substring scan)
// and one protein seeder share one search core and one chaining step; every caller gets the same
// alignment record back.
//
// Thread use: a SimilarityWorkspace holds all the memory a search needs; give each thread its
// own and reuse it across calls, so that a clustering run of millions of comparisons allocates
// its index once. Results never depend on what a workspace was used for before.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run_control.hpp"
#include "index/word_index.hpp"

namespace amplora::similarity {

// One search. The engine works on its own normalised copy (see NormalizeParameters).
struct SimilaritySearchParameters {
    std::string_view A;      // first text; callers pass the longer of the two here
    std::string_view B;      // second text
    int K = 7;               // initial searching word size, nt (forced to 7 or 11 by the index seeders)
    int minString = 20;      // a local string must be longer than this, nt
    int minAlign = 50;       // a chained alignment must be at least this long, columns
    int maxGap = 20;         // largest gap between two strings that are chained, nt
    double similarity = 85;  // minimal local similarity, percent (50..100) or fraction (0.5..1)
    bool pupy = false;       // substring scan only: compare purine/pyrimidine classes
};

// One alignment. Positions are 1-based.
struct SimilarityAlignment {
    std::int32_t length = 0;  // columns, gap characters included
    std::int32_t startA = 0;  // first aligned letter of A
    std::int32_t startB = 0;  // first aligned letter of B
    std::string textA;        // aligned letters of A with "-" fill
    std::string textB;
    std::string matchLine;  // "|" identical; proteins also ":" for a positive score
    float similarity = 0;   // identical columns / length (proteins: credit / length)
};

// An ungapped local string; positions 1-based. `matches` is the count of identical pairs
// (proteins: the substitution score).
struct LocalString {
    std::int32_t startA = 0;
    std::int32_t startB = 0;
    std::int32_t length = 0;
    float matches = 0;
};

// The seeders. Callers choose one with ChooseEngine.
enum class SimilarityEngine { Index7, Index11, PurinePyrimidine, Scan, Protein };

// The rule every caller applies: proteins use the protein search; DNA uses the substring scan
// when the standard (slow) algorithm is chosen, else the purine/pyrimidine index when that
// search is on, else the 7-index for K below 8 and the 11-index otherwise.
SimilarityEngine ChooseEngine(bool protein, bool substringScan, bool purinePyrimidine, int K);

// The memory of one thread's searches. Opaque to callers.
class SimilarityWorkspace {
  public:
    SimilarityWorkspace();
    ~SimilarityWorkspace();
    SimilarityWorkspace(const SimilarityWorkspace&) = delete;
    SimilarityWorkspace& operator=(const SimilarityWorkspace&) = delete;

  private:
    friend class SearchCore;
    index::WordIndex index_;
    // What index_ holds: the text and the seeder it was built for (-1: nothing reusable). A
    // run that compares one text with many others builds its index once.
    std::string indexedText_;
    int indexedFor_ = -1;
    // Per position of A: 1 + the local string that last covered it (index seeders), or the
    // head of its list of covering strings (substring scan); 0 / -1 when none. Kept at zero
    // between calls: a call clears what it touched.
    std::vector<std::int32_t> cover_;
    std::vector<std::uint16_t> coverCount_;
    std::vector<std::pair<std::int32_t, std::int32_t>> coverNodes_;  // string, next node
    std::vector<std::uint8_t> coveredB_;                             // protein: positions of B
    std::vector<LocalString> strings_;
    std::set<std::pair<std::int32_t, std::int32_t>> starts_;  // (startA, startB) of kept strings
    std::string transformedA_, transformedB_;
};

// The five searches: they clear `alignments`, fill it and return its size. A text shorter than
// the word size gives no alignment. `control` is polled for a stop request (RunCancelled).
int FindSimilarStrings7(const SimilaritySearchParameters& parameters,
                        std::vector<SimilarityAlignment>& alignments, SimilarityWorkspace& workspace,
                        const core::RunControl& control = {});
int FindSimilarStrings11(const SimilaritySearchParameters& parameters,
                         std::vector<SimilarityAlignment>& alignments, SimilarityWorkspace& workspace,
                         const core::RunControl& control = {});
int FindSimilarStringsPuPy(const SimilaritySearchParameters& parameters,
                           std::vector<SimilarityAlignment>& alignments, SimilarityWorkspace& workspace,
                           const core::RunControl& control = {});
int FindSimilarStringsScan(const SimilaritySearchParameters& parameters,
                           std::vector<SimilarityAlignment>& alignments, SimilarityWorkspace& workspace,
                           const core::RunControl& control = {});
// Protein texts scored with ProteinScoreTable (BLOSUM62). A and B are exchanged when A is the
// shorter, so the alignment's A side is then the given B.
int FindSimilarProtein(int minAlign, std::string_view A, std::string_view B, int minString, int K,
                       double similarity, int maxGap, std::vector<SimilarityAlignment>& alignments,
                       SimilarityWorkspace& workspace, const core::RunControl& control = {});

// One entry point for callers that chose an engine (the protein search reads the same fields).
int FindSimilar(SimilarityEngine engine, const SimilaritySearchParameters& parameters,
                std::vector<SimilarityAlignment>& alignments, SimilarityWorkspace& workspace,
                const core::RunControl& control = {});

// The parameters a seeder actually uses: its word size, the floors of minString and minAlign,
// and the similarity as a fraction (before the 0.01 slack of SimilarityThreshold).
SimilaritySearchParameters NormalizeParameters(SimilarityEngine engine,
                                               SimilaritySearchParameters parameters);
// A ratio passes when it is strictly greater than this: the similarity as a fraction, kept
// within 0.5..1, less 0.01.
double SimilarityThreshold(double similarity);

// Chains local strings that follow each other on both texts (within maxGap letters) into gapped
// alignments and keeps those of at least minAlign columns. The strings are sorted by startA
// and consumed (their lengths change). Match lines are drawn for nucleotides, or with protein
// scores when `protein` is set.
std::vector<SimilarityAlignment> ChainStrings(std::vector<LocalString>& strings, std::string_view A,
                                              std::string_view B, int K, int minAlign, int maxGap,
                                              bool protein = false);

// The whole-length alignment of a text with an identical one: "|" in every column, similarity 1,
// both starts 1. Clustering adds it where the engine leaves the main diagonal out.
SimilarityAlignment IdentityAlignment(std::string_view text);

}  // namespace amplora::similarity
