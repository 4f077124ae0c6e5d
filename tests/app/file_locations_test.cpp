/*
 * Tests the file locations the workbench writes to. They cover the CanCreateFile probe, picking a
 * working folder from an ordered candidate list and deriving every output path from it, and typing
 * into the path boxes before Ok or Cancel. They also check that CandidateFolders returns existing
 * folders.
 */
#include <gtest/gtest.h>

#include "app/file_locations.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

using amplora::testing::ReadBytes;
using amplora::testing::TempFolder;
using amplora::testing::WriteBytes;

// The probe must not touch an existing file: its content and modification time stay the same. It
// must not leave a new file behind either. A missing folder, a folder path or an empty path all
// fail.
TEST(CanCreateFile, NeverChangesOrLeavesFiles) {
    TempFolder folder("canCreate");
    WriteBytes(folder / "amplo.ini", "saved parameters");
    const auto before = std::filesystem::last_write_time(folder / "amplo.ini");
    EXPECT_TRUE(CanCreateFile(folder / "amplo.ini"));
    EXPECT_EQ(ReadBytes(folder / "amplo.ini"), "saved parameters");
    EXPECT_EQ(std::filesystem::last_write_time(folder / "amplo.ini"), before);

    EXPECT_TRUE(CanCreateFile(folder / "new.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "new.txt"));
    EXPECT_FALSE(CanCreateFile(folder / "no-such-folder" / "result.txt"));
    EXPECT_FALSE(CanCreateFile(folder.Path()));
    EXPECT_FALSE(CanCreateFile(""));
}

TEST(FileLocations, FirstUsableCandidateGivesEveryPath) {
    TempFolder folder("locations");
    std::filesystem::create_directories(folder / "second");
    WriteBytes(folder / "plainfile", "x");  // a file where a folder is expected
    FileLocations files;
    // Candidates are tried in order. The missing folder and the plain file are skipped, and
    // "second" wins even though folder.Path() later in the list would also work.
    files.ChooseWorkingFolder({folder / "missing", folder / "plainfile", folder / "second", folder.Path()});
    const auto second = folder / "second";
    EXPECT_EQ(files.workingFolder, second);
    EXPECT_EQ(files.reportFile, second / "result.txt");
    EXPECT_EQ(files.secondReportFile, second / "result2.txt");
    EXPECT_EQ(files.xmlReportFile, second / "result.xml");
    EXPECT_EQ(files.pictureFile, second / "result.bmp");
    EXPECT_EQ(files.helpFile, second / "help.txt");
    EXPECT_EQ(files.optionsFile, second / "amplo.ini");
    EXPECT_EQ(files.FileText, (second / "result.txt").string());
    EXPECT_EQ(files.IniFile, (second / "amplo.ini").string());
    // Choosing a folder only derives the paths and creates no files.
    EXPECT_FALSE(std::filesystem::exists(second / "result.txt"));
}

TEST(FileLocations, BoxesOkAndCancel) {
    TempFolder folder("boxes");
    FileLocations files;
    files.ChooseWorkingFolder({folder.Path()});

    // A box in a folder that does not exist is ignored on Ok and shows the working path again.
    files.TypeXmlOutput((folder / "nowhere" / "x.xml").string());
    EXPECT_EQ(files.xmlReportFile, folder / "nowhere" / "x.xml");  // typing sets it at once
    files.TypeFileText("  " + (folder / "mine.txt").string() + "  ");
    // On Ok, the xml box points into a missing folder, so it goes back to the working folder's
    // default. The report name has its spaces trimmed, and the second report gets a 2 before the
    // extension: mine.txt becomes mine2.txt.
    files.Ok({folder.Path()});
    EXPECT_EQ(files.xmlReportFile, folder / "result.xml");
    EXPECT_EQ(files.XMLoutput, (folder / "result.xml").string());
    EXPECT_EQ(files.reportFile, folder / "mine.txt");
    EXPECT_EQ(files.secondReportFile, folder / "mine2.txt");
    EXPECT_NE(files.secondReportFile, files.reportFile);

    files.TypeFileText((folder / "other.txt").string());
    files.TypeRepeatText("/some/repeats.fa");
    // Cancel drops the boxes typed since the last Ok, and the repeat database typed since then is
    // cleared.
    files.Cancel();
    EXPECT_EQ(files.reportFile, folder / "mine.txt");
    EXPECT_EQ(files.FileText, (folder / "mine.txt").string());
    EXPECT_TRUE(files.repeatDatabase.empty());
    EXPECT_TRUE(files.RepeatText.empty());
}

TEST(FileLocations, NoUsableCandidateKeepsThePaths) {
    TempFolder folder("nocandidate");
    FileLocations files;
    files.UseFolder(folder.Path());
    // UseFolder has already set the paths, and with no usable candidate they stay as they were.
    files.ChooseWorkingFolder({folder / "missing"});
    EXPECT_EQ(files.reportFile, folder / "result.txt");
}

TEST(CandidateFolders, ExistingFoldersInOrder) {
    const auto candidates = CandidateFolders();
    ASSERT_FALSE(candidates.empty());
    // The list ends with /tmp, and every entry is an existing directory.
    EXPECT_EQ(candidates.back(), "/tmp");
    for (const auto& c : candidates) EXPECT_TRUE(std::filesystem::is_directory(c)) << c;
}

}  // namespace
}  // namespace amplora::app
