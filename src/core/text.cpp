/*
 * Byte-level text helpers: trimming, ASCII case, substring and character search, replacement and
 * line-end conversion. Searching goes through memmem and memchr, and ReplaceAll is built on Find.
 * ToLower and NormalizeLineEnds allocate through LargeBuffer, so genome-sized outputs can be
 * backed by huge pages. NormalizeLineEnds first asks HasCrLfLineEnds whether any conversion is
 * needed at all.
 */
#include "core/text.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <sys/mman.h>

namespace amplora::core {

std::string_view Trim(std::string_view text) {
    // A text of only spaces ends with begin == end and gives an empty view.
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    return text.substr(begin, end - begin);
}

std::string ToLower(std::string_view text) {
    std::string out = LargeBuffer(text.size() + 2);
    out.append(text);
    // Branch-free so that the compiler can vectorise it: texts may be whole genomes.
    for (char& c : out) c = static_cast<char>(c + (static_cast<unsigned char>(c - 'A') < 26u) * ('a' - 'A'));
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
    return out;
}

std::size_t Find(std::string_view text, std::string_view needle, std::size_t from) {
    // Compared by subtraction so that from + needle.size() cannot overflow; from may equal the
    // text size, where only an empty needle is found.
    if (from > text.size() || needle.size() > text.size() - from) return kNotFound;
    if (needle.empty()) return from;
    const void* hit = memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : kNotFound;
}

std::size_t FindChar(std::string_view text, char c, std::size_t from) {
    // A start at or past the end gives kNotFound without calling memchr.
    if (from >= text.size()) return kNotFound;
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : kNotFound;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    // Matches are replaced left to right without overlap: replacing "aa" in "aaa" by "b" gives
    // "ba".
    for (std::size_t hit; (hit = Find(text, from, pos)) != kNotFound; pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

bool HasCrLfLineEnds(std::string_view text) {
    // Counted in blocks of byte-sized counters so that the loop vectorises: CR LF text has as
    // many CRs as LFs and as many CR LF pairs.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t crs = 0, lfs = 0, pairs = 0;
    // Blocks of at most 255 positions keep each byte counter from wrapping. The last byte stays
    // out of the loop because the pair test reads p[i + 1]; it is counted after the loop. An empty
    // text, or one with no line ends, counts as CR LF.
    for (std::size_t i = 0; i + 1 < n;) {
        const std::size_t end = std::min(n - 1, i + 255);
        unsigned char cr = 0, lf = 0, pair = 0;
        for (; i < end; ++i) {
            cr += p[i] == '\r';
            lf += p[i] == '\n';
            pair += (p[i] == '\r') & (p[i + 1] == '\n');
        }
        crs += cr;
        lfs += lf;
        pairs += pair;
    }
    if (n > 0) {
        crs += p[n - 1] == '\r';
        lfs += p[n - 1] == '\n';
    }
    return crs == lfs && lfs == pairs;
}

std::string LargeBuffer(std::size_t capacity) {
    std::string buffer;
    buffer.reserve(capacity);
    // Texts of whole genomes: huge pages spare the kernel tens of thousands of page faults.
    constexpr std::size_t kHuge = std::size_t{2} << 20;
    // Only from 8 MiB on. start is the buffer address rounded up to a 2 MiB boundary and end its
    // last address rounded down, so the advice covers whole huge pages inside the allocation only:
    // a 9 MiB buffer beginning 1 MiB past a boundary gets the four pages between.
    if (capacity >= 4 * kHuge) {
        const auto start = (reinterpret_cast<std::uintptr_t>(buffer.data()) + kHuge - 1) & ~(kHuge - 1);
        const auto end = (reinterpret_cast<std::uintptr_t>(buffer.data()) + capacity) & ~(kHuge - 1);
        if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
    return buffer;
}

std::string NormalizeLineEnds(std::string_view text) {
    // Already all CR LF: the text is copied unchanged.
    if (HasCrLfLineEnds(text)) return LargeBuffer(text.size()).append(text);
    std::string out;
    if (FindChar(text, '\r') == kNotFound) {
        // LF only, as most files here are: whole lines are copied.
        out = LargeBuffer(text.size() + text.size() / 8 + 2);
        std::size_t start = 0;
        for (std::size_t lf; (lf = FindChar(text, '\n', start)) != kNotFound; start = lf + 1) {
            out.append(text.data() + start, lf - start);
            out.append("\r\n");
        }
        out.append(text.substr(start));
        return out;
    }
    // Lone CRs or mixed ends take the byte-by-byte path; a CR directly followed by LF is consumed
    // as one line end, so "a\r\nb\rc\n" gives three CR LF ends.
    out.reserve(text.size() + text.size() / 8 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out.append("\r\n");
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace amplora::core
