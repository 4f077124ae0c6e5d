#include "seqio/sequence_reader.hpp"

#include "core/tables.hpp"
#include "core/text.hpp"
#include "seqio/layout_readers.hpp"

namespace amplora::seqio {

using core::Find;
using core::FindChar;
using core::kNotFound;

std::string_view LayoutDisplayName(InputLayout layout) {
    const auto code = static_cast<std::size_t>(layout);
    return code < core::kOpenFormatCaptions.size() ? core::kOpenFormatCaptions[code] : std::string_view{};
}

namespace {

// Each key found at or after the previous one's position + 1.
bool FindInOrder(std::string_view w, std::initializer_list<std::string_view> keys) {
    std::size_t pos = 0;
    bool first = true;
    for (std::string_view key : keys) {
        pos = Find(w, key, first ? 0 : pos + 1);
        if (pos == kNotFound) return false;
        first = false;
    }
    return true;
}

// Lower case and CR LF line ends in one pass, plus the final CR LF the layout rules rely on.
std::string PrepareText(std::string_view text) {
    std::string w;
    w.reserve(text.size() + text.size() / 32 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            w.push_back(static_cast<char>(c + ('a' - 'A')));
        } else if (c == '\r') {
            w.append("\r\n");
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            w.append("\r\n");
        } else {
            w.push_back(c);
        }
    }
    w.append("\r\n");
    return w;
}

}  // namespace

InputLayout DetectLayout(std::string_view w) {
    // Later tests win: GenBank, EMBL, MEGA, Dialign, MSF, BLAST, alignment, FASTA, tab, raw.
    InputLayout layout = InputLayout::Raw;
    if (FindInOrder(w, {"\t", "\t"})) layout = InputLayout::TabColumns;
    if (FindChar(w, '>') != kNotFound) layout = InputLayout::Fasta;
    if (Find(w, "alignment") != kNotFound) layout = InputLayout::Alignment;
    if (FindInOrder(w, {"query", "sbjct"})) layout = InputLayout::Blast;
    if (FindInOrder(w, {"msf", "//"})) layout = InputLayout::Msf;
    if (FindInOrder(w, {"dialign", "*"})) layout = InputLayout::Dialign;
    if (FindInOrder(w, {"#mega", "#"})) layout = InputLayout::Mega;
    if (FindInOrder(w, {"id ", "ac ", "sq ", "//"})) layout = InputLayout::Embl;
    if (FindInOrder(w, {"accession", "origin", "//"})) layout = InputLayout::GenBank;
    return layout;
}

ReadOutcome ReadSequenceText(std::string_view text, SequenceSet& set, SetName target, SequenceKind kind) {
    ReadOutcome outcome;
    if (text.empty()) {
        if (target == SetName::Working || target == SetName::Alignment) set.clear();
        return outcome;
    }
    const std::string w = PrepareText(text);
    outcome.layout = DetectLayout(w);
    set.clear();
    switch (outcome.layout) {
        case InputLayout::Raw:
        case InputLayout::Fasta:
        case InputLayout::RawSequence: detail::ReadFasta(w, kind, set); return outcome;
        case InputLayout::TabColumns: detail::ReadTabColumns(w, kind, set); return outcome;
        default: break;
    }
    detail::PairList pairs(kBlockLayoutCapacity);
    switch (outcome.layout) {
        case InputLayout::Embl: detail::ReadEmbl(w, pairs); break;
        case InputLayout::Mega: detail::ReadMega(w, pairs); break;
        case InputLayout::Blast: detail::ReadBlast(w, pairs); break;
        case InputLayout::Msf: detail::ReadMsf(w, pairs); break;
        case InputLayout::Dialign: detail::ReadDialign(w, pairs); break;
        case InputLayout::Alignment: detail::ReadAlignment(w, pairs); break;
        case InputLayout::GenBank: detail::ReadGenBank(w, pairs); break;
        default: break;
    }
    outcome.capacityReached = pairs.Full();
    set.reserve(pairs.Pairs().size());
    for (auto& pair : pairs.Pairs()) {
        SequenceRecord& record = set.emplace_back();
        // BLAST hits keep their definition line as the header.
        record.header = outcome.layout == InputLayout::Blast ? std::move(pair.name) : ">" + pair.name + " \r\n";
        record.sequence = std::move(pair.sequence);
    }
    return outcome;
}

}  // namespace amplora::seqio
