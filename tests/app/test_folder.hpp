/*
 * Gives each test its own scratch folder under the system temp directory, named from the test name
 * and the process id, plus whole-file binary read and write helpers used alongside it.
 */
#pragma once
// A temporary folder per test, removed afterwards; tests write nowhere else.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace amplora::testing {

class TempFolder {
  public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("amplora_" + name + "_" + std::to_string(::getpid()))) {
        // Clears whatever an earlier run with the same name and process id left behind before
        // recreating the folder, so every test starts from an empty folder.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // The unnamed stream truncates an existing file, and it flushes and closes at the end of this
    // statement, so the bytes are on disk once the call returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace amplora::testing
