// What a run must never do to a user's files: write a report over an input, write into a folder
// whose files it reads, leave an old report to be taken for the new result, or read a
// compressed file as letters.
#include <gtest/gtest.h>

#include <zlib.h>

#include "support/amplora_command.hpp"
#include "support/test_support.hpp"

namespace amplora::testing {
namespace {

// One CR-LF FASTA record that ends in a long ca repeat, so SSR has loci to report.
const std::string kFasta = ">s1\r\nacgtacgtagctagctagcatcgatcgatcgatcgtacgatcgatcgacacacacacacacacacacgt\r\n";

TEST(ReportSafety, ReportsNeverReplaceAnInput) {
    TempFolder folder("safety_inputs");
    WriteBytes(folder / "result.txt", kFasta);
    std::filesystem::create_directories(folder / "d");
    WriteBytes(folder / "d" / "a.fa", kFasta);
    WriteBytes(folder / "in.fa", kFasta);
    struct Case {
        std::vector<std::string> args;
        std::string culprit;
    };
    const Case cases[] = {
        {{"run", "SSR", "result.txt"}, "is the input"},
        {{"run", "SSR", "in.fa", "--set", "FileText=in.fa"}, "is the input"},
        {{"run", "SSR", "in.fa", "--primers", "result.txt"}, "is the input"},
        {{"run", "SSR", "--folder", "d", "--out", "d"}, "whose files are read"},
        {{"run", "SSR", "in.fa", "--set", "FileText="}, "must name a file"},
        {{"run", "SSR", "in.fa", "--set", "FileText=d"}, "must name a file"},
    };
    for (const Case& c : cases) {
        // Every case runs inside the folder and must be refused with exit 2 before anything is
        // written. After each case both inputs are byte-identical and d still holds no report.
        const CommandResult r = RunAmplora(c.args, "", folder.Path());
        EXPECT_EQ(r.exitCode, 2) << c.args.back();
        EXPECT_NE(r.err.find(c.culprit), std::string::npos) << r.err;
        EXPECT_EQ(ReadBytes(folder / "result.txt"), kFasta);
        EXPECT_EQ(ReadBytes(folder / "in.fa"), kFasta);
        EXPECT_FALSE(std::filesystem::exists(folder / "d" / "result.txt"));
    }
}

TEST(ReportSafety, EmptyInputSaysNothingWasWrittenAndKeepsTheOldReport) {
    TempFolder folder("safety_empty");
    WriteBytes(folder / "result.txt", "previous\r\n");
    // Both a zero-byte file and a lone '>' count as having no sequence. Every task must exit 1
    // with the one exact message, and the earlier result.txt stays as it was.
    for (const std::string input : {"", ">\n"}) {
        WriteBytes(folder / "empty.fa", input);
        for (const std::string task : {"SSR", "PCR", "Insilico"}) {
            const CommandResult r = RunAmplora({"run", task, "empty.fa"}, "", folder.Path());
            EXPECT_EQ(r.exitCode, 1) << task;
            EXPECT_EQ(r.err, "amplora: no sequence in empty.fa: nothing written\n") << task;
            EXPECT_EQ(r.out, "");
        }
    }
    EXPECT_EQ(ReadBytes(folder / "result.txt"), "previous\r\n");
}

TEST(ReportSafety, CompressedInputReadsLikeItsPlainTwinAndBinaryInputIsNamed) {
    TempFolder folder("safety_gzip");
    WriteBytes(folder / "in.fa", kFasta);
    gzFile gz = gzopen((folder / "in.fa.gz").c_str(), "wb");
    // gzwrite takes an unsigned length, hence the cast.
    gzwrite(gz, kFasta.data(), static_cast<unsigned>(kFasta.size()));
    gzclose(gz);
    const CommandResult plain = RunAmplora({"records", "in.fa"}, "", folder.Path());
    const CommandResult packed = RunAmplora({"records", "in.fa.gz"}, "", folder.Path());
    EXPECT_EQ(packed.exitCode, 0);
    EXPECT_EQ(packed.out, plain.out);
    EXPECT_EQ(packed.err, "");

    // Passing the length 9 keeps the NUL byte, which a plain string literal constructor would stop
    // at.
    WriteBytes(folder / "bin.fa", std::string(">x\nac\0gt\n", 9));
    const CommandResult binary = RunAmplora({"records", "bin.fa"}, "", folder.Path());
    EXPECT_NE(binary.err.find("bin.fa looks binary/compressed"), std::string::npos) << binary.err;
}

TEST(ReportSafety, ConcurrentRunsOnOneFolderDoNotDisturbEachOther) {
    TempFolder folder("safety_concurrent");
    WriteBytes(folder / "in.fa", kFasta);
    // The folder probe must never create or remove result.txt: run many at once.
    std::string command = "cd " + ShellQuote(folder.Path().string()) + " && for i in 1 2 3 4 5 6 7 8; do (" +
                          ShellQuote(AMPLORA_BINARY) +
                          " run SSR in.fa --out . >/dev/null 2>>errors || echo fail >> errors) & done; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadBytes(folder / "errors"), "");
    // After all eight runs finish, result.txt must still exist and hold content.
    EXPECT_FALSE(ReadBytes(folder / "result.txt").empty());
}

}  // namespace
}  // namespace amplora::testing

namespace amplora::testing {
namespace {

TEST(Threads, ReportsAreByteIdenticalWithOneOrManyThreads) {
    TempFolder folder("threads");
    std::string fasta;
    // RandomDna is seeded by the record index, so both runs read the same 40 records.
    for (int i = 0; i < 40; ++i) {
        // Microsatellites among random letters, so that every record has loci to report.
        fasta += ">seq" + std::to_string(i) + "\n" + RandomDna(300, static_cast<unsigned>(i)) +
                 std::string(static_cast<std::size_t>(10 + i), 'a') + "cacacacacacacacacaca" +
                 RandomDna(200, static_cast<unsigned>(i + 100)) + "\n";
    }
    WriteBytes(folder / "in.fa", fasta);
    const CommandResult one =
        RunAmplora({"run", "SSR", "in.fa", "--xml", "--threads", "1", "--out", "one"}, "", folder.Path());
    const CommandResult many =
        RunAmplora({"run", "SSR", "in.fa", "--xml", "--threads", "4", "--out", "many"}, "", folder.Path());
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(many.exitCode, 0) << many.err;
    for (const char* report : {"result.txt", "result.xml"}) {
        const std::string expected = ReadBytes(folder / "one" / report);
        // The size floor keeps two empty reports from passing as equal.
        EXPECT_GT(expected.size(), 1000u);
        EXPECT_EQ(ReadBytes(folder / "many" / report), expected) << report;
    }
}

}  // namespace
}  // namespace amplora::testing
