/*
 * Filters sequence text through 256-entry character tables built at compile time, maps single
 * letters to their complement or their IUPAC bases, and applies small whole-text transforms
 * (reverse, complement, purine/pyrimidine, gap and control removal). ConsensusOfTwo is the only
 * routine that reads shared state: the IUPAC union table built once by Tables() and indexed
 * through AlignmentIndex. Every routine returns a new string, or a view of its input or of
 * caller-owned storage, and leaves the input unchanged.
 */
#include "core/sequence_ops.hpp"

#include <algorithm>
#include <array>

#include "core/tables.hpp"
#include "core/text.hpp"

namespace amplora::core {

namespace {

using CharSet = std::array<bool, 256>;

// Each character is cast to unsigned char before indexing, so bytes 128..255 land in the upper
// half of the table instead of at negative indexes.
constexpr CharSet MakeSet(std::string_view members) {
    CharSet set{};
    for (char c : members) set[static_cast<unsigned char>(c)] = true;
    return set;
}

// The letters CleanDna keeps, minus u: text containing u is therefore never passed through
// CleanDnaView as it stands, so its u still becomes t.
constexpr CharSet kDnaLetters = MakeSet("acgtnmrwsykvhdbxi");
constexpr CharSet kProteinLetters = MakeSet("acgtnmrwsykvhdbxieflpqz*");
constexpr CharSet kOligoLetters = MakeSet("abcdghkmnrstvwyx");
// Tested only after upper-case letters are folded to lower case, in LooksLikeSequence.
constexpr CharSet kSequenceHints = MakeSet("atgcrymkswbvdnefuilx");

bool In(const CharSet& set, char c) {
    return set[static_cast<unsigned char>(c)];
}

}  // namespace

// Example: "ac-u" writes a, c, '-' and then overwrites the '-' with t, leaving kept at 3, so the
// result is "act". The write index never passes the read index, so every write stays inside the
// buffer.
std::string CleanDna(std::string_view text) {
    // Each character is written, and the write position advances only for kept letters: no
    // branch per letter, which matters on whole chromosomes.
    static constexpr auto kOutput = [] {
        std::array<char, 256> table{};
        for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = static_cast<char>(c);
        table['u'] = 't';
        return table;
    }();
    static constexpr CharSet kKept = [] {
        CharSet set = MakeSet("acgtnmrwsykvhdbxi");
        set['u'] = true;
        return set;
    }();
    std::string out = LargeBuffer(text.size());
    // The buffer must already hold text.size() characters, because out[kept] writes before it is
    // known whether the letter stays.
    out.resize(text.size());
    std::size_t kept = 0;
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        out[kept] = kOutput[code];
        // The bool adds 1 for a kept letter and 0 otherwise, so the next letter overwrites a
        // dropped one.
        kept += kKept[code];
    }
    // Cuts off the dropped letters still written past the last kept one.
    out.resize(kept);
    return out;
}

// The result refers either to `text` or to `storage`, so the caller must keep whichever one it
// refers to alive; `storage` is left untouched when no copy is needed.
std::string_view CleanDnaView(std::string_view text, std::string& storage) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return In(kDnaLetters, c); })) return text;
    storage = CleanDna(text);
    return storage;
}

// Case-sensitive: upper-case letters are dropped, not folded.
std::string CleanProtein(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (In(kProteinLetters, c)) out.push_back(c);
    return out;
}

// A space is kept only when more than two letters are already in the output, so a short scrap
// merges into the next word: "ab ccg" gives "abccg", while "acgt ccg" keeps its space. Characters
// outside the oligo set, such as e or u, vanish without a trace.
std::string CleanOligoList(std::string_view text) {
    const std::string lower = ToLower(text);
    std::string out;
    for (char c : Trim(lower)) {
        if (In(kOligoLetters, c))
            out.push_back(c);
        else if (c == ' ' && out.size() > 2)
            out.push_back(' ');  // so leading spaces and those after a one- or two-letter scrap vanish
    }
    return out;
}

char ComplementLetter(char c) {
    switch (c) {
        case 'a':
            return 't';
        case 't':
            return 'a';
        case 'u':
            return 'a';
        case 'g':
            return 'c';
        case 'c':
            return 'g';
        case 'm':
            return 'k';
        case 'k':
            return 'm';
        case 'r':
            return 'y';
        case 'y':
            return 'r';
        case 'v':
            return 'b';
        case 'b':
            return 'v';
        case 'h':
            return 'd';
        case 'd':
            return 'h';
        default:
            return c;  // w, s, n, x, i, gaps and anything else pair with themselves
    }
}

// Complementing works letter by letter, so doing it after the reversal gives the same result as
// doing it before.
std::string TransformSequence(std::string_view sequence, int mode) {
    std::string out(sequence);
    if (mode == kReverse || mode == kReverseComplement) std::reverse(out.begin(), out.end());
    if (mode == kComplement || mode == kReverseComplement)
        for (char& c : out) c = ComplementLetter(c);
    return out;
}

// Only lower-case a, g, t and c change; u, degenerate letters and gaps stay as they are.
std::string ToPurinePyrimidine(std::string_view sequence) {
    std::string out(sequence);
    for (char& c : out) {
        if (c == 'a' || c == 'g')
            c = 'r';
        else if (c == 't' || c == 'c')
            c = 'y';
    }
    return out;
}

// Anything except lower-case a c g t counts, including n, u, gaps and upper-case bases.
int CountNonAcgt(std::string_view sequence) {
    return static_cast<int>(std::count_if(sequence.begin(), sequence.end(), [](char c) {
        return c != 'a' && c != 'c' && c != 'g' && c != 't';
    }));
}

std::string RemoveGaps(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '-') out.push_back(c);
    return out;
}

// Codes 0 to 7 and 127 are not treated as control characters here.
bool IsControlChar(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 8 && code <= 32;
}

std::string RemoveControlChars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!IsControlChar(c)) out.push_back(c);
    return out;
}

// A single hint letter anywhere is enough: "123 x" passes because of x, while empty text fails.
bool LooksLikeSequence(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        return In(kSequenceHints, c);
    });
}

// The first character is dropped whatever it is; a lone '\n' is not removed here, only a "\r\n"
// pair.
std::string HeaderName(std::string_view header) {
    if (header.empty()) return {};
    header.remove_prefix(1);
    // Headers of BLAST hits carry no line end; only a real one is dropped.
    if (header.size() >= 2 && header.substr(header.size() - 2) == "\r\n") header.remove_suffix(2);
    return std::string(Trim(header));
}

// When both have the same length, the second is copied. Each shared position becomes the union
// code, for example a with g gives r; a letter outside the alignment alphabet, or an empty union
// entry, leaves the copied letter in place.
std::string ConsensusOfTwo(std::string_view first, std::string_view second) {
    const bool firstLonger = first.size() > second.size();
    std::string out(firstLonger ? first : second);
    const std::size_t shorter = std::min(first.size(), second.size());
    const auto& union_table = Tables().iupacUnionTable;
    const std::size_t n = kAlignmentAlphabet.size();
    for (std::size_t i = 0; i < shorter; ++i) {
        const int a = AlignmentIndex(first[i]);
        const int b = AlignmentIndex(second[i]);
        if (a < 0 || b < 0) continue;
        const std::string& entry = union_table[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)];
        if (!entry.empty()) out[i] = entry[0];
    }
    return out;
}

// Unlike the site expansion in the restriction code, i is not treated as n here and yields an
// empty result.
std::string_view IupacBases(char letter) {
    switch (letter) {
        case 'a':
            return "a";
        case 'c':
            return "c";
        case 'g':
            return "g";
        case 't':
        case 'u':
            return "t";
        case 'r':
            return "ag";
        case 'y':
            return "ct";
        case 'm':
            return "ac";
        case 'k':
            return "gt";
        case 's':
            return "cg";
        case 'w':
            return "at";
        case 'b':
            return "cgt";
        case 'd':
            return "agt";
        case 'h':
            return "act";
        case 'v':
            return "acg";
        case 'n':
        case 'x':
            return "acgt";
        default:
            return {};
    }
}

}  // namespace amplora::core
