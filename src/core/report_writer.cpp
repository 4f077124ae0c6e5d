#include "core/report_writer.hpp"

namespace amplora::core {

ReportWriter::ReportWriter(const std::filesystem::path& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) throw FileError(path, "cannot write report file");
}

ReportWriter::~ReportWriter() {
    if (file_) std::fclose(file_);
}

void ReportWriter::Write(std::string_view text) {
    if (!file_ || text.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

void ReportWriter::WriteLine(std::string_view line) {
    Write(line);
    Write("\r\n");
}

void ReportWriter::Close() {
    if (!file_) return;
    const bool closeFailed = std::fclose(file_) != 0;
    file_ = nullptr;
    if (failed_ || closeFailed) throw FileError(path_, "cannot write report file");
}

}  // namespace amplora::core
