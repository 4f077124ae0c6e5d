#pragma once
// Compressed sequence files: users keep genomes as .fa.gz and expect them to read as they are.
#include <filesystem>
#include <string>
#include <string_view>

namespace amplora::seqio {

// True when the file starts with the gzip signature.
bool IsGzipFile(const std::filesystem::path& path);
// The decompressed bytes of a gzip file (several members are read one after the other);
// throws core::FileError when the file cannot be read or is damaged.
std::string ReadGzipFile(const std::filesystem::path& path);
// True when the text holds NUL bytes: an executable, an image or some other binary file.
bool LooksBinary(std::string_view text);

}  // namespace amplora::seqio
