#pragma once
// The alignment window (Dialog).
#include <string>
#include <string_view>

namespace amplora::app {

// The option group of the two search algorithms.
enum class AlignmentAlgorithm { VectorAlignment, KmerAlignment };

struct AlignmentWindowFields {
    std::string Text1;                // the query editor
    std::string wSize = "7";          // initial searching word size, nt
    std::string fSize = "15";         // filter minimal string length, nt
    std::string SecFilter = "20";     // minimal alignment string length, nt
    std::string gSize = "20";         // gap size between strings, nt
    std::string SimilarText = "85";   // local similarity, %
    std::string OutputWidth = "500";  // output width, nt
    AlignmentAlgorithm algorithm = AlignmentAlgorithm::VectorAlignment;
    bool PUPy = false;  // purine/pyrimidine search
    // Orientations searched, in this order.
    bool Direct = true, AntiSense = true, Reverse = false, AntiReverse = true;
    bool AlignCheck = true;  // write the alignment blocks
    bool ShowSeq = false;    // write each hit database sequence once
    bool CapsCheck = true;   // mark the hits in upper case in the main window's sequences
    // The caption over wSize, which follows the algorithm choice.
    std::string wSizeLabel = "Initial searching word size, K= 7 or 11, nt:";
};

// The word-size caption and box after a change of the algorithm or of the purine/pyrimidine
// search: K= 11 for the purine/pyrimidine index, 7 or 11 for the position indexes, any size
// from 2 for the substring scan.
void FollowAlignmentAlgorithm(AlignmentWindowFields& fields);

// "Clear": empties the query editor and turns the orientations back to their defaults.
void ClearAlignmentWindow(AlignmentWindowFields& fields);

struct Spreadsheet;
// The hit table of a saved alignment report: one row per alignment with its query,
// orientation, database sequence, similarity, length and the first and last positions on both
// sides; sheet "BLAST" in "Courier New".
Spreadsheet BuildAlignmentHitTable(std::string_view reportText);

}  // namespace amplora::app
