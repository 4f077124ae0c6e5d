#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace amplora::core {

// An input or output file that could not be read or written; carries the path.
class FileError : public std::runtime_error {
  public:
    FileError(const std::filesystem::path& path, const std::string& what)
        : std::runtime_error(what + ": " + path.string()), path_(path) {}
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace amplora::core
