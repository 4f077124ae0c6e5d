/*
 * Reads a whole file into a string. Rich text is converted to the plain text it shows, and other
 * text gets its line ends normalised. A regular file with a known size above zero is
 * memory-mapped. Anything else is read in 64 KiB chunks until end of file: a failed fstat, a
 * non-regular or empty file, or a failed map.
 */
#include "seqio/text_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string_view>

#include "core/file_error.hpp"
#include "core/text.hpp"
#include "seqio/rich_text.hpp"

namespace amplora::seqio {

std::string LoadTextFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The folder check comes first so that a folder gets its own message; an error from the check
    // itself is ignored, and open then decides.
    if (std::filesystem::is_directory(path, ec)) throw core::FileError(path, "is a folder, not a file");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw core::FileError(path, "cannot read file");
    // Closes the descriptor on every exit, including the throws from read and from the text
    // conversion.
    const std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
        ::close(*f);
        delete f;
    });
    struct stat info {};
    // When the size is 0 or the file is not regular, the read loop below is used instead of a map.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        // A regular file is mapped, not copied: whole genomes are read straight from the page cache.
        const auto size = static_cast<std::size_t>(info.st_size);
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (map != MAP_FAILED) {
            const std::string_view bytes(static_cast<const char*>(map), size);
            // Rich text is read as the text it shows.
            std::string text = IsRichText(bytes) ? RichTextToPlain(bytes) : core::NormalizeLineEnds(bytes);
            ::munmap(map, size);
            return text;
        }
    }
    std::string raw;
    char buffer[1 << 16];
    // read returns 0 only at end of file; a negative count stops the whole load with FileError.
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0) throw core::FileError(path, "cannot read file");
        raw.append(buffer, static_cast<std::size_t>(got));
    }
    return IsRichText(raw) ? RichTextToPlain(raw) : core::NormalizeLineEnds(raw);
}

}  // namespace amplora::seqio
