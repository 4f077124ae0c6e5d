#include "core/report_writer.hpp"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace amplora::core {

namespace {

// A name beside the report that no other run and no other report of this run uses.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    return path.string() + ".part" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

ReportWriter::ReportWriter(const std::filesystem::path& path) : path_(path), temporary_(TemporaryName(path)) {
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (!file_) throw FileError(path, std::string("cannot write report file: ") + std::strerror(errno));
}

ReportWriter::~ReportWriter() {
    if (!file_) return;
    // Not closed: the run failed or was cancelled, and the previous report stays as it was.
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::remove(temporary_, ec);
}

void ReportWriter::Write(std::string_view text) {
    if (!file_ || text.empty() || failed_) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        failed_ = true;
        error_ = errno;
    }
}

void ReportWriter::WriteLine(std::string_view line) {
    Write(line);
    Write("\r\n");
}

void ReportWriter::Close() {
    if (!file_) return;
    const bool closeFailed = std::fclose(file_) != 0;
    if (closeFailed && !failed_) error_ = errno;
    file_ = nullptr;
    std::error_code ec;
    if (failed_ || closeFailed) {
        std::filesystem::remove(temporary_, ec);
        throw FileError(path_, std::string("cannot write report file: ") + std::strerror(error_));
    }
    // The finished report replaces the old one at once (a link planted there is replaced, not
    // followed).
    std::filesystem::rename(temporary_, path_, ec);
    if (ec) {
        std::filesystem::remove(temporary_, ec);
        throw FileError(path_, "cannot write report file: " + ec.message());
    }
}

}  // namespace amplora::core
