/*
 * Prints a SimilarityAlignment for a report. The caption gives the similarity as a percentage. The
 * blocks slice textA, the match line and textB at the same offsets, and the A and B positions
 * carry on from one block to the next.
 */
#include "similarity/alignment_blocks.hpp"

#include <algorithm>

#include "core/format.hpp"
#include "core/text.hpp"

namespace amplora::similarity {

std::string SimilarityCaption(const SimilarityAlignment& alignment) {
    // The similarity is a fraction, so 0.85 becomes 85 before the mask formats it.
    return "Similarity=" + core::FormatMask(static_cast<double>(alignment.similarity) * 100, "###,0") + "%";
}

void WriteAlignmentBlocks(core::ReportWriter& report, const SimilarityAlignment& alignment,
                          const BlockLayout& layout) {
    // A width of 0 or below is treated as 1, which keeps the division and slicing defined.
    const auto width = static_cast<std::size_t>(std::max<std::int64_t>(layout.width, 1));
    // Example: a length of 1000 with a width of 500 gives 3 blocks, and the third is empty.
    const std::size_t blocks = alignment.textA.size() / width + 1;
    std::int64_t positionA = layout.firstA, positionB = layout.firstB;
    const auto slice = [&](const std::string& text, std::size_t block) {
        // Clamping the start to the size keeps substr from throwing on the empty last block.
        const std::size_t from = std::min(block * width, text.size());
        return std::string_view(text).substr(from, width);
    };
    // One line of a text: first position, letters, last position; `step` is +1 or -1.
    const auto textLine = [&](std::string_view letters, std::int64_t& position, int step) {
        letters = core::Trim(letters);
        const auto count =
            static_cast<std::int64_t>(letters.size() - std::count(letters.begin(), letters.end(), '-'));
        // Gaps are not counted. From 10 with 5 letters, +1 prints 10..14 and moves to 15, and -1
        // prints 10..6 and moves to 5. An empty line prints position and position minus step, and
        // leaves the position unchanged.
        const std::int64_t last = position + step * (count - 1);
        report.WriteLine(core::ZoneLine()
                             .Add(core::NumberField(position))
                             .Add(letters)
                             .Add(core::NumberField(last))
                             .Text());
        position = last + step;
    };
    for (std::size_t b = 0; b < blocks; ++b) {
        textLine(slice(alignment.textA, b), positionA, 1);
        report.WriteLine(core::ZoneLine().Add("").Add(slice(alignment.matchLine, b)).Text());
        textLine(slice(alignment.textB, b), positionB, layout.bCountsDown ? -1 : 1);
        report.WriteLine();
    }
}

}  // namespace amplora::similarity
