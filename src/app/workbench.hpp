#pragma once
// The state a session works on: the sequence sets, the design parameters and reaction
// conditions, the window fields, the file locations and the current task. Passed explicitly;
// tests build as many as they like.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/field_table.hpp"
#include "app/file_locations.hpp"
#include "app/options.hpp"
#include "app/platform.hpp"
#include "app/primer_test.hpp"
#include "app/tasks/alignment_fields.hpp"
#include "app/tasks/clustering_fields.hpp"
#include "app/tasks/cutter_fields.hpp"
#include "app/tasks/ltr_fields.hpp"
#include "app/tasks/query_fields.hpp"
#include "app/tasks/rapd_fields.hpp"
#include "app/tasks/repeats_fields.hpp"
#include "core/reaction_conditions.hpp"
#include "design/design_parameters.hpp"
#include "seqio/sequence_reader.hpp"

namespace amplora::app {

// The design modes of the main window's option buttons.
enum class PcrMode { nPCR, iPCR, mPCR, GrPrimers, UniquePCR };

// Main window controls read by the tasks.
struct MainWindowFields {
    // Pre-designed primer list box; the profile tasks read their window size from it, the
    // conversion report its first number, the fragment extraction its positions.
    std::string ListPrimerRefer;
    // Sequence kind list: 0 "DNA RNA", 1 "Protein".
    int ListDNA = 0;
    // Menu switch "Report as XML Page".
    bool XMLpage = false;
    PcrMode pcrMode = PcrMode::nPCR;
    // Probe-design buttons acting on every sequence, and the beacon stem.
    bool TagManDesign = false, MicroarrayDesign = false, BeaconDesign = false, LoopDesign = false;
    std::string AdditionalSeq;
    // LTR panel: the caption over the LTR length box, and the box.
    std::string Label10 = "Length of  LTR to be extracted (100-255), nt:";
    std::string LTRlengthText = "100";
};

// The primer-list report's pairing of oligos (option buttons Option1..Option5).
enum class PairingScheme { Individual, AllAgainstAll, AllPairs, AllAgainstSelected, ForwardReverse };

struct ReportOptions {
    PairingScheme scheme = PairingScheme::Individual;
    bool allTmShow = false;       // "Show primers Tm for all NN thermodynamic parameters and formulas"
    std::string List1;            // the oligo tested against all with Option3 (the first when empty)
    bool mnuExcelReport = false;  // "Report as Excel Sheet"
};

// The in-silico PCR panel.
struct InsilicoFields {
    std::string inSilicoKmer = "7";
    std::string Insilico3End = "15";
    std::string inSilicoError = "2";
    std::string inSilicoPrimer = "17";
    std::string inSilicoSimilar = "75";
    std::string inSilicoPCRsize = "5000";
    bool inSilicoCircular = false;
    bool inSilicoRFTest = false;
    bool inSilicoPCRshow = true;
    bool ExtractCheck = false;
    // The label beside inSilicoError follows the 3'-end size.
    std::string inSilicoErrorLabel = "Mismatches allowed in last 15 bases of 3'-end, 0..5 nt:";
};

class Workbench {
  public:
    explicit Workbench(Platform& platform);
    // A copy is a snapshot of the session (a run on a worker thread reads one); it shares the
    // platform.
    Workbench(const Workbench&) = default;

    // Start-up without a window: file locations from the candidate folders, defaults and the
    // options file, the current task "PCR", the status texts.
    void StartUp(const std::vector<std::filesystem::path>& candidateFolders);

    Platform& platform;

    seqio::SequenceSet WorkingSet;
    seqio::SequenceSet PrimerListSet;
    seqio::SequenceSet AlignmentSet;
    seqio::SequenceSet ReferenceDataset;

    design::DesignParameters parameters;
    core::ReactionConditions conditions;
    MainWindowFields main;
    OptionsWindowFields options;
    FileLocations files;
    PrimerTestFields primerTest;
    ReportOptions reportOptions;
    InsilicoFields insilico;
    CutterFields cutter;
    ClusteringFields clustering;
    LtrFields ltr;
    RapdFields rapd;
    AlignmentWindowFields alignmentWindow;  // Dialog
    RepeatsWindowFields repeatsWindow;      // Repeats
    QueryWindowFields queryWindow;          // SQL

    // Threads a task may use for its per-sequence work; 0 for all cores. Reports are the same
    // whatever the number.
    int threads = 0;
    // Folder whose every file is one sequence (LTR folder search, full-size extraction).
    std::filesystem::path chromosomesFolder;

    std::string currentTask = "PCR";
    int panelIndex = 0;
    std::string toolbarTooltip = "Start PCR primers or Probe design";
    bool interpretation = true;
    bool memoryMode = false;
    std::string designOptionText;           // published by the options, ends in " \r\n"
    std::string globalOptionText;           // from "//" ... "\\" in the editor text
    std::array<std::string, 3> statusBar1;  // counts, composition or hint, layout
    std::array<std::string, 2> statusBar2;  // current task or memory text, file path
    std::string statusBeacon = "Primer list (Ctrl-V or right-click mouse) (Optional):";
    std::string legend;  // Label9: the letter legend of the kind

    // The editor text; setting it reads it into the working set (unless memory mode is on).
    const std::string& EditorText() const { return editorText_; }
    void SetEditorText(std::string text);
    // Shows a text in the editor without reading it again (the marked text of a search).
    void ReplaceEditorText(std::string text) { editorText_ = std::move(text); }
    // Typing in Insilico3End also renames the label of the mismatch box.
    void SetInsilico3End(std::string text);
    seqio::InputLayout Layout() const { return layout_; }
    bool CapacityReached() const { return capacityReached_; }
    void SetLayout(seqio::InputLayout layout, bool capacityReached) {
        layout_ = layout;
        capacityReached_ = capacityReached;
    }

    seqio::SequenceKind Kind() const {
        return main.ListDNA == 0 ? seqio::SequenceKind::Dna : seqio::SequenceKind::Protein;
    }

    // Every field of every window (see FieldTable).
    static const std::vector<FieldBinding>& Fields() { return FieldTable(); }
    static const FieldBinding* FindField(std::string_view qualifiedName) {
        return app::FindField(qualifiedName);
    }

    // Called by a task after it closed a report file: remembers it and (unless told otherwise)
    // has it opened.
    void ReportWritten(const std::filesystem::path& path, bool open = true);
    const std::vector<std::filesystem::path>& WrittenReports() const { return written_; }
    // Writes a workbook beside the report file (result.xlsx); a failure is shown, not thrown.
    // Returns whether it was written.
    bool WriteSpreadsheetReport(const Spreadsheet& sheet, bool open = true);

  private:
    std::string editorText_;
    seqio::InputLayout layout_ = seqio::InputLayout::Raw;
    bool capacityReached_ = false;
    std::vector<std::filesystem::path> written_;
};

// The main window's fields and those of its panels and of the options and file-locations
// windows.
void AddMainWindowFields(std::vector<FieldBinding>& table);

}  // namespace amplora::app
