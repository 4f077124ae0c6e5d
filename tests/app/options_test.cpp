/*
 * Tests how option-window text becomes design parameters and reaction conditions, and how options
 * are saved to and loaded from the options file. Field text is set through FindField bindings and
 * takes effect only when ApplyWindowValues runs. That call checks each value, writes corrections
 * back to its box, and rebuilds designOptionText, the option line used for designs.
 * LoadOptionsFile fills the boxes and sets some conditions at once, and SaveOptionsFile writes a
 * sectioned file of CRLF lines. A reference dataset loaded from a FASTA file is kept joined or
 * record by record, depending on the synchronizing mode.
 */
#include <gtest/gtest.h>

#include "app/options.hpp"
#include "app/workbench.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

using amplora::testing::ReadBytes;
using amplora::testing::TempFolder;
using amplora::testing::WriteBytes;

// Default option line. Each end-pattern list closes with "!" and the line ends in CRLF.
constexpr const char* kDefaultOptionText =
    " -mnpl=21 -mxpl=23 -mntm10=32 -mxtm10=48 -mntm=55 -mxtm=65 -mncg=45 -mxcg=60 -ct=yes -op=no -c5=nnn! "
    "-c3=wss ssa swa sws! \r\n";

TEST(DesignParameters, DefaultsAndOptionText) {
    RecordingPlatform platform;
    Workbench bench(platform);
    EXPECT_EQ(bench.designOptionText, kDefaultOptionText);
    EXPECT_EQ(bench.parameters.minLength, 21);
    EXPECT_EQ(bench.parameters.dimer3End, 6);
    // Primer text maps 200 to 2e-6 and 2000 to 2e-5, as in the cases below.
    EXPECT_DOUBLE_EQ(bench.conditions.primerConcentration, 2e-6);
    EXPECT_DOUBLE_EQ(bench.conditions.kclConcentration, 0.05);
    EXPECT_DOUBLE_EQ(bench.conditions.mgcl2Concentration, 0.0015);
}

TEST(DesignParameters, ValidationWritesCorrectionsBack) {
    struct Case {
        std::string field, typed;
        std::string boxAfter;  // empty: the record value is checked instead
        std::function<double(const Workbench&)> value;
        double expected;
    };
    const auto minLength = [](const Workbench& b) { return b.parameters.minLength; };
    const auto maxLength = [](const Workbench& b) { return b.parameters.maxLength; };
    // Lengths: a min of 11 becomes 20, and 12 is kept. "min 25 nt" reads as 25 with its box kept.
    // A max below the min becomes 21, and a max above 100 becomes 100. The 31-digit text reads as
    // 0 and resets the box to 21. Dimer sizes keep their box text, but 11 is used as 7, 4 as 5 and
    // 16 as 15. Similarity 49 is used as 80 and 120 as 100.
    const Case cases[] = {
        {"MinLenText", "11", "20", minLength, 20},
        {"MinLenText", "12", "12", minLength, 12},
        {"MinLenText", "min 25 nt", "min 25 nt", minLength, 25},
        {"MaxLenText", "19", "21", maxLength, 21},
        // No design makes primers longer than 100 letters.
        {"MaxLenText", "100", "100", maxLength, 100},
        {"MaxLenText", "101", "100", maxLength, 100},
        {"MaxLenText", "2147483647", "100", maxLength, 100},
        {"MaxLenText", "1000000000000000000000000000000", "21", maxLength, 21},  // unreadable: 0
        {"MinLenText", "999", "100", minLength, 100},
        {"DimerSize3End", "11", "11", [](const Workbench& b) { return b.parameters.dimer3End; }, 7},
        {"DimerSize3End", "4", "4", [](const Workbench& b) { return b.parameters.dimer3End; }, 5},
        {"DimerSizeCentral", "16", "16", [](const Workbench& b) { return b.parameters.dimerInternal; }, 15},
        {"DimerSimilarity", "49", "49", [](const Workbench& b) { return b.parameters.dimerSimilarity; }, 80},
        {"DimerSimilarity", "120", "120", [](const Workbench& b) { return b.parameters.dimerSimilarity; },
         100},
        {"TextSimProc", "30", "80", [](const Workbench& b) { return b.parameters.percentSimilarity; }, 80},
        {"TextSimProc", "-150", "100", [](const Workbench& b) { return b.parameters.percentSimilarity; },
         100},
        {"MaxTm10Text", "51", "45", [](const Workbench& b) { return b.parameters.maxTm10; }, 45},
        {"MinTm10Text", "9", "35", [](const Workbench& b) { return b.parameters.minTm10; }, 35},
        {"MaxCGText", "9", "65", [](const Workbench& b) { return b.parameters.maxCg; }, 65},
        {"MinCGText", "", "40", [](const Workbench& b) { return b.parameters.minCg; }, 40},
        {"MaxTmText", "39.5", "65", [](const Workbench& b) { return b.parameters.maxTm; }, 65},
        {"MinTmText", "47,5", "47,5", [](const Workbench& b) { return b.parameters.minTm; }, 47.5},
        {"MinTmText", "x", "50", [](const Workbench& b) { return b.parameters.minTm; }, 50},
        {"PrimerText", "2000", "2000", [](const Workbench& b) { return b.conditions.primerConcentration; },
         2e-5},
        {"PrimerText", "2001", "200", [](const Workbench& b) { return b.conditions.primerConcentration; },
         2e-6},
        {"MgCl2Text", "0", "0.0015", [](const Workbench& b) { return b.conditions.mgcl2Concentration; },
         0.0015},
        {"MgCl2Text", "-0.002", "0.002", [](const Workbench& b) { return b.conditions.mgcl2Concentration; },
         0.002},
        {"KClText", "1.5", "1.5", [](const Workbench& b) { return b.conditions.kclConcentration; }, 0.05},
        {"Primer3end", "ws", "nnn", [](const Workbench& b) { return b.parameters.pattern3.size(); }, 3},
        {"Primer5end", "WSS ssa!", "wss ssa", [](const Workbench& b) { return b.parameters.pattern5.size(); },
         7},
    };
    // Other cases: a similarity of 30 becomes 80 and -150 becomes 100. Tm10 and CG limits out of
    // range fall back (51 to 45, 9 to 35, 9 to 65, empty to 40). "47,5" reads the comma as a
    // decimal point. "x" gives 50. The primer text 2001 becomes 200, MgCl2 0 becomes 0.0015, and
    // -0.002 loses its sign. KCl 1.5 keeps its box but 0.05 is used. The 3' pattern "ws" is
    // replaced by "nnn". "WSS ssa!" is lower-cased without "!" and its 7 characters count the
    // space.
    for (const auto& c : cases) {
        // A new workbench for each case, so corrections never carry over.
        RecordingPlatform platform;
        Workbench bench(platform);
        // Every case field must exist, since the result of FindField is used directly.
        ASSERT_TRUE(bench.FindField(c.field)->set(bench, c.typed)) << c.field;
        ApplyWindowValues(bench);
        EXPECT_EQ(bench.FindField(c.field)->get(bench), c.boxAfter) << c.field << "=" << c.typed;
        EXPECT_NEAR(c.value(bench), c.expected, 1e-9) << c.field << "=" << c.typed;
    }
}

TEST(DesignParameters, AmmoniumSulphateAddsToKcl) {
    RecordingPlatform platform;
    Workbench bench(platform);
    bench.options.NH4Text = "0.01";
    ApplyWindowValues(bench);
    // KCl in use is 0.05 + 2 × 0.01 = 0.07. The KCl and NH4 boxes keep their own text.
    EXPECT_NEAR(bench.conditions.kclConcentration, 0.07, 1e-12);
    EXPECT_EQ(bench.options.KClText, "0.05");
    EXPECT_EQ(bench.options.NH4Text, "0.01");

    TempFolder folder("options_nh4");
    SaveOptionsFile(bench, folder / "amplo.ini");
    // The file stores the combined 0.07. After loading, the NH4 box is "0", so the salt is not
    // added twice.
    EXPECT_NE(ReadBytes(folder / "amplo.ini").find("KClConcentration(M) = 0.07\r\n"), std::string::npos);
    Workbench other(platform);
    LoadOptionsFile(other, folder / "amplo.ini");
    EXPECT_NEAR(other.conditions.kclConcentration, 0.07, 1e-12);
    EXPECT_EQ(other.options.NH4Text, "0");
}

TEST(OptionsFile, SavedBytesAndRoundTrip) {
    TempFolder folder("options_roundtrip");
    RecordingPlatform platform;
    Workbench bench(platform);
    bench.files.UseFolder(folder.Path());
    bench.options.MinLenText = "18";
    bench.options.MaxLenText = "25";
    bench.options.MinTmText = "52";
    bench.options.MaxCGText = "70";
    bench.options.Primer3end = "SSA ww";
    bench.options.Sitedupl = false;
    bench.conditions.nearestNeighbourModel = 4;
    SaveOptionsFile(bench, folder / "amplo.ini");
    // Sitedupl false is saved as CopyTest = 0. The primer concentration is written as 200 in nM.
    // The 3' pattern "SSA ww" is lower-cased and closed with " !".
    const std::string expected =
        "[General Primers Parameters]\r\nOutputFileName = " + (folder / "result.txt").string() +
        "\r\nSynchronizingParameters = 0\r\nKClConcentration(M) = 0.05\r\n"
        "MgCl2Concentration(M) = 0.0015\r\nPrimerConcentration(nM) = 200\r\n"
        "NearestNeighbourModel = 4\r\nCopyTest = 0\r\nMinPrimerlen = 18\r\nMaxPrimerlen = 25\r\n"
        "MinTm = 52\r\nMaxTm = 65\r\nMinTm10 = 32\r\nMaxTm10 = 48\r\nMinCG = 45\r\nMaxCG = 70\r\n"
        "DimerAlingmentKmer = 6\r\nDimerAlingmentInside = 10\r\nOverlapping = 0\r\n"
        "3'EndComposition = ssa ww !\r\n5'EndComposition = nnn !\r\n";
    EXPECT_EQ(ReadBytes(folder / "amplo.ini"), expected);

    Workbench loaded(platform);
    LoadOptionsFile(loaded, folder / "amplo.ini");
    EXPECT_EQ(loaded.conditions.nearestNeighbourModel, 4);  // at once
    EXPECT_EQ(loaded.parameters.copyTest, 0);
    EXPECT_EQ(loaded.parameters.minLength, 21);  // boxes take effect at the next apply
    ApplyWindowValues(loaded);
    // Once applied, the loaded boxes rebuild the same option line, with -ct=no from CopyTest 0.
    EXPECT_EQ(
        loaded.designOptionText,
        " -mnpl=18 -mxpl=25 -mntm10=32 -mxtm10=48 -mntm=52 -mxtm=65 -mncg=45 -mxcg=70 -ct=no -op=no -c5=nnn! "
        "-c3=ssa ww! \r\n");
    // The report path is read back from OutputFileName.
    EXPECT_EQ(loaded.files.reportFile, folder / "result.txt");
}

TEST(OptionsFile, ShortOrGarbledFilesFallBack) {
    TempFolder folder("options_fallback");
    RecordingPlatform platform;
    {
        // Short and without the section line: ignored as a whole.
        Workbench bench(platform);
        WriteBytes(folder / "short.ini", "NearestNeighbourModel = 3\r\nCopyTest = 0\r\n");
        LoadOptionsFile(bench, folder / "short.ini");
        // Model and copy test keep their defaults of 0 and 1.
        EXPECT_EQ(bench.conditions.nearestNeighbourModel, 0);
        EXPECT_EQ(bench.parameters.copyTest, 1);
        // A missing file changes nothing.
        LoadOptionsFile(bench, folder / "missing.ini");
        EXPECT_EQ(bench.designOptionText, kDefaultOptionText);
    }
    {
        // Long enough, with out-of-range and cut values, keys in another case.
        Workbench bench(platform);
        std::string text =
            "mgcl2concentration(m) = 7.5\r\nPrimerConcentration(nM) = 1500\r\n"
            "NEARESTNEIGHBOURMODEL = 9\r\nMinCG = 100\r\nMaxTm = 1234567\r\n"
            "3'EndComposition = gg1c\r\n";
        // The padding line only adds length; it matches no key.
        text += std::string(600, '#') + "\r\n";
        WriteBytes(folder / "odd.ini", text);
        LoadOptionsFile(bench, folder / "odd.ini");
        // Out-of-range values fall back to defaults: MgCl2 7.5 gives 0.0015 in both value and box,
        // 1500 nM gives 2e-6, and model 9 gives 0.
        EXPECT_DOUBLE_EQ(bench.conditions.mgcl2Concentration, 0.0015);
        EXPECT_EQ(bench.options.MgCl2Text, "0.0015");
        EXPECT_DOUBLE_EQ(bench.conditions.primerConcentration, 2e-6);
        EXPECT_EQ(bench.conditions.nearestNeighbourModel, 0);
        EXPECT_EQ(bench.options.MinCGText, "10");                // two characters are read
        EXPECT_EQ(bench.options.MaxTmText, "123");               // three characters are read
        EXPECT_EQ(bench.options.Primer3end, "wss ssa swa sws");  // no "!": ignored
        EXPECT_TRUE(bench.options.Overlapping);                  // checked unless the file says 0
    }
    {
        // The longest lengths the file can hold are held at the longest primer when applied.
        Workbench bench(platform);
        WriteBytes(folder / "long.ini",
                   "[General Primers Parameters]\r\nMinPrimerlen = 999\r\n"
                   "MaxPrimerlen = 999\r\n3'EndComposition = " +
                       std::string(40, 'n') + "w !\r\n");
        LoadOptionsFile(bench, folder / "long.ini");
        // Loading puts the file text into the box unchecked. Only the apply holds both lengths at
        // 100 and writes that back.
        EXPECT_EQ(bench.options.MaxLenText, "999");
        ApplyWindowValues(bench);
        EXPECT_EQ(bench.parameters.minLength, 100);
        EXPECT_EQ(bench.parameters.maxLength, 100);
        EXPECT_EQ(bench.options.MinLenText, "100");
        EXPECT_EQ(bench.options.MaxLenText, "100");
        EXPECT_NE(bench.designOptionText.find(" -mnpl=100 -mxpl=100 "), std::string::npos);
        EXPECT_EQ(bench.parameters.pattern3, std::string(40, 'n') + "w");  // kept, matched letter by letter
    }
}

TEST(ReferenceDataset, LoadsJoinedOrByName) {
    TempFolder folder("dataset");
    // Two records with six letters in all.
    WriteBytes(folder / "ref.fa", ">a\nACGT\n>b\nGG\n");
    RecordingPlatform platform;
    Workbench bench(platform);
    LoadDataset(bench, folder / "ref.fa");
    // The label shows the record count, the total length and the file name. Without synchronizing,
    // the records are joined into one lower-case text.
    EXPECT_EQ(bench.options.FileNameLoad, "(2:6bp): ref.fa");
    EXPECT_EQ(bench.parameters.datasetText, "acgtgg");
    EXPECT_EQ(bench.ReferenceDataset.size(), 1u);

    // Synchronizing by record gives mode 1, keeps one entry per record, and puts record headers
    // into the dataset text.
    ClickSynchronizing(bench, false, true);
    EXPECT_EQ(bench.parameters.synchronizingMode, 1);
    EXPECT_EQ(bench.ReferenceDataset.size(), 2u);
    EXPECT_NE(bench.parameters.datasetText.find(">b \r\n"), std::string::npos);

    // An empty path clears both the dataset and its label.
    LoadDataset(bench, "");
    EXPECT_TRUE(bench.ReferenceDataset.empty());
    EXPECT_TRUE(bench.options.FileNameLoad.empty());
}

}  // namespace
}  // namespace amplora::app
