#include "seqio/layout_readers.hpp"

#include <algorithm>

#include "core/sequence_ops.hpp"
#include "core/text.hpp"

namespace amplora::seqio::detail {

using core::Find;
using core::FindChar;
using core::kNotFound;
using core::Trim;

bool PairList::Add(std::string name, std::string sequence) {
    if (pairs_.size() >= capacity_) {
        full_ = true;
        return false;
    }
    index_.try_emplace(name, pairs_.size());
    pairs_.push_back({std::move(name), std::move(sequence)});
    return true;
}

bool PairList::Merge(std::string_view name, std::string_view lineSequence) {
    const auto hit = index_.find(std::string(name));
    if (hit != index_.end()) {
        pairs_[hit->second].sequence.append(lineSequence);
        return true;
    }
    return Add(std::string(name), std::string(lineSequence));
}

namespace {

std::string_view Slice(std::string_view w, std::size_t begin, std::size_t end) {
    if (begin >= end || begin >= w.size()) return {};
    return w.substr(begin, std::min(end, w.size()) - begin);
}

// `key` at the start of a line, at or after `from`. Keywords of flat files are matched only
// there: the same words occur inside annotation ("rep_origin", "/note=...accession...").
std::size_t FindAtLineStart(std::string_view w, std::string_view key, std::size_t from) {
    for (std::size_t pos = from; (pos = Find(w, key, pos)) != kNotFound; ++pos)
        if (pos == 0 || w[pos - 1] == '\n') return pos;
    return kNotFound;
}

void RemoveAll(std::string& text, char c) {
    std::erase(text, c);
}

void FillRecord(SequenceRecord& record, std::string name, std::string_view extracted, SequenceKind kind) {
    record.header = ">" + name + " \r\n";
    if (kind == SequenceKind::Dna) {
        record.sequence = core::CleanDna(extracted);
    } else {
        record.sequence = core::RemoveControlChars(Trim(extracted));
        record.protein = core::CleanProtein(record.sequence);
    }
}

// True when stripping spaces and control characters leaves something.
bool HasContent(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return !core::IsControlChar(c); });
}

bool IsNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

}  // namespace

void ReadFasta(std::string_view w, SequenceKind kind, SequenceSet& out) {
    std::size_t start = FindChar(w, '>');
    while (start != kNotFound) {
        const std::size_t next = FindChar(w, '>', start + 1);
        const std::string_view piece = Slice(w, start + 1, next == kNotFound ? w.size() : next);
        start = next;
        std::size_t lineEnd = Find(piece, "\r\n");
        if (lineEnd == kNotFound) lineEnd = FindChar(piece, '\n');
        if (lineEnd == kNotFound) lineEnd = FindChar(piece, '\r');
        if (lineEnd == kNotFound || lineEnd + 1 >= piece.size()) continue;
        const std::string_view rest = piece.substr(lineEnd + 1);
        if (!HasContent(rest)) continue;
        std::string name(piece.substr(0, lineEnd));
        if (Trim(name).empty()) name = std::to_string(out.size() + 1);
        FillRecord(out.emplace_back(), std::move(name), rest, kind);
    }
    // Nothing with a sequence: the whole text is one raw sequence.
    if (out.empty() && !w.empty()) {
        SequenceRecord& record = out.emplace_back();
        record.header = "> \r\n";
        if (kind == SequenceKind::Dna) {
            record.sequence = core::CleanDna(w);
        } else {
            record.sequence = std::string(w);
            record.protein = core::CleanProtein(w);
        }
    }
}

void ReadTabColumns(std::string_view w, SequenceKind kind, SequenceSet& out) {
    std::size_t s = 0;
    while (true) {
        const std::size_t t1 = FindChar(w, '\t', s);
        if (t1 == kNotFound) break;
        const std::size_t e = FindChar(w, '\r', t1 + 1);
        if (e == kNotFound) break;
        const std::size_t t2 = FindChar(Slice(w, 0, e), '\t', t1 + 1);  // a second column ends the first
        const std::string_view sequence = Slice(w, t1 + 1, t2 == kNotFound ? e : t2);
        FillRecord(out.emplace_back(), core::RemoveControlChars(Slice(w, s, t1)), sequence, kind);
        s = e + 2;
    }
}

void ReadEmbl(std::string_view w, PairList& pairs) {
    std::size_t from = 0;
    while (true) {
        const std::size_t a = FindAtLineStart(w, "ac ", from);
        if (a == kNotFound) return;
        const std::size_t b = a + 2;  // the space after "ac"
        const std::size_t c = FindChar(w, ';', b + 1);
        if (c == kNotFound) {
            from = a + 1;
            continue;
        }
        // The entry ends at its own "//"; a sequence block after it belongs to the next entry.
        const std::size_t z = FindAtLineStart(w, "//", c);
        // Searched within the entry only, so that entries without SQ cost no rescans.
        const std::size_t q = FindAtLineStart(Slice(w, 0, z == kNotFound ? w.size() : z), "sq ", c);
        std::string sequence;
        if (q != kNotFound) {
            const std::size_t r = FindChar(w, '\r', q);
            if (r != kNotFound && z != kNotFound && r < z) sequence = std::string(Trim(Slice(w, r + 1, z)));
        }
        if (!pairs.Add(std::string(Trim(Slice(w, b + 1, c))), std::move(sequence))) return;
        if (z == kNotFound) return;
        from = z + 2;
    }
}

void ReadGenBank(std::string_view w, PairList& pairs) {
    std::size_t from = 0;
    while (true) {
        // An entry opens with LOCUS; files of plasmid editors have no ACCESSION line, and then
        // (or when the accession is empty) the LOCUS name names the entry.
        const std::size_t a = FindAtLineStart(w, "accession", from);
        const std::size_t l = FindAtLineStart(w, "locus", from);
        if (a == kNotFound && l == kNotFound) return;
        const std::size_t start = std::min(a, l);
        const std::size_t z = FindAtLineStart(w, "//", start);
        const bool hasAccession = a != kNotFound && (z == kNotFound || a < z);
        std::string name;
        std::size_t e = kNotFound;  // end of the naming line
        if (hasAccession) {
            e = FindChar(w, '\r', a);
            if (e == kNotFound) return;
            name = std::string(Trim(Slice(w, a + 10, e)));
        }
        if (name.empty() && l != kNotFound && (z == kNotFound || l < z)) {
            const std::size_t lineEnd = FindChar(w, '\r', l);
            if (lineEnd == kNotFound) return;
            const std::string_view rest = Trim(Slice(w, l + 5, lineEnd));
            name = std::string(rest.substr(0, rest.find_first_of(" \t")));
            if (e == kNotFound) e = lineEnd;
        }
        if (e == kNotFound) return;
        const std::size_t o = z == kNotFound ? kNotFound : FindAtLineStart(Slice(w, 0, z), "origin", e);
        std::string sequence;
        // Up to the line end before "//"; an entry without ORIGIN keeps an empty sequence.
        if (o != kNotFound && z >= 2) sequence = std::string(Trim(Slice(w, o + 6, z - 2)));
        if (!pairs.Add(std::move(name), std::move(sequence))) return;
        if (z == kNotFound) return;
        from = z + 2;
    }
}

void ReadMega(std::string_view w, PairList& pairs) {
    std::size_t p = Find(w, "#mega");
    if (p == kNotFound) return;
    p = FindChar(w, '\r', p);
    // Each "#name sequence" line adds to that name. Lines after a "#name" line that start with
    // neither '#' nor '!' continue its sequence, so that sequential files and wrapped lines are
    // read whole; a bare "#name" line names the sequence on the lines below it.
    std::string current;
    bool haveCurrent = false;
    while (p != kNotFound && p + 2 < w.size()) {
        const std::size_t start = p + 2;
        const std::size_t e = FindChar(w, '\r', start);
        if (e == kNotFound) break;
        const std::string_view line = Slice(w, start, e);
        p = e;
        if (!line.empty() && line[0] == '#') {
            const std::size_t b = FindChar(line, ' ');
            // The name keeps the space that ends it.
            current = b == kNotFound ? std::string(line.substr(1)) + " " : std::string(line.substr(1, b));
            haveCurrent = true;
            if (!pairs.Merge(current, b == kNotFound ? std::string_view{} : Trim(line.substr(b + 1)))) break;
        } else if (haveCurrent && !line.empty() && line[0] != '!') {
            if (!pairs.Merge(current, Trim(line))) break;
        }
    }
    for (auto& pair : pairs.Pairs()) {
        // Quoted comments ("intron 10") are no sequence.
        std::string kept;
        bool quoted = false;
        for (char c : pair.sequence) {
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && c != ' ')
                kept.push_back(c);
        }
        pair.sequence = std::move(kept);
    }
    // "Identical=." in the format line: that character stands for the letter of the first
    // sequence in the same column.
    const std::size_t declared = Find(w, "identical=");
    if (declared == kNotFound || pairs.Pairs().size() < 2) return;
    std::size_t at = declared + 10;
    while (at < w.size() && w[at] == ' ') ++at;
    if (at >= w.size()) return;
    const char same = w[at];
    if (same == ';' || core::IsControlChar(same)) return;
    const std::string& first = pairs.Pairs().front().sequence;
    for (std::size_t k = 1; k < pairs.Pairs().size(); ++k) {
        std::string& sequence = pairs.Pairs()[k].sequence;
        for (std::size_t j = 0; j < sequence.size() && j < first.size(); ++j)
            if (sequence[j] == same) sequence[j] = first[j];
    }
}

void ReadBlast(std::string_view w, PairList& pairs) {
    std::vector<std::size_t> lineEnds;
    for (std::size_t h = FindChar(w, '>'); h != kNotFound; h = FindChar(w, '>', h + 1)) {
        // A hit starts at the beginning of a line. An indented ">" continues the definition of
        // the hit above (several database entries of one sequence), and one inside a line is
        // part of the summary table.
        if (h != 0 && w[h - 1] != '\n') continue;
        const std::size_t e = FindChar(w, '\r', h + 1);
        lineEnds.push_back(e == kNotFound ? w.size() : e);  // also bounds the last kept hit's region
        // "> X01238.1 ..." (BLAST+) keeps the accession as the name.
        std::string_view title = Slice(w, h + 1, lineEnds.back());
        title.remove_prefix(std::min(title.find_first_not_of(" \t"), title.size()));
        std::string header = ">" + std::string(title);
        if (!pairs.Add(std::move(header), {})) break;
    }
    if (lineEnds.empty()) {
        // A report without hits holds no sequence.
        if (pairs.Full() || Find(w, "sbjct") == kNotFound) return;
        pairs.Add(">sbjct", {});
        lineEnds.push_back(0);
    }
    auto& hits = pairs.Pairs();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // A hit's region runs from its own line end to the next hit's line end.
        const std::size_t end = i + 1 < lineEnds.size() ? lineEnds[i + 1] + 1 : w.size();
        const std::string_view region = Slice(w, lineEnds[i], end);
        std::string& sequence = hits[i].sequence;
        for (std::size_t q = Find(region, "sbjct"); q != kNotFound; q = Find(region, "sbjct", q + 1)) {
            const std::size_t r = FindChar(region, '\r', q);
            if (r == kNotFound) break;
            sequence += " \r\n";
            sequence += Trim(Slice(region, q + 6, r));
        }
        sequence += " \r\n";
    }
}

void ReadMsf(std::string_view w, PairList& pairs) {
    const std::size_t slashes = Find(w, "//");
    if (slashes == kNotFound) return;
    // Sequence lines follow the "//" line: a name, then the sequence in blocks. The name ends at
    // a run of four spaces, or at the first space when there is none ("MSFM1  ACGT..."). A ruler
    // line (digits only) has an empty name.
    for (std::size_t p = FindChar(w, '\n', slashes); p != kNotFound && p + 1 < w.size();) {
        const std::size_t e = FindChar(w, '\r', p + 1);
        if (e == kNotFound) break;
        const std::string_view line = Trim(Slice(w, p + 1, e));
        p = FindChar(w, '\n', e);
        if (line.empty()) continue;
        std::string_view name;
        std::string_view sequence = line;
        if (line.find_first_not_of("0123456789 ") != std::string_view::npos) {
            std::size_t cut = Find(line, "    ");
            if (cut == kNotFound) cut = FindChar(line, ' ');
            if (cut == kNotFound) continue;  // a name without a sequence
            name = Trim(line.substr(0, cut));
            sequence = Trim(line.substr(cut));
        }
        if (!pairs.Merge(name, sequence)) break;
    }
    for (auto& pair : pairs.Pairs()) {
        std::replace(pair.sequence.begin(), pair.sequence.end(), '.', '-');
        RemoveAll(pair.sequence, ' ');
    }
}

void ReadDialign(std::string_view w, PairList& pairs) {
    for (std::size_t p1 = FindChar(w, '\r'); p1 != kNotFound;) {
        const std::size_t p2 = FindChar(w, '\r', p1 + 1);
        if (p2 == kNotFound) break;
        const std::string_view line = Slice(w, p1 + 1, p2);  // starts with the LF
        const std::size_t b = FindChar(line, ' ');
        const std::size_t v = line.size() >= 3 ? line.rfind("   ") : kNotFound;
        if (b != kNotFound && v != kNotFound && v > b && IsNumber(line.substr(b + 1, v - b - 1))) {
            if (!pairs.Merge(Trim(Slice(line, 1, b)), Trim(line.substr(v)))) break;
        }
        p1 = p2;
    }
    for (auto& pair : pairs.Pairs()) RemoveAll(pair.sequence, ' ');
}

void ReadAlignment(std::string_view w, PairList& pairs) {
    std::size_t pos = 0;
    while (true) {
        std::size_t f = FindChar(w, '\n', pos);
        if (f == kNotFound) break;
        const std::size_t b = FindChar(w, ' ', f + 1);
        if (b == kNotFound) break;
        // The name is on the line of that space: blank lines before it are no part of it.
        f = w.rfind('\n', b);
        const std::size_t e = FindChar(w, '\r', b);
        if (e == kNotFound) break;  // no complete line follows
        const std::string_view body = Slice(w, b, e);
        // Headers, rulers and consensus lines hold fewer than six sequence letters; a known name
        // keeps even a short last block.
        const std::string_view name = Trim(Slice(w, f + 1, b));
        // A named line of gaps alone (a sequence that starts later in the alignment) is a block too,
        // so that records keep the order of the file.
        const std::string_view trimmedBody = Trim(body);
        const bool gapsOnly =
            trimmedBody.size() >= 6 && trimmedBody.find_first_not_of('-') == std::string_view::npos;
        if (core::CleanDna(body).size() >= 6 || (!name.empty() && (gapsOnly || pairs.Has(name))))
            if (!pairs.Merge(name, Trim(body))) break;
        pos = e - 1;
    }
    for (auto& pair : pairs.Pairs()) RemoveAll(pair.sequence, ' ');
}

}  // namespace amplora::seqio::detail
