/*
 * Holds the application's state object and the table that binds the main window's named fields to
 * its members. AddMainWindowFields appends bindings that give each field a key, a label, a value
 * after the label and an accessor into the bench; some keys also get a setter that runs more logic
 * when the field changes. The constructor and StartUp both call ResetToDefaults; StartUp then
 * loads the options file over those defaults and sets the start task, sequence kind and status
 * text. Finished reports go through ReportWritten, which records each path in call order and can
 * open it, and WriteSpreadsheetReport derives an .xlsx path from the report file before handing
 * the sheet to the platform.
 */
#include "app/workbench.hpp"

#include <algorithm>

#include "app/working_set.hpp"
#include "core/file_error.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"

namespace amplora::app {

// Appends to the end of the table, so bindings already in it keep their places, and fields added
// by other tables stay in the order the callers add them.
void AddMainWindowFields(std::vector<FieldBinding>& table) {
    // Entries come in three helper forms plus one literal. TextField and CheckField bind a text or
    // bool member and may take a setter that replaces the plain write. OptionButton binds one
    // shared member per group: each button carries the value it stores and the group's common
    // value (nPCR, Individual or 0). The groups are pcrMode with five buttons,
    // reportOptions.scheme with five whose keys Option1 to Option5 do not follow value order
    // (Option5 is AllPairs and sits third), and nearestNeighbourModel with nine buttons holding 0
    // to 8.
    table.insert(
        table.end(),
        {
            TextField(
                "", "ListPrimerRefer", "Primer list (Ctrl-V or right-click mouse) (Optional):", "",
                [](auto& b) -> auto& { return b.main.ListPrimerRefer; },
                [](Workbench& b, std::string text) { SetPrimerList(b, std::move(text)); }),
            {"", "ListDNA", "Sequence kind: 0 DNA RNA, 1 Protein", "0", FieldKind::Option,
             [](const Workbench& b) { return std::to_string(b.main.ListDNA); },
             [](Workbench& b, std::string_view value) {
                 // Only the exact texts "0" and "1" are taken; "2", " 0" or "" return false and
                 // leave the kind as it was.
                 if (value != "0" && value != "1") return false;
                 // The kind goes through SelectKind rather than a plain write to main.ListDNA, so
                 // whatever SelectKind does beyond storing the value happens on every accepted
                 // change.
                 SelectKind(b, value == "0" ? seqio::SequenceKind::Dna : seqio::SequenceKind::Protein);
                 return true;
             }},
            CheckField(
                "", "XMLpage", "Report as XML Page", false, [](auto& b) -> auto& { return b.main.XMLpage; }),
            OptionButton(
                "", "nPCR", "Standard PCR primers", PcrMode::nPCR, PcrMode::nPCR,
                [](auto& b) -> auto& { return b.main.pcrMode; }),
            OptionButton(
                "", "iPCR", "Inverted PCR primers", PcrMode::iPCR, PcrMode::nPCR,
                [](auto& b) -> auto& { return b.main.pcrMode; }),
            OptionButton(
                "", "mPCR", "Multiplex PCR primers", PcrMode::mPCR, PcrMode::nPCR,
                [](auto& b) -> auto& { return b.main.pcrMode; }),
            OptionButton(
                "", "GrPrimers", "Group-specific PCR primers", PcrMode::GrPrimers, PcrMode::nPCR,
                [](auto& b) -> auto& { return b.main.pcrMode; }),
            OptionButton(
                "", "UniquePCR", "Unique PCR primers", PcrMode::UniquePCR, PcrMode::nPCR,
                [](auto& b) -> auto& { return b.main.pcrMode; }),
            CheckField(
                "", "TagManDesign", "TaqMan probe design", false,
                [](auto& b) -> auto& { return b.main.TagManDesign; }),
            CheckField(
                "", "MicroarrayDesign", "Microarray probe design", false,
                [](auto& b) -> auto& { return b.main.MicroarrayDesign; }),
            CheckField(
                "", "BeaconDesign", "Molecular beacon design", false,
                [](auto& b) -> auto& { return b.main.BeaconDesign; }),
            CheckField(
                "", "LoopDesign", "Loop (hairpin) primer design", false,
                [](auto& b) -> auto& { return b.main.LoopDesign; }),
            TextField(
                "", "AdditionalSeq", "Stem of the molecular beacon", "",
                [](auto& b) -> auto& { return b.main.AdditionalSeq; }),
            TextField(
                "", "Olig1", "First oligo", "", [](auto& b) -> auto& { return b.primerTest.Olig1; }),
            TextField(
                "", "Olig2", "Second oligo", "", [](auto& b) -> auto& { return b.primerTest.Olig2; }),
            TextField(
                "", "Oligos3End", "Minimal amount of complement bases at 3'-end:", "6",
                [](auto& b) -> auto& { return b.primerTest.Oligos3End; }),
            TextField(
                "", "OligosInternal", "Minimal amount of complement internal bases:", "10",
                [](auto& b) -> auto& { return b.primerTest.OligosInternal; }),
            TextField(
                "", "OligosSimilar", "Dimer local alignment similarity, 50...100%:", "80",
                [](auto& b) -> auto& { return b.primerTest.OligosSimilar; }),
            CheckField(
                "", "allTmShow", "Show primers Tm for all NN thermodynamic parameters and formulas", false,
                [](auto& b) -> auto& { return b.reportOptions.allTmShow; }),
            OptionButton(
                "", "Option1", "Individual primer analysis", PairingScheme::Individual,
                PairingScheme::Individual, [](auto& b) -> auto& { return b.reportOptions.scheme; }),
            OptionButton(
                "", "Option2", "All against  All primers", PairingScheme::AllAgainstAll,
                PairingScheme::Individual, [](auto& b) -> auto& { return b.reportOptions.scheme; }),
            OptionButton(
                "", "Option5", "All pairs against All pairs", PairingScheme::AllPairs,
                PairingScheme::Individual, [](auto& b) -> auto& { return b.reportOptions.scheme; }),
            OptionButton(
                "", "Option3", "All primers against Selected:", PairingScheme::AllAgainstSelected,
                PairingScheme::Individual, [](auto& b) -> auto& { return b.reportOptions.scheme; }),
            OptionButton(
                "", "Option4", "Forward against Reverse (F/R)", PairingScheme::ForwardReverse,
                PairingScheme::Individual, [](auto& b) -> auto& { return b.reportOptions.scheme; }),
            TextField(
                "", "List1", "The primer tested against all (name; the first when empty)", "",
                [](auto& b) -> auto& { return b.reportOptions.List1; }),
            CheckField(
                "", "mnuExcelReport", "Report as Excel Sheet", false,
                [](auto& b) -> auto& { return b.reportOptions.mnuExcelReport; }),
            TextField(
                "", "inSilicoKmer", "Initial Searching Word Size, >3...Primer Length, nt:", "7",
                [](auto& b) -> auto& { return b.insilico.inSilicoKmer; }),
            TextField(
                "", "Insilico3End", "Important Size of 3'-end, 5...20, nt:", "15",
                [](auto& b) -> auto& { return b.insilico.Insilico3End; },
                [](Workbench& b, std::string text) { b.SetInsilico3End(std::move(text)); }),
            TextField(
                "", "inSilicoError", "Mismatches allowed in last 15 bases of 3'-end, 0..5 nt:", "2",
                [](auto& b) -> auto& { return b.insilico.inSilicoError; }),
            TextField(
                "", "inSilicoPrimer", "Minimal Complement Primer Length, >12, nt:", "17",
                [](auto& b) -> auto& { return b.insilico.inSilicoPrimer; }),
            TextField(
                "", "inSilicoSimilar", "Local alignment similarity, 55...100%:", "75",
                [](auto& b) -> auto& { return b.insilico.inSilicoSimilar; }),
            TextField(
                "", "inSilicoPCRsize", "Maximal PCR product length, bases:", "5000",
                [](auto& b) -> auto& { return b.insilico.inSilicoPCRsize; }),
            CheckField(
                "", "inSilicoCircular", "Circular sequence", false,
                [](auto& b) -> auto& { return b.insilico.inSilicoCircular; }),
            CheckField(
                "", "inSilicoRFTest", "Restrict analysis to F/R primer pairs", false,
                [](auto& b) -> auto& { return b.insilico.inSilicoRFTest; }),
            CheckField(
                "", "inSilicoPCRshow", "PCR product prediction", true,
                [](auto& b) -> auto& { return b.insilico.inSilicoPCRshow; }),
            CheckField(
                "", "ExtractCheck", "Extract sequence after primer", false,
                [](auto& b) -> auto& { return b.insilico.ExtractCheck; }),
            TextField(
                "", "LTRlengthText", "Length of  LTR to be extracted (100-255), nt:", "100",
                [](auto& b) -> auto& { return b.main.LTRlengthText; }),

            CheckField(
                "", "SynchronizingDataset", "Synchronizing with Dataset by Sequence Names", false,
                [](auto& b) -> auto& { return b.options.SynchronizingDataset; },
                [](Workbench& b, bool on) { ClickSynchronizing(b, false, on); }),
            CheckField(
                "", "SynchronizingDatasetExcluding", "Excluding Synchronizing with Dataset by Sequence Names",
                false, [](auto& b) -> auto& { return b.options.SynchronizingDatasetExcluding; },
                [](Workbench& b, bool on) { ClickSynchronizing(b, true, on); }),
            TextField(
                "", "TextSimProc", "Threshold Alignment Similarity >65...100%:", "75",
                [](auto& b) -> auto& { return b.options.TextSimProc; }),
            TextField(
                "", "Primer5end", "Ends Nucleotide Composition: 5'-end", "nnn",
                [](auto& b) -> auto& { return b.options.Primer5end; }),
            TextField(
                "", "Primer3end", "Ends Nucleotide Composition: 3'-end", "wss ssa swa sws",
                [](auto& b) -> auto& { return b.options.Primer3end; }),
            TextField(
                "", "DimerSize3End", "n-Bases at 3'-end of Dimer:", "6",
                [](auto& b) -> auto& { return b.options.DimerSize3End; }),
            TextField(
                "", "DimerSizeCentral", "n-Internal Bases in Dimer:", "10",
                [](auto& b) -> auto& { return b.options.DimerSizeCentral; }),
            TextField(
                "", "DimerSimilarity", "Local similarity, 70...100%:", "80",
                [](auto& b) -> auto& { return b.options.DimerSimilarity; }),
            CheckField(
                "", "Sitedupl", "The secondary (non-specific) binding test", true,
                [](auto& b) -> auto& { return b.options.Sitedupl; }),
            TextField(
                "", "MinLenText", "Length Range Min:", "21",
                [](auto& b) -> auto& { return b.options.MinLenText; }),
            TextField(
                "", "MaxLenText", "Length Range Max:", "23",
                [](auto& b) -> auto& { return b.options.MaxLenText; }),
            TextField(
                "", "MaxTm10Text", "Tm\u00B0C at 3'-end Max:", "48",
                [](auto& b) -> auto& { return b.options.MaxTm10Text; }),
            TextField(
                "", "MinTm10Text", "Tm\u00B0C at 3'-end Min:", "32",
                [](auto& b) -> auto& { return b.options.MinTm10Text; }),
            TextField(
                "", "MaxCGText", "CG% Range Max:", "60",
                [](auto& b) -> auto& { return b.options.MaxCGText; }),
            TextField(
                "", "MinCGText", "CG% Range Min:", "45",
                [](auto& b) -> auto& { return b.options.MinCGText; }),
            TextField(
                "", "MaxTmText", "Tm\u00B0C Range Max:", "65",
                [](auto& b) -> auto& { return b.options.MaxTmText; }),
            TextField(
                "", "MinTmText", "Tm\u00B0C Range Min:", "55",
                [](auto& b) -> auto& { return b.options.MinTmText; }),
            TextField(
                "", "Kmer1", "Initial Searching Word Size, >3...Primer Length, nt:", "7",
                [](auto& b) -> auto& { return b.options.Kmer1; }),
            TextField(
                "", "Kmer2", "Minimal Complement Primer Length, >12, nt:", "17",
                [](auto& b) -> auto& { return b.options.Kmer2; }),
            CheckField(
                "", "LowComplex", "Primers Low Complexity Control", true,
                [](auto& b) -> auto& { return b.options.LowComplex; }),
            CheckField(
                "", "PrimerQualityControl", "Primer Quality Control", true,
                [](auto& b) -> auto& { return b.options.PrimerQualityControl; }),
            CheckField(
                "", "Overlapping", "Overlapping Primers", false,
                [](auto& b) -> auto& { return b.options.Overlapping; }),
            CheckField(
                "", "LowCGSequence", "Low CG% Sequence", false,
                [](auto& b) -> auto& { return b.options.LowCGSequence; }),
            CheckField(
                "", "AnyPrimers", "Manually Primers", false,
                [](auto& b) -> auto& { return b.options.AnyPrimers; }),
            CheckField(
                "", "BestPrimers", "Best Primers", false,
                [](auto& b) -> auto& { return b.options.BestPrimers; }),
            CheckField(
                "", "ProteinSettings", "Protein Sequence", false,
                [](auto& b) -> auto& { return b.options.ProteinSettings; }),
            CheckField(
                "", "DifficultSequence", "Difficult Sequence", false,
                [](auto& b) -> auto& { return b.options.DifficultSequence; }),
            TextField(
                "", "KClText", "KCl molar concentration (M):", "0.05",
                [](auto& b) -> auto& { return b.options.KClText; }),
            TextField(
                "", "NH4Text", "(NH4)2SO4 molar concentration (M):", "0",
                [](auto& b) -> auto& { return b.options.NH4Text; }),
            TextField(
                "", "MgCl2Text", "MgCl2 molar concentration (M):", "0.0015",
                [](auto& b) -> auto& { return b.options.MgCl2Text; }),
            TextField(
                "", "PrimerText", "Primers nanomolar concentration (nM):", "200",
                [](auto& b) -> auto& { return b.options.PrimerText; }),
            OptionButton(
                "", "Alawi",
                "Allawi's oligonucleotide dH\u00B0 and dS\u00B0 default parameters  (1997, Biochemistry)", 0,
                0, [](auto& b) -> auto& { return b.conditions.nearestNeighbourModel; }),
            OptionButton(
                "", "UnifiedOption", "Unified oligonucleotide dH\u00B0 and dS\u00B0 parameters", 1, 0,
                [](auto& b) -> auto& { return b.conditions.nearestNeighbourModel; }),
            OptionButton(
                "", "BreslauerOption",
                "Breslauer's oligonucleotide dH\u00B0 and dS\u00B0 parameters (1986, PNAS)", 2, 0,
                [](auto& b) -> auto& { return b.conditions.nearestNeighbourModel; }),
            OptionButton(
                "", "SugimotoOption",
                "Sugimoto's oligonucleotide dH\u00B0 and dS\u00B0 parameters (1996, NAR)", 3, 0,
                [](auto& b) -> auto& { return b.conditions.nearestNeighbourModel; }),
            OptionButton(
                "", "SantaLuciaOption",
                "SantaLucia's oligonucleotide dH\u00B0 and dS\u00B0 parameters (1996, Biochemistry)", 4, 0,
                [](auto& b) -> auto& { return b.conditions.nearestNeighbourModel; }),
            OptionButton(
                "", "Tm815",
                "Tm =  77.1 + 11.7log[K+] + 0.41[%GC] \u2013 528/Length (von Ahsen et al., 2001)", 5, 0,
                [](auto& b) -> auto& { return b.conditions.nearestNeighbourModel; }),
            OptionButton(
                "", "AT2GC4", "Tm = 2(A +T)n + 4(G + C)n ", 6, 0,
                [](auto& b) -> auto& { return b.conditions.nearestNeighbourModel; }),
            OptionButton(
                "", "SpTm", "Average Tm between nearest neighbour thermodynamic Tm and simple formula", 7, 0,
                [](auto& b) -> auto& { return b.conditions.nearestNeighbourModel; }),
            OptionButton("", "ModernTmOption",
                         "SantaLucia's unified dH\u00B0 and dS\u00B0 parameters (1998, PNAS) with Owczarzy's "
                         "Mg2+ correction (2008, Biochemistry)",
                         8, 0, [](auto& b) -> auto& { return b.conditions.nearestNeighbourModel; }),

            TextField(
                "", "FileText", "Specify the location and output file name: report", "",
                [](auto& b) -> auto& { return b.files.FileText; },
                [](Workbench& b, std::string text) { b.files.TypeFileText(std::move(text)); }),
            TextField(
                "", "XMLoutput", "Specify the location and output file name: XML report", "",
                [](auto& b) -> auto& { return b.files.XMLoutput; },
                [](Workbench& b, std::string text) { b.files.TypeXmlOutput(std::move(text)); }),
            TextField(
                "", "IniFile", "Specify the location and output file name: options file", "",
                [](auto& b) -> auto& { return b.files.IniFile; },
                [](Workbench& b, std::string text) { b.files.TypeIniFile(std::move(text)); }),
            TextField(
                "", "RepeatText",
                "Specify the fasta file with repeats database to use when repeats searching:", "",
                [](auto& b) -> auto& { return b.files.RepeatText; },
                [](Workbench& b, std::string text) { b.files.TypeRepeatText(std::move(text)); }),
            CheckField(
                "", "ShowParametr", "Show Parameters", false,
                [](auto& b) -> auto& { return b.files.ShowParametr; }),
            CheckField(
                "", "ShowInfo", "Show Info", false, [](auto& b) -> auto& { return b.files.ShowInfo; }),
            CheckField(
                "", "ShowLength", "Show Fragment Length", false,
                [](auto& b) -> auto& { return b.files.ShowLength; }),
        });
}

// The platform is kept by reference, so it must outlive the bench.
Workbench::Workbench(Platform& platform) : platform(platform) {
    // The working folder starts as the current directory, before StartUp picks a real one from its
    // candidates.
    files.UseFolder(".");
    // Defaults are applied only after the folder is set, in case they depend on it.
    ResetToDefaults(*this);
    legend = kDnaLegend;
}

// The order matters: folder first, then defaults, then the options file read from that folder, so
// saved options overwrite the defaults and not the reverse.
void Workbench::StartUp(const std::vector<std::filesystem::path>& candidateFolders) {
    files.ChooseWorkingFolder(candidateFolders);
    ResetToDefaults(*this);
    // The fixed start state below is assigned after the file is loaded, so these values hold at
    // start-up whatever the options file contains for them.
    LoadOptionsFile(*this, files.optionsFile);
    // Start-up always lands on the PCR task, with interpretation on and memory mode off, so
    // SetEditorText reinterprets text from the first edit.
    currentTask = "PCR";
    interpretation = true;
    memoryMode = false;
    // Kind 0 is DNA, matching the "0 DNA RNA" option of ListDNA and the DNA legend set on the next
    // line.
    main.ListDNA = 0;
    legend = kDnaLegend;
    panelIndex = 0;
    // Only the second slot of the first status bar is written here.
    statusBar1[1] = "F12 for activation or deactivation interpretation loading sequences";
    toolbarTooltip = "Start PCR primers or Probe design";
    // Memory figures are read once here; the status text is not refreshed later in this code.
    const MemoryFigures memory = platform.Memory();
    // Whole megabytes by integer division, rounding down: 8,589,934,592 bytes gives 8192, shown
    // through the mask as "8,192".
    const auto megabytes = [](std::uint64_t bytes) { return static_cast<std::int64_t>(bytes / 1024 / 1024); };
    // Gives a line such as the upper-cased user name, four spaces, then free and total memory in
    // megabytes.
    statusBar2[0] = core::ToUpper(platform.UserName()) + "    " +
                    core::FormatMask(megabytes(memory.availableBytes), "##,###") + "Mb RAM Free (from " +
                    core::FormatMask(megabytes(memory.totalBytes), "##,###") + "MB)";
}

// Takes the text by value and moves it in, so callers passing a temporary avoid a copy.
void Workbench::SetEditorText(std::string text) {
    editorText_ = std::move(text);
    // In memory mode the text is only stored; otherwise Interpret runs on every call, including
    // one that sets the same text again.
    if (!memoryMode) Interpret(*this);
}

// Stores the typed text as it is, then rebuilds the label of the inSilicoError field so the number
// in it follows this field.
void Workbench::SetInsilico3End(std::string text) {
    insilico.Insilico3End = std::move(text);
    // A non-numeric entry still yields a label, built from whatever ParseUnsigned returns for it.
    std::string number = core::NumberField(std::int64_t{core::ParseUnsigned(insilico.Insilico3End)});
    // NumberField's output ends in a space; dropping it lets " bases" supply the only space after
    // the number, and "last" is joined to the number with no space added here.
    number.pop_back();  // without its trailing space
    // With "15" this gives the same wording as the field's own label, which names the last 15
    // bases.
    insilico.inSilicoErrorLabel = "Mismatches allowed in last" + number + " bases of 3'-end, 0..5 nt:";
}

// Returns whether the sheet was written; on failure nothing is recorded and the user sees the
// error text.
bool Workbench::WriteSpreadsheetReport(const Spreadsheet& sheet, bool open) {
    std::filesystem::path path = files.reportFile;
    // Only the extension changes, so "out/report.txt" becomes "out/report.xlsx" in the same
    // folder; a report path with no extension simply gains one.
    path.replace_extension(".xlsx");
    try {
        // The platform writes the file; this method decides only the path and how errors are
        // handled.
        platform.WriteSpreadsheet(sheet, path);
    } catch (const core::FileError& e) {
        platform.ShowMessage(e.what());
        return false;
    }
    // Recorded only after a successful write, with the same open flag the caller passed.
    ReportWritten(path, open);
    return true;
}

// Every finished report passes through here, text and XML alike.
void Workbench::ReportWritten(const std::filesystem::path& path, bool open) {
    // Paths are appended in the order reports finish; writing the same file twice records it
    // twice.
    written_.push_back(path);
    // Opening is left to the platform and happens after the path is recorded.
    if (open) platform.OpenDocument(path);
}

}  // namespace amplora::app
