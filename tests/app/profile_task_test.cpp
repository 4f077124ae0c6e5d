/*
 * Checks the profile tasks (CG plot, purine-pyrimidine ratio and complexity) as run through the
 * dispatcher, each writing a tab-separated report that is read back line by line. Each test gets a
 * folder named after the process id, created in SetUp and removed in TearDown. RunLines sets the
 * task name, runs it and returns the report lines. The cases cover how the window box is clamped
 * or filled, the values written per window, the protein kind, an empty working set and an unknown
 * task name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/task_registry.hpp"
#include "app/workbench.hpp"

namespace amplora::app {
namespace {

namespace fs = std::filesystem;

class ProfileTask : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps separate test processes out of each other's folders.
        folder = fs::temp_directory_path() / ("amplora_profile_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        bench.files.UseFolder(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::vector<std::string> RunLines(const std::string& task) {
        bench.currentTask = task;
        app::Run(bench);
        // Binary mode and getline split on '\n' only, so each line keeps its '\r', which the
        // expected lines include.
        std::ifstream in(bench.files.reportFile, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    RecordingPlatform platform;
    Workbench bench{platform};
    fs::path folder;
};

TEST_F(ProfileTask, WindowIsClampedAndAnEmptyBoxFilled) {
    // One 60-letter record. A window of 10 gives 60-10+1 = 51 windows. "5" also gives 51, so
    // widths below 10 are raised to 10 while the box keeps "5". "20000" gives one window. "w=30"
    // gives 60-30+1 = 31, so only its digits count. A blank or empty box runs as 10 and is filled
    // with "10".
    bench.SetEditorText(">a\n" + std::string(30, 'g') + std::string(30, 'a') + "\n");
    struct Case {
        std::string box;
        std::size_t windows;
        std::string boxAfter;
    };
    const Case cases[] = {
        {"5", 51, "5"}, {"  ", 51, "10"}, {"", 51, "10"}, {"20000", 1, "20000"}, {"w=30", 31, "w=30"}};
    for (const auto& c : cases) {
        bench.main.ListPrimerRefer = c.box;
        const auto lines = RunLines("CGplot");
        // One heading line, one line per window and one empty line closing the record.
        EXPECT_EQ(lines.size(), 1 + c.windows + 1) << c.box;
        EXPECT_EQ(bench.main.ListPrimerRefer, c.boxAfter);
    }
    // Each run opens its report once.
    EXPECT_EQ(platform.opened.size(), std::size(cases));
    EXPECT_EQ(platform.opened.back(), bench.files.reportFile);
}

TEST_F(ProfileTask, HeadingsAndValues) {
    bench.SetEditorText(">a\nacgtacgtac\n>b\naaaaaaaaaa\n");
    bench.main.ListPrimerRefer = "10";
    EXPECT_EQ(RunLines("CGplot"),
              (std::vector<std::string>{"Index\tCG (x 100%)\r", "1\t50\r", "\r", "1\t0\r", "\r"}));
    EXPECT_EQ(RunLines("Purine-pyrimidine"),
              (std::vector<std::string>{"Index\tR/Y (x 100%)\r", "1\t100\r", "\r", "1\t0\r", "\r"}));
    const auto complexity = RunLines("Complexity");
    ASSERT_EQ(complexity.size(), 5u);
    EXPECT_EQ(complexity[0], "Index\tComplexity (x 100%)\r");
    EXPECT_EQ(complexity[3], "1\t61.22449\r");  // ten a: 30 words (overlapping copies count) of 49
}

TEST_F(ProfileTask, ProteinKindProfilesTheProteinText) {
    // A ListDNA of 1 selects the protein kind.
    bench.main.ListDNA = 1;
    bench.SetEditorText(">p\nMKVLAAGGCC\n");
    bench.main.ListPrimerRefer = "10";
    const auto lines = RunLines("CGplot");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "1\t56.6667\r");  // ggcc, and m k v weighed as nucleotide codes
}

TEST_F(ProfileTask, EmptyWorkingSetWritesTheHeadingOnly) {
    // With no records, only the heading is written, but the report file still exists.
    EXPECT_EQ(RunLines("Complexity"), (std::vector<std::string>{"Index\tComplexity (x 100%)\r"}));
}

TEST(Dispatcher, UnknownTaskDoesNothing) {
    RecordingPlatform platform;
    Workbench bench(platform);
    // "Test" is not a task name, so nothing is written or opened.
    bench.currentTask = "Test";
    app::Run(bench);
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_TRUE(bench.WrittenReports().empty());
}

}  // namespace
}  // namespace amplora::app
