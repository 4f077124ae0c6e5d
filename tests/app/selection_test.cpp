/*
 * Checks how choosing a task tree node or a menu command updates the workbench: the current task,
 * the panel shown, the toolbar tooltip, the status bar text and some preset box values. It also
 * checks the state StartUp leaves. Each case builds a fresh Workbench and sets panelIndex to a
 * number first, so a command that leaves the panel alone would show up.
 */
#include <gtest/gtest.h>

#include "app/selection.hpp"
#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

TEST(TaskTree, NodesSetTaskPanelTooltipAndStatus) {
    // The tree has ten nodes, and the eighth is labelled "MITE Search".
    ASSERT_EQ(TaskTree().size(), 10u);
    EXPECT_EQ(TaskTree()[7].text, "MITE Search");
    struct Case {
        std::string key, task;
        int panel;
        std::string tooltip, status;
    };
    const Case cases[] = {
        {"Primer", "PCR", 0, "PCR primers or Probe design",
         "Current task: PCR Primers Design         F5 - Run"},
        {"Test", "Test", 2, "Primer(s) Test", "Current task: Primer(s) Test "},
        {"Mite", "Mite", 4, "MITE Searching", "Current task: MITE Searching         F5 - Run"},
        {"SSR", "SSR", 0, "SSR Loci Searching", "Current task: SSRs Loci Searching          F5 - Run"},
        {"LTR", "LTR", 7, "LTRs Searching", "Current task: LTRs Searching         F5 - Run"},
    };
    for (const auto& c : cases) {
        RecordingPlatform platform;
        Workbench bench(platform);
        // None of the cases expects panel 3, so every case must set the panel itself.
        bench.panelIndex = 3;
        ASSERT_TRUE(SelectTreeNode(bench, c.key));
        EXPECT_EQ(bench.currentTask, c.task);
        EXPECT_EQ(bench.panelIndex, c.panel);
        EXPECT_EQ(bench.toolbarTooltip, c.tooltip);
        // Status texts differ in their spacing from task to task and are compared exactly.
        EXPECT_EQ(bench.statusBar2[0], c.status);
    }
    RecordingPlatform platform;
    Workbench bench(platform);
    // An unknown key returns false and leaves the default task "PCR" in place.
    EXPECT_FALSE(SelectTreeNode(bench, "primer"));  // keys compare exactly
    EXPECT_EQ(bench.currentTask, "PCR");
}

TEST(MenuCommands, SetTaskStatusPanelAndPresets) {
    struct Case {
        std::string command, task, status;
        int panel;
    };
    const Case cases[] = {
        {"mnuRunInPCR", "PCR", "Current task: Inverted PCR Primers Design         F5 - Run", 0},
        {"mnuStprimers", "StandardPrimers", "Current task: Searching Standard Primers         F5 - Run", 1},
        {"mnuSSR", "SSR", "Current task: SSRs Loci Searching         F5 - Run", 8},
        {"mnuClustering", "Clustering", "Clustering         F5 - Run", 4},
        {"mnuMites", "Mite", "Current task: MITE Searching         F5 - Run", 4},
        {"mnuRapdPCR", "RAPD", "Current task: Inverted Sequences Searching for RAPD         F5 - Run", 5},
        {"mnuSeqSiml", "SequenceSimilar", "Current task: Pair Sequences Similarity         F5 - Run", 5},
        {"mnuCGplot", "CGplot", "Current task: CG% Plot         F5 - Run", 5},
        {"mnuLTRClustering", "LTR2", "Current task: LTRs Clustering         F5 - Run", 7},
    };
    for (const auto& c : cases) {
        RecordingPlatform platform;
        Workbench bench(platform);
        bench.panelIndex = 5;
        ASSERT_TRUE(SelectMenuCommand(bench, c.command)) << c.command;
        EXPECT_EQ(bench.currentTask, c.task) << c.command;
        EXPECT_EQ(bench.statusBar2[0], c.status) << c.command;
        EXPECT_EQ(bench.panelIndex, c.panel) << c.command;
    }
}

TEST(MenuCommands, DesignModesWindowSizeAndLtr) {
    RecordingPlatform platform;
    Workbench bench(platform);
    const std::pair<std::string, PcrMode> modes[] = {{"mnuRunInPCR", PcrMode::iPCR},
                                                     {"mnuRunMulPCR", PcrMode::mPCR},
                                                     {"mnuSpPCR", PcrMode::GrPrimers},
                                                     {"mnuUniquePCR", PcrMode::UniquePCR},
                                                     {"mnuProbe", PcrMode::nPCR}};
    // Each design command sets its own PCR mode while the task stays "PCR".
    for (const auto& [command, mode] : modes) {
        SelectMenuCommand(bench, command);
        EXPECT_EQ(bench.main.pcrMode, mode) << command;
        EXPECT_EQ(bench.currentTask, "PCR");
    }
    // mnuSeqComplex fills a whitespace-only window size with "50", whereas mnuPurinePyrimidine
    // keeps the "120" already typed.
    bench.main.ListPrimerRefer = "  ";
    SelectMenuCommand(bench, "mnuSeqComplex");
    EXPECT_EQ(bench.main.ListPrimerRefer, "50");
    bench.main.ListPrimerRefer = "120";
    SelectMenuCommand(bench, "mnuPurinePyrimidine");
    EXPECT_EQ(bench.main.ListPrimerRefer, "120");

    // The full-size retrotransposon command sets the LTR length to 2000 and the label range to
    // 100-5000; LTR searching then switches the label to 100-255.
    SelectMenuCommand(bench, "mnuFullSizeRetros");
    EXPECT_EQ(bench.main.LTRlengthText, "2000");
    EXPECT_EQ(bench.main.Label10, "Length of  LTR to be extracted (100-5000), nt:");
    SelectMenuCommand(bench, "nmuLTRSearching");
    EXPECT_EQ(bench.main.Label10, "Length of  LTR to be extracted (100-255), nt:");
    // An unknown command name returns false.
    EXPECT_FALSE(SelectMenuCommand(bench, "mnuNothing"));
}

TEST(StartUp, InitialStateAndMemoryText) {
    RecordingPlatform platform;
    Workbench bench(platform);
    bench.currentTask = "SSR";
    amplora::testing::TempFolder folder("startup");
    // StartUp is given two candidate folders, the first missing; the report file ends up in the
    // one that exists.
    bench.StartUp({folder / "missing", folder.Path()});
    EXPECT_EQ(bench.currentTask, "PCR");
    // Start-up resets the task from "SSR" to "PCR" and writes free and total memory, with
    // thousands separators, into the status bar.
    EXPECT_EQ(bench.statusBar2[0], "TESTER    3,072Mb RAM Free (from 8,192MB)");
    EXPECT_EQ(bench.statusBar1[1], "F12 for activation or deactivation interpretation loading sequences");
    EXPECT_EQ(bench.files.reportFile, folder / "result.txt");
    EXPECT_TRUE(bench.interpretation);
}

}  // namespace
}  // namespace amplora::app
