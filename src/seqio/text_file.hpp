#pragma once
// Reading a text file as the system sees it: CR LF line ends.
#include <filesystem>
#include <string>

namespace amplora::seqio {

// An RTF file gives the plain text it shows. Throws core::FileError when the path is missing, a folder or
// unreadable.
std::string LoadTextFile(const std::filesystem::path& path);

}  // namespace amplora::seqio
