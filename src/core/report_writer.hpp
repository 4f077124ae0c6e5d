#pragma once
// Report files: written line by line with CR LF line ends, UTF-8, into a temporary file beside
// the report that replaces it on Close; a run that fails or is cancelled before leaves the
// previous report as it was.
#include <cstdio>
#include <filesystem>

#include <string>
#include <string_view>
#include "core/file_error.hpp"

namespace amplora::core {

class ReportWriter {
  public:
    explicit ReportWriter(const std::filesystem::path& path);
    ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    void WriteLine(std::string_view line = {});
    // Text that carries its own line ends, written as it is.
    void Write(std::string_view text);
    // Flushes and closes; throws FileError when the data did not reach the file.
    void Close();
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace amplora::core
