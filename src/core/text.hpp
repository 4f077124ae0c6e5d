#pragma once
// Small text helpers shared by every layer: trimming, case, searching, line ends.
#include <cstddef>
#include <string>
#include <string_view>

namespace amplora::core {

inline constexpr std::size_t kNotFound = std::string_view::npos;

// Trims spaces (only the space character) at both ends.
std::string_view Trim(std::string_view text);

// ASCII lower case; other bytes (UTF-8 included) pass unchanged.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

// Position of `needle` at or after `from` (0-based), or kNotFound. Fast on long texts.
std::size_t Find(std::string_view text, std::string_view needle, std::size_t from = 0);
std::size_t FindChar(std::string_view text, char c, std::size_t from = 0);

// Replaces every occurrence of `from` by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// An empty string with room for `capacity` characters; large ones are backed by huge pages.
std::string LargeBuffer(std::size_t capacity);

// True when every line end is CR LF (no lone CR, no lone LF).
bool HasCrLfLineEnds(std::string_view text);

// Every line end (CR LF, lone LF, lone CR) becomes CR LF. Applied once where text enters the system.
std::string NormalizeLineEnds(std::string_view text);

}  // namespace amplora::core
