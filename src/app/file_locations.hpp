#pragma once
// Where reports, pictures, help and options go: one working folder, chosen at start-up as the
// first folder of a candidate list in which a file can be created.
#include <filesystem>
#include <string>
#include <vector>

namespace amplora::app {

namespace fs = std::filesystem;

// True when a file can be created (or written) at `path`. Never changes an existing file's
// content, and leaves no file behind that was not there.
bool CanCreateFile(const fs::path& path);

// The user's documents folder, the shared folder, the current folder, the home folder, the
// temporary folders; only those that exist.
std::vector<fs::path> CandidateFolders();

struct FileLocations {
    fs::path workingFolder;
    fs::path reportFile;        // ReportFile, "result.txt"
    fs::path secondReportFile;  // SecondReportFile, always another file than ReportFile
    fs::path xmlReportFile;     // XmlReportFile, "result.xml"
    fs::path pictureFile;       // "result.bmp"
    fs::path helpFile;          // "help.txt"
    fs::path optionsFile;       // "amplo.ini"
    std::string repeatDatabase;

    // Boxes of the file-locations window; typing in a box sets its path at once, untested.
    std::string FileText, XMLoutput, IniFile, RepeatText;
    bool ShowParametr = false, ShowInfo = false, ShowLength = false;

    // Every path derived from `folder`.
    void UseFolder(const fs::path& folder);
    // Sets the report file, and the second report beside it.
    void SetReportFile(const fs::path& path);
    // Start-up and "Ok": the first creatable candidate, then the boxes that can be created.
    void ChooseWorkingFolder(const std::vector<fs::path>& candidates);
    void Ok(const std::vector<fs::path>& candidates) { ChooseWorkingFolder(candidates); }
    // Back to the paths of the last choice; the repeat database is cleared.
    void Cancel();

    void TypeFileText(std::string text);
    void TypeXmlOutput(std::string text);
    void TypeIniFile(std::string text);
    void TypeRepeatText(std::string text);

  private:
    fs::path savedReport_, savedXml_, savedOptions_;
};

}  // namespace amplora::app
