/*
 * Holds the static tables of which fields each option panel and each settings-window tab shows.
 * PanelGroups starts from a panel's hand-placed frames. It then adds every other field that the
 * panel's tasks read in the task registry, except fields already in a frame, in the in-silico
 * frame, on either settings window, or with a control of their own. These leftovers are split into
 * a text-box frame and a frame for the other kinds. Every table is a function-local static built
 * on its first call.
 */
#include "ui/panel_layout.hpp"

#include <algorithm>
#include <set>

#include "app/task_registry.hpp"

namespace amplora::ui {

namespace {

using Names = std::vector<std::string_view>;

// tasks are names looked up with app::FindTask. groups are the frames placed by hand.
// insilicoFrame marks the panels that also show InsilicoFrame, so its fields are kept out of the
// leftovers.
struct PanelHints {
    Names tasks;
    std::vector<FieldGroup> groups;
    bool insilicoFrame = false;
};

// The vector index is the panel index, and the table has nine entries to match kPanelCount.
// Entries 2 and 6 have no tasks and no frames, so PanelGroups returns an empty list for them.
const std::vector<PanelHints>& Hints() {
    static const std::vector<PanelHints> hints = {
        // 0: primer and probe design (also single-primer PCR and SSR from the tree)
        {{"PCR", "RAPD"},
         {{QStringLiteral("PCR Primers"), {"nPCR", "iPCR", "mPCR", "GrPrimers", "UniquePCR"}},
          {QStringLiteral("Probes and Special Primers"),
           {"TagManDesign", "MicroarrayDesign", "BeaconDesign", "LoopDesign", "AdditionalSeq"}},
          // Shown instead of the two frames above when single-primer PCR is the task.
          {QStringLiteral("Single Primer PCR"),
           {"ReverseLen", "ReverseSim", "ReverseProduct", "ShowTagSeq", "DesignPrimers"}}},
         true},
        // 1: in-silico PCR
        {{"Insilico", "StandardPrimers"},
         {{QStringLiteral("PCR Products"),
           {"inSilicoPCRsize", "inSilicoPCRshow", "inSilicoCircular", "inSilicoRFTest", "ExtractCheck"}}},
         true},
        // 2: the primer test, laid out by the main window
        {{}, {}},
        // 3: the primer-list report
        {{"Tests"},
         {{QStringLiteral("Type of Primers Combination"),
           {"Option1", "Option2", "Option5", "Option3", "Option4"}},
          {QStringLiteral("Report"), {"allTmShow"}}}},
        // 4: clustering and MITE search
        {{"Clustering", "Mite"}, {}},
        // 5: restriction analysis
        {{"Cutter"}, {}},
        // 6: not used by any task selection
        {{}, {}},
        // 7: LTR retrotransposons
        {{"LTR", "LTR2", "LTR3"}, {{QStringLiteral("LTR Search"), {"LTRlengthText"}}}},
        // 8: SSR search
        {{"SSR"}, {}},
    };
    return hints;
}

// Builds the union of every field name on both settings windows, so a field appears either there
// or on a panel, never on both.
std::set<std::string_view> WindowFieldNames() {
    std::set<std::string_view> names;
    for (const auto* tabs : {&OptionsWindowTabs(), &ReferencesWindowTabs()})
        for (const auto& tab : *tabs)
            for (const auto& group : tab.groups) names.insert(group.names.begin(), group.names.end());
    return names;
}

}  // namespace

const FieldGroup& InsilicoFrame() {
    static const FieldGroup frame{
        QStringLiteral("In Silico PCR and Primer List"),
        {"inSilicoKmer", "Insilico3End", "inSilicoError", "inSilicoPrimer", "inSilicoSimilar"}};
    return frame;
}

bool HasOwnControl(std::string_view name) {
    static const std::set<std::string_view> own = {
        "ListPrimerRefer", "ListDNA", "XMLpage",    "mnuExcelReport", "List1",
        "Olig1",           "Olig2",   "Oligos3End", "OligosInternal", "OligosSimilar"};
    return own.count(name) != 0;
}

std::vector<FieldGroup> PanelGroups(int index) {
    // An out-of-range index yields no frames instead of indexing past the table.
    if (index < 0 || index >= kPanelCount) return {};
    const PanelHints& hints = Hints()[static_cast<std::size_t>(index)];
    std::vector<FieldGroup> groups = hints.groups;
    std::set<std::string_view> placed;
    for (const auto& g : groups) placed.insert(g.names.begin(), g.names.end());
    if (hints.insilicoFrame) placed.insert(InsilicoFrame().names.begin(), InsilicoFrame().names.end());
    // Built once, on the first call, from the two window tables.
    static const std::set<std::string_view> elsewhere = WindowFieldNames();

    // The rest of what the panel's tasks read, in table order.
    std::set<std::string_view> read;
    // A task name the registry does not know adds nothing and is skipped silently.
    for (std::string_view task : hints.tasks)
        if (const app::TaskInfo* info = app::FindTask(task))
            read.insert(info->fields.begin(), info->fields.end());
    // Named after the panel's task when it has no frames of its own; boxes and buttons apart.
    QString caption = QStringLiteral("Further Options");
    // Caption example: panel 5 ("Cutter") has no frames, so its text-box frame takes the task's
    // title and its other fields go under "Choices". Panel 7 has a frame, so both leftover frames
    // are captioned "Further Options".
    if (groups.empty() && !hints.tasks.empty())
        if (const app::TaskInfo* info = app::FindTask(hints.tasks.front()))
            caption = QString::fromUtf8(info->title.data(), static_cast<qsizetype>(info->title.size()));
    FieldGroup boxes{caption, {}}, buttons{groups.empty() ? QStringLiteral("Choices") : caption, {}};
    // Walking the field table rather than the read set keeps the leftovers in table order.
    for (const auto& field : app::FieldTable()) {
        // Skips fields that name a window of their own and fields none of the panel's tasks read.
        if (!field.window.empty() || !read.count(field.name)) continue;
        if (placed.count(field.name) || elsewhere.count(field.name) || HasOwnControl(field.name)) continue;
        (field.kind == app::FieldKind::Text ? boxes : buttons).names.push_back(field.name);
    }
    // Empty leftover frames are dropped, so a panel gets at most two extra frames.
    if (!boxes.names.empty()) groups.push_back(std::move(boxes));
    if (!buttons.names.empty()) groups.push_back(std::move(buttons));
    return groups;
}

// OptionsWindow derives its two-column layout from these groups' sizes and captions, and attaches
// the dataset controls to the group led by "Sitedupl".
const std::vector<WindowTab>& OptionsWindowTabs() {
    static const std::vector<WindowTab> tabs = {
        {QStringLiteral("Primers"),
         {{QStringLiteral("Length Range"), {"MinLenText", "MaxLenText"}},
          {QStringLiteral("Tm\u00B0C Range"), {"MinTmText", "MaxTmText"}},
          {QStringLiteral("Tm\u00B0C at 3'-end"), {"MinTm10Text", "MaxTm10Text"}},
          {QStringLiteral("CG% Range"), {"MinCGText", "MaxCGText"}},
          {QStringLiteral("Ends Nucleotide Composition"), {"Primer5end", "Primer3end"}},
          {QStringLiteral("Primer Design"),
           {"PrimerQualityControl", "LowComplex", "Overlapping", "BestPrimers", "AnyPrimers", "LowCGSequence",
            "DifficultSequence", "ProteinSettings"}}}},
        {QStringLiteral("Dimers and Binding Sites"),
         {{QStringLiteral("Primer Dimer"), {"DimerSize3End", "DimerSizeCentral", "DimerSimilarity"}},
          {QStringLiteral("Non-specific Binding"),
           {"Sitedupl", "Kmer1", "Kmer2", "TextSimProc", "SynchronizingDataset",
            "SynchronizingDatasetExcluding"}}}},
        {QStringLiteral("Reaction Conditions"),
         {{QStringLiteral("Concentrations"), {"KClText", "NH4Text", "MgCl2Text", "PrimerText"}},
          {QStringLiteral("The nearest neighbour thermodynamic and simple Tm calculations"),
           {"Alawi", "UnifiedOption", "BreslauerOption", "SugimotoOption", "SantaLuciaOption", "Tm815",
            "AT2GC4", "SpTm", "ModernTmOption"}}}},
    };
    return tabs;
}

// Every field named here is also kept off the option panels through WindowFieldNames.
const std::vector<WindowTab>& ReferencesWindowTabs() {
    static const std::vector<WindowTab> tabs = {
        {QStringLiteral("File Output"),
         {{QStringLiteral("File Locations"),
           {"FileText", "XMLoutput", "IniFile"},
           QStringLiteral("Specify the location and output file name:"),
           QStringLiteral("Specify the location and output file name:")},
          {QStringLiteral("Output Format"), {"ShowParametr", "ShowInfo", "ShowLength"}}}},
        {QStringLiteral("DataBase"),
         {{QStringLiteral("Repeat DataBase"),
           {"RepeatText"},
           QStringLiteral("Specify the fasta file with repeats database to use when repeats searching:"),
           QStringLiteral("Specify the fasta file with repeats database to use when repeats searching:")}}},
    };
    return tabs;
}

}  // namespace amplora::ui
