/*
 * Picks the folder where the program writes its output files and keeps every output path, along
 * with the window boxes that mirror them. CandidateFolders lists the folders that exist, in order
 * of preference. ChooseWorkingFolder takes the first of them in which `result.txt` can be created,
 * derives every path from it through UseFolder, and then lets each non-empty, creatable box
 * override its own path. The outcome is stored as the state Cancel returns to. The Type* methods
 * set a path straight from a box, with no test.
 */
#include "app/file_locations.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "core/text.hpp"

namespace amplora::app {

// An empty path and an existing directory both give false. With `ec`, filesystem errors are
// reported as false results and never thrown.
bool CanCreateFile(const fs::path& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // If the status cannot be read, `exists` below also yields false, so the probe in the folder
    // decides.
    if (fs::is_directory(path, ec)) return false;
    if (fs::exists(path, ec)) {
        // Opened for appending and closed again: the content stays as it is.
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        // Opening fails when the file exists but is not writable, for example when it is
        // read-only.
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }
    // Probed through a name of its own in the same folder: another run may be about to write
    // `path`, and a probe must never create or remove the report itself.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // `mkstemp` needs a mutable buffer ending in six `X`, which it replaces with unique
    // characters. That is why the name is kept in a `std::string` and passed as `data()`.
    std::string probe = (folder / ".amplora-probe-XXXXXX").string();
    // The file is created exclusively. Failure means the folder is missing or not writable.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    // A failed removal is ignored. Creation already succeeded, so the answer stays true.
    fs::remove(probe, ec);
    return true;
}

namespace {

fs::path Home() {
    const char* home = std::getenv("HOME");
    // An unset or empty `HOME` gives an empty path, which callers treat as having no home folder.
    return home && *home ? fs::path(home) : fs::path();
}

// XDG_DOCUMENTS_DIR of the user's folder settings, "$HOME/Documents" when unset.
fs::path DocumentsFolder(const fs::path& home) {
    // When the settings file is missing, the stream fails and the loop never runs, so the default
    // below is used.
    std::ifstream dirs(home / ".config" / "user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
        const std::string key = "XDG_DOCUMENTS_DIR=\"";
        // This is a prefix test, so lines with leading blanks or comment marks are skipped.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // The value ends at its closing quote. Without one, the rest of the line is kept.
        if (const auto quote = value.find('"'); quote != std::string::npos) value.resize(quote);
        // `"$HOME/Docs"` skips the six characters `"$HOME/"` and gives `home/Docs`. The `min`
        // keeps `substr` in range when the value is `"$HOME"` alone.
        if (value.rfind("$HOME", 0) == 0) return home / value.substr(std::min<std::size_t>(6, value.size()));
        // Any other value is used exactly as written.
        return fs::path(value);
    }
    return home / "Documents";
}

}  // namespace

std::vector<fs::path> CandidateFolders() {
    std::vector<fs::path> candidates;
    const fs::path home = Home();
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    const char* tmpdir = std::getenv("TMPDIR");
    // The list order is the order of preference. Empty entries stand for a missing home or
    // `TMPDIR`.
    for (const fs::path& folder :
         {home.empty() ? fs::path() : DocumentsFolder(home), home.empty() ? fs::path() : home / "Public",
          current, home, tmpdir && *tmpdir ? fs::path(tmpdir) : fs::path(), fs::path("/tmp")}) {
        // Empty or non-directory entries are dropped. A status error counts as not a directory.
        if (!folder.empty() && fs::is_directory(folder, ec)) candidates.push_back(folder);
    }
    return candidates;
}

void FileLocations::UseFolder(const fs::path& folder) {
    workingFolder = folder;
    // This also sets the second report file, `result2.txt`.
    SetReportFile(folder / "result.txt");
    xmlReportFile = folder / "result.xml";
    pictureFile = folder / "result.bmp";
    helpFile = folder / "help.txt";
    optionsFile = folder / "amplo.ini";
}

void FileLocations::SetReportFile(const fs::path& path) {
    reportFile = path;
    // Beside it, with "2" after the name: "result.txt" gives "result2.txt".
    secondReportFile = path.parent_path() / (path.stem().string() + "2" + path.extension().string());
}

void FileLocations::ChooseWorkingFolder(const std::vector<fs::path>& candidates) {
    for (const auto& folder : candidates) {
        // If no candidate passes, every path keeps its previous value.
        if (CanCreateFile(folder / "result.txt")) {
            UseFolder(folder);
            break;
        }
    }
    // Box text is trimmed first. An empty or uncreatable box leaves the path derived from the
    // folder.
    const auto tryBox = [](const std::string& box, auto&& apply) {
        const std::string path(core::Trim(box));
        if (!path.empty() && CanCreateFile(path)) apply(fs::path(path));
    };
    tryBox(FileText, [this](const fs::path& p) { SetReportFile(p); });
    tryBox(XMLoutput, [this](const fs::path& p) { xmlReportFile = p; });
    tryBox(IniFile, [this](const fs::path& p) { optionsFile = p; });
    // The boxes are rewritten from the paths, so they show what was actually chosen.
    FileText = reportFile.string();
    XMLoutput = xmlReportFile.string();
    IniFile = optionsFile.string();
    // These three paths are what Cancel restores.
    savedReport_ = reportFile;
    savedXml_ = xmlReportFile;
    savedOptions_ = optionsFile;
}

void FileLocations::Cancel() {
    // Cancel clears the repeat database and does not restore it.
    TypeRepeatText("");
    SetReportFile(savedReport_);
    xmlReportFile = savedXml_;
    optionsFile = savedOptions_;
    FileText = reportFile.string();
    XMLoutput = xmlReportFile.string();
    IniFile = optionsFile.string();
}

void FileLocations::TypeFileText(std::string text) {
    FileText = std::move(text);
    // The untrimmed text is used directly, and the second report path is derived from it.
    SetReportFile(FileText);
}

void FileLocations::TypeXmlOutput(std::string text) {
    XMLoutput = std::move(text);
    xmlReportFile = XMLoutput;
}

void FileLocations::TypeIniFile(std::string text) {
    IniFile = std::move(text);
    optionsFile = IniFile;
}

void FileLocations::TypeRepeatText(std::string text) {
    RepeatText = std::move(text);
    repeatDatabase = RepeatText;
}

}  // namespace amplora::app
