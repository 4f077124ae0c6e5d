#pragma once
// The sequence reader: any text yields a layout code and zero or more records.
#include <string_view>

#include "seqio/sequence_record.hpp"

namespace amplora::seqio {

// Block layouts (codes 4-10) hold at most this many records; reading stops there.
inline constexpr std::size_t kBlockLayoutCapacity = 10000;

struct ReadOutcome {
    InputLayout layout = InputLayout::Raw;
    bool capacityReached = false;  // records beyond kBlockLayoutCapacity were not read
};

InputLayout DetectLayout(std::string_view lowerText);

// Replaces the content of `set` with the records of `text`. An empty text empties the working
// and alignment sets and leaves the primer list and reference dataset as they are.
ReadOutcome ReadSequenceText(std::string_view text, SequenceSet& set, SetName target, SequenceKind kind);

}  // namespace amplora::seqio
