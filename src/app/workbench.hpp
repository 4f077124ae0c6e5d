#pragma once
// The state a session works on: the sequence sets, the window fields, the report files and the
// current task. Passed explicitly; tests build as many as they like.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform.hpp"
#include "seqio/sequence_reader.hpp"

namespace amplora::app {

enum class FieldKind { Text, Check, Option };

// One window control as the CLI, the field listing and the desktop window see it.
struct FieldBinding {
    std::string_view name;  // the control name
    std::string_view caption;
    std::string_view defaultValue;
    FieldKind kind;
    std::function<std::string()> get;
    // False when the value is not acceptable for this kind of control.
    std::function<bool(std::string_view)> set;
};

// Main window controls read by the tasks.
struct MainWindowFields {
    // Pre-designed primer list box; the profile tasks read their window size from it.
    std::string ListPrimerRefer;
    // Sequence kind list: 0 "DNA RNA", 1 "Protein".
    int ListDNA = 0;
    // Menu switch "Report as XML Page".
    bool XMLpage = false;
};

struct ReportFiles {
    std::filesystem::path workingFolder;
    std::filesystem::path reportFile;        // "result.txt"
    std::filesystem::path secondReportFile;  // "result2.txt"
    std::filesystem::path xmlReportFile;     // "result.xml"
};

ReportFiles ReportFilesIn(const std::filesystem::path& folder);

class Workbench {
  public:
    explicit Workbench(Platform& platform);
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    Platform& platform;

    seqio::SequenceSet WorkingSet;
    seqio::SequenceSet PrimerListSet;
    seqio::SequenceSet AlignmentSet;
    seqio::SequenceSet ReferenceDataset;

    MainWindowFields main;
    ReportFiles files;
    std::string currentTask = "PCR";
    bool interpretation = true;
    bool memoryMode = false;

    // The editor text; setting it reads it into the working set (unless switched off).
    const std::string& EditorText() const { return editorText_; }
    void SetEditorText(std::string text);
    // Reads the editor text into the working set when it looks like sequence.
    void Interpret();
    seqio::InputLayout Layout() const { return layout_; }
    bool CapacityReached() const { return capacityReached_; }

    void SetPrimerList(std::string text);
    seqio::SequenceKind Kind() const {
        return main.ListDNA == 0 ? seqio::SequenceKind::Dna : seqio::SequenceKind::Protein;
    }

    const std::vector<FieldBinding>& Fields() const { return fields_; }
    const FieldBinding* FindField(std::string_view name) const;

    // Called by a task after it closed a report file: remembers it and has it opened.
    void ReportWritten(const std::filesystem::path& path);
    const std::vector<std::filesystem::path>& WrittenReports() const { return written_; }

  private:
    std::string editorText_;
    seqio::InputLayout layout_ = seqio::InputLayout::Raw;
    bool capacityReached_ = false;
    std::vector<FieldBinding> fields_;
    std::vector<std::filesystem::path> written_;
};

}  // namespace amplora::app
