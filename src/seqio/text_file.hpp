#pragma once
// Reading a text file as the system sees it: CR LF line ends.
#include <filesystem>
#include <string>

namespace amplora::seqio {

// Throws core::FileError when the path is missing, a folder or unreadable.
std::string LoadTextFile(const std::filesystem::path& path);

}  // namespace amplora::seqio
