/*
 * Reads gzip files with zlib: IsGzipFile checks the two magic bytes, ReadGzipFile inflates the
 * whole file into one string, and LooksBinary flags text holding a NUL byte.
 */
#include "seqio/gzip_file.hpp"

#include <zlib.h>

#include <cstring>
#include <fstream>

#include "core/file_error.hpp"

namespace amplora::seqio {

bool IsGzipFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    // False also when the file cannot be opened or holds under two bytes.
    return in.read(magic, 2) && static_cast<unsigned char>(magic[0]) == 0x1f &&
           static_cast<unsigned char>(magic[1]) == 0x8b;
}

std::string ReadGzipFile(const std::filesystem::path& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) throw core::FileError(path, "cannot read file");
    // A 128 KiB zlib buffer; data is taken 64 KiB at a time.
    gzbuffer(file, 1 << 17);
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const int n = gzread(file, buffer, sizeof buffer);
        if (n < 0) {
            int code = 0;
            // The file is closed before throwing, so no handle is left open.
            const std::string message = gzerror(file, &code);
            gzclose(file);
            throw core::FileError(path, "damaged compressed file: " + message);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    gzclose(file);
    return text;
}

bool LooksBinary(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

}  // namespace amplora::seqio
