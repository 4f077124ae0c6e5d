#include "seqio/rich_text.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace amplora::seqio {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Writes a code point as one to three UTF-8 bytes; for example 0xE9 (233) gives 0xC0|3 = C3, then
// 0x80|41 = A9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        if (code >= 0xD800 && code < 0xE000) code = '?';  // a lone surrogate half
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Groups whose text is never shown: tables of fonts, colours and styles, document information,
// pictures, headers and footers, field instructions.
bool IsHiddenDestination(std::string_view word) {
    // Matched exactly and case-sensitively against the whole control word, so a word such as
    // "headerx" does not hide its group.
    static constexpr std::array<std::string_view, 24> kHidden = {"fonttbl",
                                                                 "colortbl",
                                                                 "stylesheet",
                                                                 "info",
                                                                 "pict",
                                                                 "header",
                                                                 "headerl",
                                                                 "headerr",
                                                                 "headerf",
                                                                 "footer",
                                                                 "footerl",
                                                                 "footerr",
                                                                 "footerf",
                                                                 "fldinst",
                                                                 "object",
                                                                 "themedata",
                                                                 "colorschememapping",
                                                                 "latentstyles",
                                                                 "datastore",
                                                                 "listtable",
                                                                 "listoverridetable",
                                                                 "rsidtbl",
                                                                 "generator",
                                                                 "xmlnstbl"};
    for (std::string_view hidden : kHidden)
        if (word == hidden) return true;
    return false;
}

struct GroupState {
    bool hidden = false;
    int skipAfterUnicode = 1;  // \ucN: replacement characters written after each \uN
};

}  // namespace

bool IsRichText(std::string_view text) {
    std::size_t i = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // a byte-order mark
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    // Case-sensitive, so "{\RTF" is not taken as rich text.
    return text.substr(i, 5) == "{\\rtf";
}

std::string RichTextToPlain(std::string_view text) {
    if (!IsRichText(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() / 2);
    // The base entry is never popped, so groups.back() stays valid even when the text has more '}'
    // than '{'.
    std::vector<GroupState> groups{GroupState{}};
    int pendingSkip = 0;  // replacement characters still to drop after a \uN
    // Unlike emitChar, this neither consumes nor checks pendingSkip; the line-end and tab words
    // reset pendingSkip before calling it.
    const auto emit = [&](std::string_view shown) {
        if (groups.back().hidden) return;
        out.append(shown);
    };
    const auto emitChar = [&](char c) {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (!groups.back().hidden) out.push_back(c);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{') {
            groups.push_back(groups.back());
            pendingSkip = 0;
            ++i;
            // "{\*\destination ...}": an optional destination this reader does not know.
            if (text.substr(i, 2) == "\\*") groups.back().hidden = true;
            continue;
        }
        if (c == '}') {
            if (groups.size() > 1) groups.pop_back();
            pendingSkip = 0;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {  // line breaks of the RTF source are no text
            ++i;
            continue;
        }
        if (c != '\\') {
            emitChar(c);
            ++i;
            continue;
        }
        // A control word, control symbol or escaped character.
        ++i;
        // A backslash as the last byte ends the scan without output.
        if (i >= text.size()) break;
        const char s = text[i];
        if (!IsLetter(s)) {
            ++i;
            switch (s) {
                case '\\':
                case '{':
                case '}':
                    emitChar(s);
                    break;
                case '~':
                    emitChar(' ');
                    break;
                case '_':
                    emitChar('-');
                    break;
                case '\r':
                case '\n':  // "\" before a source line break is a paragraph mark
                    // A pending replacement count is left unchanged, so the following characters
                    // are still counted against it.
                    if (pendingSkip == 0) emit("\r\n");
                    break;
                case '\'': {  // \'hh: one byte of the document's code page
                    // Near the end of the text fewer than two characters may remain; then valid is
                    // false and nothing is written, but the escape still counts against
                    // pendingSkip.
                    const std::string_view hex = text.substr(i, 2);
                    i += hex.size();
                    int value = 0;
                    bool valid = hex.size() == 2;
                    for (char h : hex) {
                        value *= 16;
                        if (IsDigit(h))
                            value += h - '0';
                        else if (h >= 'a' && h <= 'f')
                            value += h - 'a' + 10;
                        else if (h >= 'A' && h <= 'F')
                            value += h - 'A' + 10;
                        else
                            valid = false;
                    }
                    if (pendingSkip > 0) {
                        --pendingSkip;
                    } else if (valid && !groups.back().hidden) {
                        // Latin-1 for the upper half; the Windows-only 0x80-0x9F range as '?'.
                        AppendUtf8(out,
                                   value >= 0x80 && value < 0xA0 ? '?' : static_cast<std::uint32_t>(value));
                    }
                    break;
                }
                default:  // \- \| \: and the like show nothing
                    break;
            }
            continue;
        }
        const std::size_t wordStart = i;
        while (i < text.size() && IsLetter(text[i])) ++i;
        const std::string_view word = text.substr(wordStart, i - wordStart);
        bool hasNumber = false;
        long number = 0;
        bool negative = false;
        // The '-' is read as a sign only when a digit follows it; otherwise it stays in the text
        // and is shown as a character.
        if (i < text.size() && text[i] == '-' && i + 1 < text.size() && IsDigit(text[i + 1])) {
            negative = true;
            ++i;
        }
        while (i < text.size() && IsDigit(text[i])) {
            hasNumber = true;
            // Once the value reaches 1000000, further digits are consumed but not added, so a long
            // run of digits cannot overflow the long.
            if (number < 1000000) number = number * 10 + (text[i] - '0');
            ++i;
        }
        if (negative) number = -number;
        if (i < text.size() && text[i] == ' ') ++i;  // the delimiting space belongs to the word
        // Control words that none of these branches name, such as font or size settings, are
        // dropped together with their number.
        if (IsHiddenDestination(word)) {
            groups.back().hidden = true;
        } else if (word == "par" || word == "line" || word == "row" || word == "sect" || word == "page") {
            pendingSkip = 0;
            emit("\r\n");
        } else if (word == "tab" || word == "cell") {
            pendingSkip = 0;
            emit("\t");
        } else if (word == "uc" && hasNumber) {
            groups.back().skipAfterUnicode = static_cast<int>(number < 0 ? 0 : number);
        } else if (word == "u" && hasNumber) {
            if (!groups.back().hidden)
                AppendUtf8(out, static_cast<std::uint32_t>(number < 0 ? number + 65536 : number));
            // Set even inside a hidden group, so the replacement characters there are counted and
            // dropped as well.
            pendingSkip = groups.back().skipAfterUnicode;
        } else if (word == "emdash" || word == "endash") {
            emit("-");
        } else if (word == "lquote" || word == "rquote") {
            emit("'");
        } else if (word == "ldblquote" || word == "rdblquote") {
            emit("\"");
        }
    }
    return out;
}

}  // namespace amplora::seqio
