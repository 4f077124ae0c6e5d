#include "app/workbench.hpp"

#include <algorithm>

#include "app/working_set.hpp"
#include "core/file_error.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"

namespace amplora::app {

namespace {

FieldBinding TextField(std::string_view name, std::string_view caption, std::string_view defaultValue,
                       std::string& member, std::function<void(std::string)> onChange = {}) {
    return {name,
            caption,
            defaultValue,
            FieldKind::Text,
            [&member] { return member; },
            [&member, onChange](std::string_view value) {
                if (onChange)
                    onChange(std::string(value));
                else
                    member = value;
                return true;
            }};
}

FieldBinding CheckField(std::string_view name, std::string_view caption, bool defaultValue, bool& member) {
    return {name,
            caption,
            defaultValue ? "1" : "0",
            FieldKind::Check,
            [&member] { return std::string(member ? "1" : "0"); },
            [&member](std::string_view value) {
                if (value != "0" && value != "1") return false;
                member = value == "1";
                return true;
            }};
}

// A check box whose click does more than store the state.
FieldBinding CheckAction(std::string_view name, std::string_view caption, const bool& member,
                         std::function<void(bool)> click) {
    return {name,
            caption,
            "0",
            FieldKind::Check,
            [&member] { return std::string(member ? "1" : "0"); },
            [click](std::string_view value) {
                if (value != "0" && value != "1") return false;
                click(value == "1");
                return true;
            }};
}

// An option button of a group: setting it to 1 selects it; 0 is accepted only while another
// button of the group is selected.
template <typename Value>
FieldBinding OptionButton(std::string_view name, std::string_view caption, Value value, Value& current,
                          Value initial) {
    return {name,
            caption,
            value == initial ? "1" : "0",
            FieldKind::Option,
            [&current, value] { return std::string(current == value ? "1" : "0"); },
            [&current, value](std::string_view typed) {
                if (typed == "1") current = value;
                return typed == "1" || (typed == "0" && current != value);
            }};
}

FieldBinding ModelButton(std::string_view name, std::string_view caption, int model, int& current) {
    return OptionButton(name, caption, model, current, 0);
}

FieldBinding SchemeButton(std::string_view name, std::string_view caption, PairingScheme scheme,
                          PairingScheme& current) {
    return OptionButton(name, caption, scheme, current, PairingScheme::Individual);
}

FieldBinding ModeButton(std::string_view name, std::string_view caption, PcrMode mode, PcrMode& current) {
    return OptionButton(name, caption, mode, current, PcrMode::nPCR);
}

}  // namespace

Workbench::Workbench(Platform& platform) : platform(platform) {
    files.UseFolder(".");
    BindFields();
    ResetToDefaults(*this);
    legend = kDnaLegend;
}

void Workbench::BindFields() {
    OptionsWindowFields& o = options;
    fields_ = {
        TextField("ListPrimerRefer", "Primer list (Ctrl-V or right-click mouse) (Optional):", "",
                  main.ListPrimerRefer, [this](std::string text) { SetPrimerList(*this, std::move(text)); }),
        {"ListDNA", "Sequence kind: 0 DNA RNA, 1 Protein", "0", FieldKind::Option,
         [this] { return std::to_string(main.ListDNA); },
         [this](std::string_view value) {
             if (value != "0" && value != "1") return false;
             SelectKind(*this, value == "0" ? seqio::SequenceKind::Dna : seqio::SequenceKind::Protein);
             return true;
         }},
        CheckField("XMLpage", "Report as XML Page", false, main.XMLpage),
        ModeButton("nPCR", "Standard PCR primers", PcrMode::nPCR, main.pcrMode),
        ModeButton("iPCR", "Inverted PCR primers", PcrMode::iPCR, main.pcrMode),
        ModeButton("mPCR", "Multiplex PCR primers", PcrMode::mPCR, main.pcrMode),
        ModeButton("GrPrimers", "Group-specific PCR primers", PcrMode::GrPrimers, main.pcrMode),
        ModeButton("UniquePCR", "Unique PCR primers", PcrMode::UniquePCR, main.pcrMode),
        CheckField("TagManDesign", "TaqMan probe design", false, main.TagManDesign),
        CheckField("MicroarrayDesign", "Microarray probe design", false, main.MicroarrayDesign),
        CheckField("BeaconDesign", "Molecular beacon design", false, main.BeaconDesign),
        CheckField("LoopDesign", "Loop (hairpin) primer design", false, main.LoopDesign),
        TextField("AdditionalSeq", "Stem of the molecular beacon", "", main.AdditionalSeq),
        TextField("Olig1", "First oligo", "", primerTest.Olig1),
        TextField("Olig2", "Second oligo", "", primerTest.Olig2),
        TextField("Oligos3End", "Minimal amount of complement bases at 3'-end:", "6", primerTest.Oligos3End),
        TextField("OligosInternal", "Minimal amount of complement internal bases:", "10",
                  primerTest.OligosInternal),
        TextField("OligosSimilar", "Dimer local alignment similarity, 50...100%:", "80",
                  primerTest.OligosSimilar),
        CheckField("allTmShow", "Show primers Tm for all NN thermodynamic parameters and formulas", false,
                   reportOptions.allTmShow),
        SchemeButton("Option1", "Individual primer analysis", PairingScheme::Individual,
                     reportOptions.scheme),
        SchemeButton("Option2", "All against  All primers", PairingScheme::AllAgainstAll,
                     reportOptions.scheme),
        SchemeButton("Option5", "All pairs against All pairs", PairingScheme::AllPairs, reportOptions.scheme),
        SchemeButton("Option3", "All primers against Selected:", PairingScheme::AllAgainstSelected,
                     reportOptions.scheme),
        SchemeButton("Option4", "Forward against Reverse (F/R)", PairingScheme::ForwardReverse,
                     reportOptions.scheme),
        TextField("List1", "The primer tested against all (name; the first when empty)", "",
                  reportOptions.List1),
        CheckField("mnuExcelReport", "Report as Excel Sheet", false, reportOptions.mnuExcelReport),
        TextField("inSilicoKmer", "Initial Searching Word Size, >3...Primer Length, nt:", "7",
                  insilico.inSilicoKmer),
        TextField("Insilico3End", "Important Size of 3'-end, 5...20, nt:", "15", insilico.Insilico3End,
                  [this](std::string text) { SetInsilico3End(std::move(text)); }),
        TextField("inSilicoError", "Mismatches allowed in last 15 bases of 3'-end, 0..5 nt:", "2",
                  insilico.inSilicoError),
        TextField("inSilicoPrimer", "Minimal Complement Primer Length, >12, nt:", "17",
                  insilico.inSilicoPrimer),
        TextField("inSilicoSimilar", "Local alignment similarity, 55...100%:", "75",
                  insilico.inSilicoSimilar),
        TextField("inSilicoPCRsize", "Maximal PCR product length, bases:", "5000", insilico.inSilicoPCRsize),
        CheckField("inSilicoCircular", "Circular sequence", false, insilico.inSilicoCircular),
        CheckField("inSilicoRFTest", "Restrict analysis to F/R primer pairs", false, insilico.inSilicoRFTest),
        CheckField("inSilicoPCRshow", "PCR product prediction", true, insilico.inSilicoPCRshow),
        CheckField("ExtractCheck", "Extract sequence after primer", false, insilico.ExtractCheck),
        TextField("LTRlengthText", "Length of  LTR to be extracted (100-255), nt:", "", main.LTRlengthText),

        CheckAction("SynchronizingDataset", "Synchronizing with Dataset by Sequence Names",
                    options.SynchronizingDataset, [this](bool on) { ClickSynchronizing(*this, false, on); }),
        CheckAction("SynchronizingDatasetExcluding", "Excluding Synchronizing with Dataset by Sequence Names",
                    options.SynchronizingDatasetExcluding,
                    [this](bool on) { ClickSynchronizing(*this, true, on); }),
        TextField("TextSimProc", "Threshold Alignment Similarity >65...100%:", "75", o.TextSimProc),
        TextField("Primer5end", "Ends Nucleotide Composition: 5'-end", "nnn", o.Primer5end),
        TextField("Primer3end", "Ends Nucleotide Composition: 3'-end", "wss ssa swa sws", o.Primer3end),
        TextField("DimerSize3End", "n-Bases at 3'-end of Dimer:", "6", o.DimerSize3End),
        TextField("DimerSizeCentral", "n-Internal Bases in Dimer:", "10", o.DimerSizeCentral),
        TextField("DimerSimilarity", "Local similarity, 70...100%:", "80", o.DimerSimilarity),
        CheckField("Sitedupl", "The secondary (non-specific) binding test", true, o.Sitedupl),
        TextField("MinLenText", "Length Range Min:", "21", o.MinLenText),
        TextField("MaxLenText", "Length Range Max:", "23", o.MaxLenText),
        TextField("MaxTm10Text", "Tm\u00B0C at 3'-end Max:", "48", o.MaxTm10Text),
        TextField("MinTm10Text", "Tm\u00B0C at 3'-end Min:", "32", o.MinTm10Text),
        TextField("MaxCGText", "CG% Range Max:", "60", o.MaxCGText),
        TextField("MinCGText", "CG% Range Min:", "45", o.MinCGText),
        TextField("MaxTmText", "Tm\u00B0C Range Max:", "65", o.MaxTmText),
        TextField("MinTmText", "Tm\u00B0C Range Min:", "55", o.MinTmText),
        TextField("Kmer1", "Initial Searching Word Size, >3...Primer Length, nt:", "7", o.Kmer1),
        TextField("Kmer2", "Minimal Complement Primer Length, >12, nt:", "17", o.Kmer2),
        CheckField("LowComplex", "Primers Low Complexity Control", true, o.LowComplex),
        CheckField("PrimerQualityControl", "Primer Quality Control", true, o.PrimerQualityControl),
        CheckField("Overlapping", "Overlapping Primers", false, o.Overlapping),
        CheckField("LowCGSequence", "Low CG% Sequence", false, o.LowCGSequence),
        CheckField("AnyPrimers", "Manually Primers", false, o.AnyPrimers),
        CheckField("BestPrimers", "Best Primers", false, o.BestPrimers),
        CheckField("ProteinSettings", "Protein Sequence", false, o.ProteinSettings),
        CheckField("DifficultSequence", "Difficult Sequence", false, o.DifficultSequence),
        TextField("KClText", "KCl molar concentration (M):", "0.05", o.KClText),
        TextField("NH4Text", "(NH4)2SO4 molar concentration (M):", "0", o.NH4Text),
        TextField("MgCl2Text", "MgCl2 molar concentration (M):", "0.0015", o.MgCl2Text),
        TextField("PrimerText", "Primers nanomolar concentration (nM):", "200", o.PrimerText),
        ModelButton("Alawi",
                    "Allawi's oligonucleotide dH\u00B0 and dS\u00B0 default parameters  (1997, Biochemistry)",
                    0, conditions.nearestNeighbourModel),
        ModelButton("UnifiedOption", "Unified oligonucleotide dH\u00B0 and dS\u00B0 parameters", 1,
                    conditions.nearestNeighbourModel),
        ModelButton("BreslauerOption",
                    "Breslauer's oligonucleotide dH\u00B0 and dS\u00B0 parameters (1986, PNAS)", 2,
                    conditions.nearestNeighbourModel),
        ModelButton("SugimotoOption",
                    "Sugimoto's oligonucleotide dH\u00B0 and dS\u00B0 parameters (1996, NAR)", 3,
                    conditions.nearestNeighbourModel),
        ModelButton("SantaLuciaOption",
                    "SantaLucia's oligonucleotide dH\u00B0 and dS\u00B0 parameters (1996, Biochemistry)", 4,
                    conditions.nearestNeighbourModel),
        ModelButton("Tm815",
                    "Tm =  77.1 + 11.7log[K+] + 0.41[%GC] \u2013 528/Length (von Ahsen et al., 2001)", 5,
                    conditions.nearestNeighbourModel),
        ModelButton("AT2GC4", "Tm = 2(A +T)n + 4(G + C)n ", 6, conditions.nearestNeighbourModel),
        ModelButton("SpTm", "Average Tm between nearest neighbour thermodynamic Tm and simple formula", 7,
                    conditions.nearestNeighbourModel),

        TextField("FileText", "Specify the location and output file name: report", "", files.FileText,
                  [this](std::string text) { files.TypeFileText(std::move(text)); }),
        TextField("XMLoutput", "Specify the location and output file name: XML report", "", files.XMLoutput,
                  [this](std::string text) { files.TypeXmlOutput(std::move(text)); }),
        TextField("IniFile", "Specify the location and output file name: options file", "", files.IniFile,
                  [this](std::string text) { files.TypeIniFile(std::move(text)); }),
        TextField("RepeatText", "Specify the fasta file with repeats database to use when repeats searching:",
                  "", files.RepeatText, [this](std::string text) { files.TypeRepeatText(std::move(text)); }),
        CheckField("ShowParametr", "Show Parameters", false, files.ShowParametr),
        CheckField("ShowInfo", "Show Info", false, files.ShowInfo),
        CheckField("ShowLength", "Show Fragment Length", false, files.ShowLength),
    };
}

void Workbench::StartUp(const std::vector<std::filesystem::path>& candidateFolders) {
    files.ChooseWorkingFolder(candidateFolders);
    ResetToDefaults(*this);
    LoadOptionsFile(*this, files.optionsFile);
    currentTask = "PCR";
    interpretation = true;
    memoryMode = false;
    main.ListDNA = 0;
    legend = kDnaLegend;
    panelIndex = 0;
    statusBar1[1] = "F12 for activation or deactivation interpretation loading sequences";
    toolbarTooltip = "Start PCR primers or Probe design";
    const MemoryFigures memory = platform.Memory();
    const auto megabytes = [](std::uint64_t bytes) { return static_cast<std::int64_t>(bytes / 1024 / 1024); };
    statusBar2[0] = core::ToUpper(platform.UserName()) + "    " +
                    core::FormatMask(megabytes(memory.availableBytes), "##,###") + "Mb RAM Free (from " +
                    core::FormatMask(megabytes(memory.totalBytes), "##,###") + "MB)";
}

const FieldBinding* Workbench::FindField(std::string_view name) const {
    const auto hit =
        std::find_if(fields_.begin(), fields_.end(), [&](const FieldBinding& f) { return f.name == name; });
    return hit == fields_.end() ? nullptr : &*hit;
}

void Workbench::SetEditorText(std::string text) {
    editorText_ = std::move(text);
    if (!memoryMode) Interpret(*this);
}

void Workbench::SetInsilico3End(std::string text) {
    insilico.Insilico3End = std::move(text);
    std::string number = core::NumberField(std::int64_t{core::ParseUnsigned(insilico.Insilico3End)});
    number.pop_back();  // without its trailing space
    insilico.inSilicoErrorLabel = "Mismatches allowed in last" + number + " bases of 3'-end, 0..5 nt:";
}

bool Workbench::WriteSpreadsheetReport(const Spreadsheet& sheet, bool open) {
    std::filesystem::path path = files.reportFile;
    path.replace_extension(".xlsx");
    try {
        platform.WriteSpreadsheet(sheet, path);
    } catch (const core::FileError& e) {
        platform.ShowMessage(e.what());
        return false;
    }
    ReportWritten(path, open);
    return true;
}

void Workbench::ReportWritten(const std::filesystem::path& path, bool open) {
    written_.push_back(path);
    if (open) platform.OpenDocument(path);
}

}  // namespace amplora::app
