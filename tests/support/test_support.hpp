/*
 * Gives tests scratch folders, whole-file byte reads and writes, reproducible DNA and a reverse
 * complement taken from the core sequence transform. A TempFolder starts empty and is removed with
 * everything in it when it goes out of scope, so its files must be read before then.
 */
#pragma once
// Helpers shared by the tests: temporary folders (tests write nowhere else), file bytes,
// random DNA.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "core/sequence_ops.hpp"

namespace amplora::testing {

class TempFolder {
  public:
    // The process id in the name keeps parallel test processes apart, and removing first clears
    // anything an earlier process with the same id left behind.
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("amplora_" + name + "_" + std::to_string(::getpid()))) {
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
    std::ofstream(path, std::ios::binary) << bytes;
}

// Letters a c g t from a fixed seed.
inline std::string RandomDna(std::size_t length, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(length, 'a');
    // rng() % 4 picks one of the four letters, so the same seed and length give the same string on
    // every run and a failure can be repeated.
    for (auto& c : s) c = "acgt"[rng() % 4];
    return s;
}

inline std::string Rc(std::string_view s) {
    return core::TransformSequence(s, core::kReverseComplement);
}

}  // namespace amplora::testing
