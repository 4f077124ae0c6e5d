// The sequence reader on any bytes, in both kinds: every layout's detection and reading.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text.hpp"
#include "seqio/sequence_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace amplora;
    const std::string text =
        core::NormalizeLineEnds(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto kind : {seqio::SequenceKind::Dna, seqio::SequenceKind::Protein}) {
        seqio::SequenceSet set;
        seqio::ReadSequenceText(text, set, seqio::SetName::Working, kind);
    }
    return 0;
}
