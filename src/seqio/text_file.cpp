#include "seqio/text_file.hpp"

#include <cstdio>
#include <memory>

#include "core/file_error.hpp"
#include "core/text.hpp"

namespace amplora::seqio {

std::string LoadTextFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw core::FileError(path, "is a folder, not a file");
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw core::FileError(path, "cannot read file");
    std::string raw;
    char buffer[1 << 16];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) raw.append(buffer, got);
    if (std::ferror(file.get())) throw core::FileError(path, "cannot read file");
    return core::NormalizeLineEnds(raw);
}

}  // namespace amplora::seqio
