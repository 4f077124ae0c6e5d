#pragma once
// A headless session for the fuzz targets: reports go to a private temporary folder.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "app/platform.hpp"
#include "app/workbench.hpp"

namespace amplora::fuzz {

class QuietPlatform : public app::Platform {
  public:
    void OpenDocument(const std::filesystem::path&) override {}
    void ShowMessage(std::string_view) override {}
    void ReportProgress(std::int64_t, std::int64_t) override {}
};

inline const std::filesystem::path& WorkFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("amplora_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A 300-letter template with some structure (a repeat, a CG-rich stretch) for the options to act on.
inline constexpr std::string_view kTemplate =
    "atggctagcaagggcgaggagctgttcaccggggtggtgcccatcctggtcgagctggacggcgacgtaaacggccacaagttcagcgtgtcc"
    "ggcgagggcgagggcgatgccacctacggcaagctgaccctgaagttcatctgcaccaccggcaagctgcccgtgccctggcccaccctcgtg"
    "accaccctgacctacggcgtgcagtgcttcagccgctaccccgaccacatgaagcagcacgacttcttcaagtccgccatgcccgaaggctac"
    "gtccaggagcgcaccatcttcttcaaggacgacggcaactacaagacc";

}  // namespace amplora::fuzz
