#pragma once
// The block layout in which every similarity report (clustering, inverted repeats, the alignment
// window, the repeats search) prints an alignment: W columns per block, each block a line of A
// with its first and last positions, the match line, a line of B, and an empty line.
#include <cstdint>
#include <string>

#include "core/report_writer.hpp"
#include "similarity/similarity_search.hpp"

namespace amplora::similarity {

struct BlockLayout {
    std::int64_t width = 500;  // columns per block (at least 1)
    std::int64_t firstA = 1;   // position shown for the first letter of A
    std::int64_t firstB = 1;   // position shown for the first letter of B
    bool bCountsDown = false;  // B runs backwards (an inverted repeat's second arm)
};

// "Similarity=85%": the similarity in percent as a whole number.
std::string SimilarityCaption(const SimilarityAlignment& alignment);

// Blocks 1 .. (length div width) + 1, so a length that is a multiple of the width ends with an
// empty block. Items stand in print zones; positions are number fields.
void WriteAlignmentBlocks(core::ReportWriter& report, const SimilarityAlignment& alignment,
                          const BlockLayout& layout);

}  // namespace amplora::similarity
