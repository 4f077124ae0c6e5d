#pragma once
// Sequences as the tasks see them: named records in ordered sets.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace amplora::seqio {

struct SequenceRecord {
    // ">" + name + " \r\n"; for BLAST hits the hit's whole definition line without line end.
    std::string header;
    // Cleaned DNA for raw, FASTA and tab input read as DNA; otherwise the text as extracted.
    std::string sequence;
    // Cleaned protein text, only for raw, FASTA and tab input read as protein.
    std::string protein;
    // SSR loci the design option -ssr found in this sequence.
    std::int16_t ssrLoci = 0;
};

using SequenceSet = std::vector<SequenceRecord>;

// The header as a report line or more: with its line end (BLAST headers have none).
inline std::string HeaderWithLineEnd(const SequenceRecord& record) {
    return record.header.ends_with("\r\n") ? record.header : record.header + "\r\n";
}

enum class SetName { Working, PrimerList, Alignment, Reference };

enum class SequenceKind : int { Dna = 0, Protein = 1 };

enum class InputLayout : int {
    Raw = 0,
    Fasta = 1,
    TabColumns = 2,
    RawSequence = 3,  // never produced by detection
    Embl = 4,
    Mega = 5,
    Blast = 6,
    Msf = 7,
    Dialign = 8,
    Alignment = 9,
    GenBank = 10,
};

std::string_view LayoutDisplayName(InputLayout layout);

}  // namespace amplora::seqio
