#include "seqio/sequence_reader.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/tables.hpp"
#include "core/text.hpp"
#include "seqio/layout_readers.hpp"
#include "seqio/rich_text.hpp"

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

struct PreparedText {
    std::string w;         // lower case, CR LF line ends, a final CR LF
    std::string keyLines;  // the lines of w that can hold a layout key
};

// Every layout key holds a character other than a c g t n u (a space, '/', 'e', 'i', 'q', ...),
// and none spans a line end. Lines made of those letters alone - nearly all of a sequence file -
// are therefore left out of the key searches, which does not change their outcome.
PreparedText PrepareText(std::string_view text) {
    PreparedText p;
    p.w = core::ToLower(core::HasCrLfLineEnds(text) ? text : core::NormalizeLineEnds(text));
    p.w.append("\r\n");
    const std::string_view w = p.w;
    const char* const base = p.w.c_str();
    // strspn skips the runs of nucleotide letters and line ends at vector speed; a byte it
    // stops at puts its whole line into the key lines (a NUL byte too, which ends strspn).
    for (std::size_t pos = 0; pos < w.size();) {
        pos += std::strspn(base + pos, "acgtnu\r\n");
        if (pos >= w.size()) break;
        const std::size_t lineStart = pos == 0 ? 0 : w.rfind('\n', pos - 1) + 1;  // npos + 1 is 0
        const std::size_t lf = FindChar(w, '\n', pos);
        const std::size_t lineEnd = lf == kNotFound ? w.size() : lf + 1;
        p.keyLines.append(w.substr(lineStart, lineEnd - lineStart));
        pos = lineEnd;
    }
    return p;
}

// Each key at the start of a line, in this order.
bool FindLinesInOrder(std::string_view w, std::initializer_list<std::string_view> keys) {
    std::size_t pos = 0;
    for (std::string_view key : keys) {
        while ((pos = Find(w, key, pos)) != kNotFound && pos != 0 && w[pos - 1] != '\n') ++pos;
        if (pos == kNotFound) return false;
        ++pos;
    }
    return true;
}

// A BLAST text report opens with the program's name; one without hits has no Sbjct line.
bool IsBlastReport(std::string_view w) {
    const std::size_t first = w.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    const std::string_view line = w.substr(first, w.find('\r', first) - first);
    for (std::string_view program :
         {"blastn ", "blastp ", "blastx ", "tblastn ", "tblastx ", "psiblast ", "rpsblast ", "megablast "})
        if (line.starts_with(program)) return Find(w, "query=") != kNotFound;
    return false;
}

}  // namespace

InputLayout DetectLayout(std::string_view w) {
    // Later tests win: GenBank, EMBL, MEGA, Dialign, MSF, BLAST, alignment, FASTA, tab, raw.
    InputLayout layout = InputLayout::Raw;
    if (FindInOrder(w, {"\t", "\t"})) layout = InputLayout::TabColumns;
    if (FindChar(w, '>') != kNotFound) layout = InputLayout::Fasta;
    if (Find(w, "alignment") != kNotFound) layout = InputLayout::Alignment;
    if (FindInOrder(w, {"query", "sbjct"}) || IsBlastReport(w)) layout = InputLayout::Blast;
    if (FindInOrder(w, {"msf", "//"})) layout = InputLayout::Msf;
    if (FindInOrder(w, {"dialign", "*"})) layout = InputLayout::Dialign;
    if (FindInOrder(w, {"#mega", "#"})) layout = InputLayout::Mega;
    if (FindInOrder(w, {"id ", "ac ", "sq ", "//"})) layout = InputLayout::Embl;
    // Vector files of plasmid editors have LOCUS, FEATURES, ORIGIN and "//" but no ACCESSION.
    if (FindInOrder(w, {"accession", "origin", "//"}) || FindLinesInOrder(w, {"locus", "origin", "//"}))
        layout = InputLayout::GenBank;
    return layout;
}

ReadOutcome ReadSequenceText(std::string_view text, SequenceSet& set, SetName target, SequenceKind kind) {
    ReadOutcome outcome;
    if (text.empty()) {
        if (target == SetName::Working || target == SetName::Alignment) set.clear();
        return outcome;
    }
    // Rich text pasted or piped in is read as the text it shows, like an RTF file.
    std::string plain;
    if (IsRichText(text)) text = plain = RichTextToPlain(text);
    const PreparedText prepared = PrepareText(text);
    const std::string& w = prepared.w;
    outcome.layout = DetectLayout(prepared.keyLines);
    set.clear();
    switch (outcome.layout) {
        case InputLayout::Raw:
        case InputLayout::Fasta:
        case InputLayout::RawSequence:
            detail::ReadFasta(w, kind, set);
            return outcome;
        case InputLayout::TabColumns:
            detail::ReadTabColumns(w, kind, set);
            return outcome;
        default:
            break;
    }
    detail::PairList pairs(kBlockLayoutCapacity);
    switch (outcome.layout) {
        case InputLayout::Embl:
            detail::ReadEmbl(w, pairs);
            break;
        case InputLayout::Mega:
            detail::ReadMega(w, pairs);
            break;
        case InputLayout::Blast:
            detail::ReadBlast(w, pairs);
            break;
        case InputLayout::Msf:
            detail::ReadMsf(w, pairs);
            break;
        case InputLayout::Dialign:
            detail::ReadDialign(w, pairs);
            break;
        case InputLayout::Alignment:
            detail::ReadAlignment(w, pairs);
            break;
        case InputLayout::GenBank:
            detail::ReadGenBank(w, pairs);
            break;
        default:
            break;
    }
    outcome.capacityReached = pairs.Full();
    set.reserve(pairs.Pairs().size());
    for (auto& pair : pairs.Pairs()) {
        SequenceRecord& record = set.emplace_back();
        // BLAST hits keep their definition line as the header.
        record.header =
            outcome.layout == InputLayout::Blast ? std::move(pair.name) : ">" + pair.name + " \r\n";
        record.sequence = std::move(pair.sequence);
    }
    return outcome;
}

}  // namespace amplora::seqio
