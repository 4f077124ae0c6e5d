#pragma once
// Families of sequences that share many short words (primer sets, LTR copies), grouped by single
// linkage: two sequences whose word-sharing score passes the threshold are in one cluster, and
// clusters that share a member are joined. Each sequence is compared only with those found
// through its words.
#include <span>
#include <string_view>
#include <vector>

#include "core/run_control.hpp"

namespace amplora::repeats {

struct WordClusters {
    int count = 0;               // clusters 1..count
    std::vector<int> clusterOf;  // per sequence: its cluster, 0 = in none
};

// A threshold above 1 is a percentage; below 0.5 it becomes 0.5, above `upper` 0.95.
float NormaliseClusterThreshold(float value, float upper);

// Primer clustering: 8-letter words (each word lists at most 1,000 distinct sequences); score
// (shared words + 7) / the shorter length; threshold normalised with the upper bound 0.95.
// Clusters are numbered in the order they were opened.
WordClusters ClusterByWords(std::span<const std::string_view> sequences, float threshold,
                            const core::RunControl& control = {});

// LTR clustering: 7-letter words at the same place within 7 letters; score shared / distinct
// words of the sequence; low-complexity sequences (distinct words below 0.4 x length) sit out,
// and near-identical ones (score > 0.7) are not compared again. Threshold normalised with the
// upper bound 0.99. Clusters are numbered by decreasing size.
WordClusters ClusterLtrs(std::span<const std::string_view> sequences, float threshold,
                         const core::RunControl& control = {});

}  // namespace amplora::repeats
