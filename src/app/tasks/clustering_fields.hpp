#pragma once
// Clustering and MITE panel.
#include <string>

namespace amplora::app {

// The option group of the two search algorithms.
enum class ClusteringAlgorithm { VectorYes, KMerYes };

struct ClusteringFields {
    std::string wSize = "7";         // initial searching word size, nt
    std::string fSize = "20";        // filter minimal string length, nt
    std::string SecFilter = "50";    // minimal alignment string length, nt
    std::string gSize = "20";        // gap size between strings, nt
    std::string SimilarText = "85";  // local similarity between strings, %
    std::string OutputLen = "500";   // output width, nt
    bool ClustPurin = false;         // purine/pyrimidine search
    ClusteringAlgorithm algorithm = ClusteringAlgorithm::VectorYes;
    bool YesAlign = true;     // show alignments (Clustering only)
    bool SeqExtract = false;  // show sequences (Clustering only)
    // Not a control: compare every pair without the shared-word pre-filter (for comparison).
    bool allPairs = false;
};

}  // namespace amplora::app
