// The amplora command as users and scripts meet it: golden reports, printed paths, exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Exit status and the complete captured standard output and standard error of one run.
struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

// Single-quotes an argument for the shell. Each embedded quote becomes the four characters '\''
// (close, escaped quote, reopen), so a'b turns into 'a'\''b'.
std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Reads the whole file as bytes. A file that cannot be opened yields nothing into the stream, so
// it reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs amplora from the project folder.
Result Amplora(const std::vector<std::string>& args, const std::string& stdinText = "") {
    // The scratch folder name depends only on the process id, so every call in this process reuses
    // and then removes the same folder. Calls must therefore not run at the same time.
    const fs::path tmp = fs::temp_directory_path() / ("amplora_cli_" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    // Standard input always comes from a file, empty by default, so the binary never waits on the
    // terminal.
    std::ofstream(tmp / "stdin", std::ios::binary) << stdinText;
    // Changing into the project folder first lets relative paths such as
    // examples/simple_example.fa resolve.
    std::string command = "cd " + Quote(AMPLORA_SOURCE_DIR) + " && " + Quote(AMPLORA_BINARY);
    for (const auto& a : args) command += " " + Quote(a);
    command += " <" + Quote((tmp / "stdin").string()) + " >" + Quote((tmp / "out").string()) + " 2>" +
               Quote((tmp / "err").string());
    // std::system returns a wait status. A run that ends without a normal exit, for example by a
    // signal, is recorded as -1.
    const int status = std::system(command.c_str());
    Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(tmp / "out"), ReadFile(tmp / "err")};
    fs::remove_all(tmp);
    return r;
}

// Removes any leftover folder but does not create it, so the run under test has to make it, or the
// test creates it itself.
fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("amplora_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

// Every folder of tests/golden holds `args` (one argument per line, paths from the project
// folder) and `expected/`, the exact report files the run must write into its --out folder.
TEST(Golden, ReportsAreByteExact) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(AMPLORA_TEST_DATA) / "golden")) {
        std::vector<std::string> args;
        std::ifstream argFile(entry.path() / "args");
        // Blank lines are skipped, so a trailing newline in args adds no empty argument.
        for (std::string line; std::getline(argFile, line);)
            if (!line.empty()) args.push_back(line);
        const fs::path out = FreshFolder("golden");
        // --out is appended last, so each golden case writes into its own fresh folder.
        args.insert(args.end(), {"--out", out.string()});
        const Result r = Amplora(args);
        EXPECT_EQ(r.exitCode, 0) << entry.path() << r.err;
        std::vector<std::string> expectedPaths;
        for (const auto& expected : fs::directory_iterator(entry.path() / "expected")) {
            const fs::path written = out / expected.path().filename();
            // Comparing with == keeps a large report out of the failure message. A report that was
            // never written reads as empty and fails the check.
            EXPECT_TRUE(ReadFile(written) == ReadFile(expected.path())) << "differs: " << written;
            expectedPaths.push_back(written.string());
        }
        // Every report written is printed once (in the order the task wrote them).
        std::vector<std::string> printed;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) printed.push_back(line);
        // Sorting both lists compares them regardless of order, so a path that is printed twice,
        // or not at all, still fails.
        std::sort(printed.begin(), printed.end());
        std::sort(expectedPaths.begin(), expectedPaths.end());
        EXPECT_EQ(printed, expectedPaths) << entry.path();
        fs::remove_all(out);
        ++checked;
    }
    // Requires at least three golden cases, so a missing or empty golden folder cannot pass
    // without checking anything.
    EXPECT_GE(checked, 3);
}

// Usage errors exit with 2 and input or output failures with 1. Each failure must write exactly
// one stderr line naming the culprit and leave stdout empty. The no-argument case has an empty
// errorPart, which find always matches, so only its code, its single line and its empty stdout are
// checked.
TEST(Cli, ExitCodesAndMessages) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string errorPart;
    };
    const Case cases[] = {
        {{"run", "NoSuchTask", "examples/simple_example.fa"}, 2, "unknown task 'NoSuchTask'"},
        {{"run", "CGplot", "examples/simple_example.fa", "--set", "Nope=1"}, 2, "unknown field 'Nope'"},
        {{"run", "CGplot", "examples/simple_example.fa", "--set", "XMLpage=yes"}, 2, "XMLpage"},
        {{"run", "CGplot", "examples/simple_example.fa", "--set", "novalue"}, 2, "NAME=VALUE"},
        {{"run", "CGplot", "examples/simple_example.fa", "--bogus"}, 2, "--bogus"},
        {{"run", "CGplot", "/no/such/input.fa"}, 1, "/no/such/input.fa"},
        {{"run", "CGplot", "examples"}, 1, "folder"},
        {{"run", "CGplot", "examples/simple_example.fa", "--out", "/proc/no/such"}, 1, "/proc/no/such"},
        {{"records", "/no/such/input.fa"}, 1, "/no/such/input.fa"},
        {{"fields", "NoSuchTask"}, 2, "unknown task"},
        {{}, 2, ""},
    };
    for (const auto& c : cases) {
        const Result r = Amplora(c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args.size() << " " << r.err;
        EXPECT_NE(r.err.find(c.errorPart), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// The first output line gives the layout number and its name. Each record then prints its header
// without '>', a length and the lowered letters, separated by tabs; U reads as t. With --protein
// the space and the digit are dropped from the letters.
TEST(Cli, RecordsListsLayoutAndRecords) {
    const Result r = Amplora({"records", "-"}, ">A b\nACGU\n>\nnn\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "1 Open FASTA Sequences with a \u2019>\u2019 symbol\na b\t4\tacgt\n2\t2\tnn\n");
    const Result protein = Amplora({"records", "-", "--protein"}, ">p\nMKV 1\n");
    EXPECT_EQ(protein.out, "1 Open FASTA Sequences with a \u2019>\u2019 symbol\np\t4\tmkv\n");
}

// Given a task, fields lists only that task's fields, so XMLpage is absent for CGplot. With no
// task it lists XMLpage with the value 0 and its caption. --version output must begin with
// "amplora ".
TEST(Cli, ListsTasksFieldsAndVersion) {
    const Result tasks = Amplora({"tasks"});
    EXPECT_EQ(tasks.exitCode, 0);
    EXPECT_NE(tasks.out.find("CGplot\tCG% Plot\n"), std::string::npos);
    EXPECT_NE(tasks.out.find("Complexity\t"), std::string::npos);
    const Result fields = Amplora({"fields", "CGplot"});
    EXPECT_NE(fields.out.find("ListPrimerRefer\t"), std::string::npos);
    EXPECT_EQ(fields.out.find("XMLpage"), std::string::npos);
    EXPECT_NE(Amplora({"fields"}).out.find("XMLpage\t0\tReport as XML Page\n"), std::string::npos);
    EXPECT_EQ(Amplora({"--version"}).out.rfind("amplora ", 0), 0u);
    EXPECT_EQ(Amplora({"--help"}).exitCode, 0);
}

// '-' reads standard input as the first input, joined before the example file. The first record is
// all g, so its windows open at 100.
TEST(Cli, JoinsInputsAndReadsStandardInput) {
    const fs::path out = FreshFolder("join");
    const Result r = Amplora({"run", "CGplot", "-", "examples/simple_example.fa", "--out", out.string(),
                              "--set", "ListPrimerRefer=600"},
                             ">first\n" + std::string(700, 'g') + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, (out / "result.txt").string() + "\n");
    const std::string report = ReadFile(out / "result.txt");
    // 101 windows of the first record, 37 of the 636-letter one, one of the 503-letter one.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1 + 101 + 1 + 37 + 1 + 1 + 1);
    EXPECT_TRUE(report.starts_with("Index\tCG (x 100%)\r\n1\t100\r\n2\t100\r\n")) << report.substr(0, 40);
    fs::remove_all(out);
}

}  // namespace

namespace {

// info prints the three status panels, one per line. The numbers agree with each other:
// 293+292+256+298=1139bp, R=293+298=591, Y=292+256=548, Y/R=548/591=0.927 and
// CG%=(256+298)/1139=48.6.
TEST(Cli, InfoShowsTheStatusPanels) {
    const Result r = Amplora({"info", "examples/simple_example.fa"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "2 : 1139bp\nA=293 T=292 C=256 G=298 N=0 R=591 Y=548 Y/R=0.927 CG%=48.6\n"
              "Open FASTA Sequences with a \u2019>\u2019 symbol\n");
}

// options applies each --set to the design option text and prints it: MaxTmText=70 shows as
// -mxtm=70 and Overlapping=1 as -op=yes. The ini written by --save reads back through --options to
// the same text, while a missing ini exits 1 and names the file.
TEST(Cli, OptionsApplyPrintAndSave) {
    const fs::path out = FreshFolder("options");
    fs::create_directories(out);
    const std::string ini = (out / "my.ini").string();
    Result r = Amplora({"options", "--set", "MinLenText=11", "--set", "MaxTmText=70", "--set",
                        "Overlapping=1", "--save", ini});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              " -mnpl=20 -mxpl=23 -mntm10=32 -mxtm10=48 -mntm=55 -mxtm=70 -mncg=45 -mxcg=60 -ct=yes -op=yes "
              "-c5=nnn! -c3=wss ssa swa sws!\n");
    r = Amplora({"options", "--options", ini});
    EXPECT_EQ(r.out,
              " -mnpl=20 -mxpl=23 -mntm10=32 -mxtm10=48 -mntm=55 -mxtm=70 -mncg=45 -mxcg=60 -ct=yes -op=yes "
              "-c5=nnn! -c3=wss ssa swa sws!\n");
    r = Amplora({"options", "--options", (out / "none.ini").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("none.ini"), std::string::npos);
    fs::remove_all(out);
}

// --memory and --chromosome choose the load mode. mnuJoin writes one record of 1 byte for '>', 2
// for its CR-LF, the 1139 letters joined, and 2 for the closing CR-LF.
TEST(Cli, ReportCommandsAndLoadModes) {
    const fs::path out = FreshFolder("commands");
    Result r = Amplora({"run", "mnuName", "--memory", "examples/simple_example.fa", "--out", out.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(out / "result.txt"), "\r\nseq2\r\n");  // raw headers: ">" and ">seq2 "
    r = Amplora({"run", "mnuJoin", "--chromosome", "examples/simple_example.fa", "--out", out.string()});
    EXPECT_EQ(ReadFile(out / "result.txt").size(), 1 + 2 + 1139 + 2u);
    EXPECT_NE(Amplora({"fields", "mnuDNAProtein"}).out.find("ShowLength\t0\tShow Fragment Length\n"),
              std::string::npos);
    EXPECT_NE(Amplora({"tasks"}).out.find("PositionCutter\tPosition Cutter\n"), std::string::npos);
    fs::remove_all(out);
}

}  // namespace

namespace {

// analyze prints six lines: a summary, a blank line, the oligo, the match bars, the complementary
// strand and the annealing range. With Oligos3End=8 only the summary remains, followed by five
// empty lines. Three oligos are a usage error.
TEST(Cli, AnalyzePrintsSixLines) {
    Result r = Amplora({"analyze", "acgtacgt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "8nt  Tm=26.8 Tm10=26.8 CG%=50.0 MW=2410 Quality=16.0\n\n5-acgtacgt->\n  ||||||||\n"
              "<-tgcatgca-5\nTa=46.0...52.0\u00B0C\n");
    r = Amplora({"analyze", "ACGT", "--set", "Oligos3End=8"});
    EXPECT_EQ(r.out, "4nt  CG%=50.0 MW=1174\n\n\n\n\n\n");
    r = Amplora({"analyze", "acgtacgt", "--set", "AT2GC4=1"});
    EXPECT_EQ(r.out.substr(0, 15), "8nt  Tm=24.0 Tm");
    EXPECT_EQ(Amplora({"analyze", "a", "b", "c"}).exitCode, 2);
    // An oligo that starts with a pasted gap is that oligo, never an option.
    const std::string plain = Amplora({"analyze", "acgtacgt", "ggcctt"}).out;
    // Both an oligo after '--' and gaps pasted into the oligos give the same output as the plain
    // letters.
    for (const auto& args : {std::vector<std::string>{"analyze", "--", "-acgtacgt", "ggcctt"},
                             std::vector<std::string>{"analyze", "-acgtacgt", "ggcc-tt"}}) {
        r = Amplora(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, plain);
    }
}

}  // namespace

namespace {

// explain echoes the header and then prints one line per parsed setting, eleven lines in all. The
// left-primer line is checked only as a prefix, and the line after it is not checked.
TEST(Cli, ExplainAndHelpOptions) {
    Result r = Amplora({"explain", "-"},
                       "> -tag400-500/100 -q=75 (20-50000) frame/1/2/\n" + std::string(2000, 'a') + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "> -tag400-500/100 -q=75 (20-50000) frame/1/2/");
    EXPECT_EQ(lines[1], "pcr type: 1");
    EXPECT_EQ(lines[2], "group mode: 0");
    EXPECT_EQ(lines[3], "product size: 30-10000");
    EXPECT_EQ(lines[4], "left regions: 300-400/0");
    EXPECT_EQ(lines[5], "right regions: 500-600/0");
    EXPECT_EQ(
        lines[6].rfind("left: minLength=21 maxLength=23 minTm=55 maxTm=65 minTm10=32 maxTm10=48 minCg=45 "
                       "maxCg=60 quality=75 copyTest=1 overlapping=0 pattern5=nnn pattern3=wss_ssa_swa_sws ",
                       0),
        0u)
        << lines[6];
    EXPECT_EQ(lines[8], "frames: 1 2");
    EXPECT_EQ(lines[9], "tags:");
    EXPECT_EQ(lines[10], "fixed primers: 0");

    // help-options writes help.txt into the --out folder and prints its path.
    const fs::path out = FreshFolder("help");
    r = Amplora({"help-options", "--out", out.string()});
    EXPECT_EQ(r.out, (out / "help.txt").string() + "\n");
    EXPECT_EQ(
        ReadFile(out / "help.txt")
            .rfind("    /?                 (Optional) Load current options of PCR primers design\r\n", 0),
        0u);
    fs::remove_all(out);
}

}  // namespace
