/*
 * Drives a Workbench over a RecordingPlatform through its editor text, primer box, kind selection
 * and file commands, then checks the working set, the status panels and the written reports. Each
 * test builds its own platform and bench, so no state carries from one test to the next. Within a
 * test the calls build on each other: SetEditorText rereads the set only while interpretation is
 * on, and LoadToMemory leaves the editor empty. The file tests keep every input and output inside
 * a TempFolder.
 */
#include <gtest/gtest.h>

#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "app/working_set.hpp"
#include "core/file_error.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

using amplora::testing::ReadBytes;
using amplora::testing::TempFolder;
using amplora::testing::WriteBytes;

// Each case sets ListDNA before the text so that the kind is in place when the text is read. The
// three expected strings make up the whole of statusBar1.
TEST(Interpret, StatusPanelsByKindAndLayout) {
    struct Case {
        const char* title;
        int kind;
        std::string text;
        std::array<std::string, 3> panels;
    };
    // In the first case R=5 counts A, G and the R letter (1+3+1), Y=3 counts C, T and the Y
    // letter, and Y/R is 3/5=0.60. With no pyrimidine the Y/R item is left out. A block layout
    // shows only the record count, followed by the F12 hint. The protein counts are 2+3=5aa.
    const Case cases[] = {
        {"dna fasta",
         0,
         ">a\nACGTRY\n>b\nGGNN\n",
         {"2 : 10bp", "A=1 T=1 C=1 G=3 N=2 R=5 Y=3 Y/R=0.60 CG%=60.0",
          "Open FASTA Sequences with a \u2019>\u2019 symbol"}},
        {"dna, no pyrimidine",
         0,
         "aaag",
         {"1 : 4bp", "A=3 T=0 C=0 G=1 N=0 R=4 Y=0 CG%=25.0", "Open Raw (Text/Plain) Sequence"}},
        {"dna block layout",
         0,
         "#mega\n#a acgt\n#b ac\n",
         {"2", " F12 for activation or deactivation interpretation", "Open MEGA Format"}},
        {"protein fasta",
         1,
         ">p\nGG\n>q\nMKV\n",
         {"Protein", "2 : 5aa   512 D : DNA: 5bp", "Open FASTA Sequences with a \u2019>\u2019 symbol"}},
        {"protein block layout", 1, "#mega\n#a acgt\n", {"Protein", "1", "Open MEGA Format"}},
    };
    for (const auto& c : cases) {
        RecordingPlatform platform;
        Workbench bench(platform);
        bench.main.ListDNA = c.kind;
        bench.SetEditorText(c.text);
        // Comparing the whole array checks all three panels at once, and the title names the case
        // that failed.
        EXPECT_EQ(bench.statusBar1, c.panels) << c.title;
    }
}

TEST(Interpret, NonSequenceTextSwitchAndEmptySequences) {
    RecordingPlatform platform;
    Workbench bench(platform);
    bench.SetEditorText(">a\nacgt\n");
    ASSERT_EQ(bench.WorkingSet.size(), 1u);
    bench.SetEditorText("12345 ???");  // no sequence letter: the set stays
    EXPECT_EQ(bench.WorkingSet.size(), 1u);
    EXPECT_EQ(bench.statusBar1[1], " F12 for activation or deactivation interpretation");

    ToggleInterpretation(bench);  // off
    bench.SetEditorText(">b\ngg\n>c\ntt\n");
    EXPECT_EQ(bench.WorkingSet.size(), 1u);
    ToggleInterpretation(bench);  // on: reads at once
    EXPECT_EQ(bench.WorkingSet.size(), 2u);

    bench.SetEditorText(">x\n123\n>y\n--\n");  // sequences all empty after cleaning
    EXPECT_TRUE(bench.WorkingSet.empty());

    // An emptied editor empties the set: a run must not use what was cleared away.
    bench.SetEditorText(">a\nacgt\n");
    ASSERT_EQ(bench.WorkingSet.size(), 1u);
    // Spaces and a CR-LF alone already count as an emptied editor.
    bench.SetEditorText(" \r\n");
    EXPECT_TRUE(bench.WorkingSet.empty());
}

// Writing '/?' into a header expands it in place into the current design option text followed by
// CR-LF, and the record still reads as one sequence.
TEST(Interpret, DesignAndGlobalOptionTexts) {
    RecordingPlatform platform;
    Workbench bench(platform);
    bench.SetEditorText("> /? \nacgtacgt\n");
    EXPECT_EQ(bench.EditorText(),
              ">  -mnpl=21 -mxpl=23 -mntm10=32 -mxtm10=48 -mntm=55 -mxtm=65 -mncg=45 -mxcg=60 "
              "-ct=yes -op=no -c5=nnn! -c3=wss ssa swa sws! \r\n \nacgtacgt\n");
    EXPECT_EQ(bench.WorkingSet.size(), 1u);

    // Text between a leading '//' and a later '\\' becomes globalOptionText with its surrounding
    // spaces kept. With the markers in the other order, no option text is taken.
    bench.SetEditorText("// -any -ssr \\\\\n>a\nacgt\n");
    EXPECT_EQ(bench.globalOptionText, " -any -ssr ");
    bench.SetEditorText("\\\\ x //\n>a\nacgt\n");
    EXPECT_EQ(bench.globalOptionText, "");
}

// The statusBeacon caption follows the box contents. One unheaded sequence shows its length padded
// with 39 spaces. A FASTA list shows the record count and the total length, 4+6=10nt. An empty box
// shows the prompt but keeps the previous PrimerListSet.
TEST(PrimerList, CaptionByCount) {
    RecordingPlatform platform;
    Workbench bench(platform);
    SetPrimerList(bench, "acgtacgtac");
    EXPECT_EQ(bench.statusBeacon, "Primer: 10nt" + std::string(39, ' '));
    SetPrimerList(bench, ">p1\nacgt\n>p2\nggccaa\n");
    EXPECT_EQ(bench.statusBeacon, "Pre-designed primer list: 2 - 10nt");
    EXPECT_EQ(bench.PrimerListSet.size(), 2u);
    SetPrimerList(bench, "");
    EXPECT_EQ(bench.statusBeacon, "Pre-designed primer list (Ctrl-V)(Optional):");
    EXPECT_EQ(bench.PrimerListSet.size(), 2u);  // an empty box leaves the set
}

// Selecting a kind rereads the editor text under that kind, so the protein record arrives in lower
// case, and it swaps the legend between amino-acid and degenerate-base keys.
TEST(SelectKind, LegendAndRereading) {
    RecordingPlatform platform;
    Workbench bench(platform);
    bench.SetEditorText(">p\nMKVL\n");
    SelectKind(bench, seqio::SequenceKind::Protein);
    EXPECT_EQ(bench.legend.substr(0, 15), "A=Ala, C=Cys, D");
    ASSERT_EQ(bench.WorkingSet.size(), 1u);
    EXPECT_EQ(bench.WorkingSet[0].protein, "mkvl");
    SelectKind(bench, seqio::SequenceKind::Dna);
    EXPECT_EQ(bench.legend.substr(0, 8), "M=(A/C) ");
}

TEST(FileCommands, MemoryChromosomeAndFolder) {
    TempFolder folder("filecommands");
    WriteBytes(folder / "three.fa", ">One\nACGT\n\nTT\n>two\nGG\n>three\n  cc  \n");
    RecordingPlatform platform;
    Workbench bench(platform);
    bench.files.UseFolder(folder.Path());

    // LoadToMemory reads into the set without filling the editor. Headers are lowered and end in a
    // space and CR-LF. Blank lines and inner spaces vanish, so ACGT, the empty line and TT join to
    // acgttt, and the total is 6+2+2=10bp.
    LoadToMemory(bench, folder / "three.fa");
    ASSERT_EQ(bench.WorkingSet.size(), 3u);
    EXPECT_EQ(bench.WorkingSet[0].header, ">one \r\n");
    EXPECT_EQ(bench.WorkingSet[0].sequence, "acgttt");
    EXPECT_EQ(bench.statusBar1[0], "3 : 10bp");
    EXPECT_TRUE(bench.EditorText().empty());
    bench.SetEditorText("");  // editing in memory mode does not erase the set
    EXPECT_EQ(bench.WorkingSet.size(), 3u);

    // Read as protein, the records carry their protein texts: Join writes them.
    WriteBytes(folder / "pep.fa", ">p1\nMKV* 12\n>p2\nLL\n");
    SelectKind(bench, seqio::SequenceKind::Protein);
    // Read as protein, '*' is kept while the space and the digits are dropped. Join then writes
    // every protein as one bare-headed record with CR-LF endings.
    LoadToMemory(bench, folder / "pep.fa");
    ASSERT_EQ(bench.WorkingSet.size(), 2u);
    EXPECT_EQ(bench.WorkingSet[0].protein, "mkv*");
    FindCommand("mnuJoin")->routine(bench);
    EXPECT_EQ(ReadBytes(bench.files.reportFile), ">\r\nmkv*ll\r\n");
    SelectKind(bench, seqio::SequenceKind::Dna);

    // OpenSingleChromosome joins all records, in file order, into one sequence: acgttt, gg, cc.
    OpenSingleChromosome(bench, folder / "three.fa");
    ASSERT_EQ(bench.WorkingSet.size(), 1u);
    EXPECT_EQ(bench.WorkingSet[0].sequence, "acgtttggcc");
    EXPECT_EQ(bench.statusBar1[0], "1 : 10bp");

    std::filesystem::create_directories(folder / "in" / "sub");
    WriteBytes(folder / "in" / "b.txt", "ccgg");
    WriteBytes(folder / "in" / "a.fa", ">x\nAC\n");
    // LoadAllFilesFromFolder writes result.txt into the folder given to UseFolder. It lists a.fa
    // before b.txt, each under a '>name' line with a blank line after, and it skips the subfolder.
    // It then leaves memory mode off and reads that text back as the set.
    LoadAllFilesFromFolder(bench, folder / "in");
    EXPECT_EQ(ReadBytes(folder / "result.txt"), ">a.fa\r\n>x\r\nAC\r\n\r\n>b.txt\r\nccgg\r\n\r\n");
    EXPECT_FALSE(bench.memoryMode);
    ASSERT_EQ(bench.WorkingSet.size(), 2u);  // ">a.fa" has no sequence of its own
    EXPECT_EQ(bench.WorkingSet[1].sequence, "ccgg");

    // A file that does not exist raises core::FileError.
    EXPECT_THROW(LoadToMemory(bench, folder / "missing.fa"), core::FileError);
}

}  // namespace
}  // namespace amplora::app

namespace amplora::app {
namespace {

// OpenFile leaves memory mode, puts the path in the second status panel and reads the LOCUS/ORIGIN
// text as one record. NewDocument then resets the kind to DNA and the PCR mode to nPCR, and it
// empties both the set and the editor.
TEST(FileCommands, OpenAndNewDocument) {
    amplora::testing::TempFolder folder("open");
    amplora::testing::WriteBytes(folder / "in.gb", "LOCUS x\nACCESSION   AB1\nORIGIN\n  1 acgt\n//\n");
    RecordingPlatform platform;
    Workbench bench(platform);
    bench.memoryMode = true;
    OpenFile(bench, folder / "in.gb");
    EXPECT_FALSE(bench.memoryMode);
    EXPECT_EQ(bench.statusBar2[1], (folder / "in.gb").string());
    ASSERT_EQ(bench.WorkingSet.size(), 1u);
    EXPECT_EQ(bench.statusBar1[0], "1");  // a block layout shows the count only
    EXPECT_EQ(bench.statusBar1[2], "Open BLAST Accession Sequence");

    bench.main.ListDNA = 1;
    bench.main.pcrMode = PcrMode::iPCR;
    NewDocument(bench);
    EXPECT_TRUE(bench.WorkingSet.empty());
    EXPECT_EQ(bench.main.ListDNA, 0);
    EXPECT_EQ(bench.main.pcrMode, PcrMode::nPCR);
    EXPECT_TRUE(bench.EditorText().empty());
    EXPECT_EQ(bench.statusBar1[1], "F12 for activation or deactivation interpretation loading sequence");
}

}  // namespace
}  // namespace amplora::app
