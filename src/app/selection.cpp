/*
 * Maps the task tree's node keys and the menu's command names onto the workbench's current task,
 * first status cell and option panel, through two constant tables searched by linear scan. Menu
 * rows also carry an Effect, applied after ShowTask: a PCR mode, a task preset from the registry,
 * a default window size, a redirect to the MITE node, or a run started at once for the LTR
 * commands. The display list of the tree sits beside the tables, and its keys must match kNodes
 * for a tree click to select anything.
 */
#include "app/selection.hpp"

#include <algorithm>

#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "core/text.hpp"

namespace amplora::app {

namespace {

// One tree node: its key, the task name Run looks up, the panel index, the toolbar tooltip and the
// status text.
struct NodeSelection {
    std::string_view key, task;
    int panel;
    std::string_view tooltip, status;
};

// Clustering and Mite share panel 4, and Primer, RAPD and SSR share panel 0; a key not in this
// table is refused by SelectTreeNode.
constexpr NodeSelection kNodes[] = {
    {"Primer", "PCR", 0, "PCR primers or Probe design", "Current task: PCR Primers Design         F5 - Run"},
    {"Insilico", "Insilico", 1, "Start in silico PCR", "Current task: in silico PCR         F5 - Run"},
    {"Test", "Test", 2, "Primer(s) Test", "Current task: Primer(s) Test "},
    {"Tests", "Tests", 3, "Analysis of Primer's List",
     "Current task: Analysis of Primer's List         F5 - Run"},
    {"Clustering", "Clustering", 4, "Clustering", "Current task: Clustering         F5 - Run"},
    {"Mite", "Mite", 4, "MITE Searching", "Current task: MITE Searching         F5 - Run"},
    {"Cutter", "Cutter", 5, "Restriction Enzyme Searching",
     "Current task: Restriction Enzyme Searching         F5 - Run"},
    {"RAPD", "RAPD", 0, "Single primer PCR", "Current task: Single Primer PCR         F5 - Run"},
    {"SSR", "SSR", 0, "SSR Loci Searching", "Current task: SSRs Loci Searching          F5 - Run"},
    {"LTR", "LTR", 7, "LTRs Searching", "Current task: LTRs Searching         F5 - Run"},
};

// What a menu command does beyond choosing the task; it picks the branch of the switch in
// SelectMenuCommand.
enum class Effect { None, PcrMode, StandardPrimers, WindowSize, Mites, LtrSearch, FullSize };

struct MenuSelection {
    std::string_view command, task, status;
    int panel;  // -1: the panel stays
    Effect effect;
    // Read only for Effect::PcrMode; the other rows fill it with nPCR.
    PcrMode mode;
};

// Every PCR command selects the same task "PCR" and differs only in mode, and mnuProbe sets the
// same mode as mnuRunnPCR. A panel of -1 leaves the shown panel as it was; SSR chosen here shows
// panel 8, where its tree node shows 0.
constexpr MenuSelection kMenu[] = {
    {"mnuRunnPCR", "PCR", "Current task: PCR Primers or Probes Design         F5 - Run", 0, Effect::PcrMode,
     PcrMode::nPCR},
    {"mnuRunInPCR", "PCR", "Current task: Inverted PCR Primers Design         F5 - Run", 0, Effect::PcrMode,
     PcrMode::iPCR},
    {"mnuRunMulPCR", "PCR", "Current task: Multiplex PCR Primers Design         F5 - Run", 0, Effect::PcrMode,
     PcrMode::mPCR},
    {"mnuSpPCR", "PCR", "Current task: Group-Specific PCR Primers Design         F5 - Run", 0,
     Effect::PcrMode, PcrMode::GrPrimers},
    {"mnuUniquePCR", "PCR", "Current task: Unique PCR Primers Design         F5 - Run", 0, Effect::PcrMode,
     PcrMode::UniquePCR},
    {"mnuProbe", "PCR", "Current task: Probe Design         F5 - Run", 0, Effect::PcrMode, PcrMode::nPCR},
    {"mnuSilicoPCR", "Insilico", "Current task: in silico PCR         F5 - Run", 1, Effect::None,
     PcrMode::nPCR},
    {"mnuStprimers", "StandardPrimers", "Current task: Searching Standard Primers         F5 - Run", 1,
     Effect::StandardPrimers, PcrMode::nPCR},
    {"mnuRapdPCR", "RAPD", "Current task: Inverted Sequences Searching for RAPD         F5 - Run", -1,
     Effect::None, PcrMode::nPCR},
    {"mnuSSR", "SSR", "Current task: SSRs Loci Searching         F5 - Run", 8, Effect::None, PcrMode::nPCR},
    {"mnuClustering", "Clustering", "Clustering         F5 - Run", 4, Effect::None, PcrMode::nPCR},
    {"mnuMites", "Mite", "Current task: MITE Searching         F5 - Run", 4, Effect::Mites, PcrMode::nPCR},
    {"mnuPrimersDatabase", "ClusteringPrimers", "Current task: Clustering Primers         F5 - Run", -1,
     Effect::None, PcrMode::nPCR},
    {"mnuSeqComplex", "Complexity", "Current task: Linquistic Sequence Complexity         F5 - Run", -1,
     Effect::WindowSize, PcrMode::nPCR},
    {"mnuCGplot", "CGplot", "Current task: CG% Plot         F5 - Run", -1, Effect::WindowSize, PcrMode::nPCR},
    {"mnuPurinePyrimidine", "Purine-pyrimidine", "Current task: Purine-Pyrimidine Plot         F5 - Run", -1,
     Effect::WindowSize, PcrMode::nPCR},
    {"mnuDeg", "RunDegSequence", "Current task: Consensus Sequence         F5 - Run", -1, Effect::None,
     PcrMode::nPCR},
    {"mnuFragmentExtract", "FragmentExtract", "Current task: Fragments Extract         F5 - Run", -1,
     Effect::None, PcrMode::nPCR},
    {"mnuSeqSiml", "SequenceSimilar", "Current task: Pair Sequences Similarity         F5 - Run", -1,
     Effect::None, PcrMode::nPCR},
    {"nmuLTRSearching", "LTR", "Current task: LTRs Searching         F5 - Run", 7, Effect::LtrSearch,
     PcrMode::nPCR},
    {"mnuLTRClustering", "LTR2", "Current task: LTRs Clustering         F5 - Run", 7, Effect::None,
     PcrMode::nPCR},
    {"mnuFullSizeRetros", "LTR3", "Current task: Full Size Retrotransposon Extracting         F5 - Run", 7,
     Effect::FullSize, PcrMode::nPCR},
};

// Only the first status cell is written; a negative panel is skipped so the previous panel stays.
void ShowTask(Workbench& bench, std::string_view task, std::string_view status, int panel) {
    bench.currentTask = task;
    bench.statusBar2[0] = status;
    if (panel >= 0) bench.panelIndex = panel;
}

}  // namespace

// Built once on first call, in display order; kNodes is only searched, so its different order does
// not matter.
const std::vector<TreeNode>& TaskTree() {
    static const std::vector<TreeNode> tree = {
        {"Primers, Probe Design", "Primer"},
        {"In Silico PCR", "Insilico"},
        {"Primer Test", "Test"},
        {"Primers List Test", "Tests"},
        {"Clustering", "Clustering"},
        {"Restriction", "Cutter"},
        {"Single Primer PCR", "RAPD"},
        {"MITE Search", "Mite"},
        {"SSR Search", "SSR"},
        {"LTR Search", "LTR"},
    };
    return tree;
}

bool SelectTreeNode(Workbench& bench, std::string_view key) {
    const auto node =
        std::find_if(std::begin(kNodes), std::end(kNodes), [&](const auto& n) { return n.key == key; });
    if (node == std::end(kNodes)) return false;
    ShowTask(bench, node->task, node->status, node->panel);
    // Menu commands change the tooltip only through the Mite redirect below.
    bench.toolbarTooltip = node->tooltip;
    return true;
}

bool SelectMenuCommand(Workbench& bench, std::string_view command) {
    const auto item =
        std::find_if(std::begin(kMenu), std::end(kMenu), [&](const auto& m) { return m.command == command; });
    if (item == std::end(kMenu)) return false;
    ShowTask(bench, item->task, item->status, item->panel);
    switch (item->effect) {
        case Effect::PcrMode:
            bench.main.pcrMode = item->mode;
            break;
        case Effect::StandardPrimers:
            // The preset comes from the registered StandardPrimers task; with no such task, or one
            // without a preset, only the task selection applies.
            if (const TaskInfo* task = FindTask("StandardPrimers"); task && task->preset) task->preset(bench);
            break;
        case Effect::WindowSize:
            // Only a blank or whitespace-only box is filled, so a size the user typed survives.
            if (core::Trim(bench.main.ListPrimerRefer).empty()) bench.main.ListPrimerRefer = "50";
            break;
        case Effect::Mites:
            // Re-selects through the tree node, which overwrites the task, status and panel just
            // set with the node's values and also sets the tooltip.
            SelectTreeNode(bench, "Mite");
            break;
        case Effect::LtrSearch:
            bench.main.Label10 = "Length of  LTR to be extracted (100-255), nt:";
            // With nothing loaded the search runs at once, over a folder of chromosome files.
            if (bench.WorkingSet.empty()) Run(bench);
            break;
        case Effect::FullSize:
            bench.main.Label10 = "Length of  LTR to be extracted (100-5000), nt:";
            // A length inside the 100-5000 range the new caption states.
            bench.main.LTRlengthText = "2000";
            // Runs whatever is loaded; the outcome is dropped, and any exception other than
            // cancellation leaves SelectMenuCommand through Run.
            Run(bench);
            break;
        case Effect::None:
            break;
    }
    return true;
}

std::vector<std::string_view> SelectionCommands() {
    std::vector<std::string_view> names;
    // All 22 command names, in table order; each appears once.
    for (const auto& m : kMenu) names.push_back(m.command);
    return names;
}

}  // namespace amplora::app
