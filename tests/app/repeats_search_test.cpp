// "Repeats": whole reports for a direct and an inverted repeat, the boxes' fallbacks written
// back, internal repeats, the repeat database, the XML report and the overview picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "core/raster.hpp"
#include "support/report_lines.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

using amplora::testing::Field;
using amplora::testing::RandomDna;
using amplora::testing::Rc;
using amplora::testing::ReadBytes;
using amplora::testing::WithoutElapsedSeconds;
using amplora::testing::Zones;

// Builds the parameter block that opens a report: the five search settings, in the order K,
// minimal string, minimal alignment, maximal gap and similarity, each on its own CRLF line with
// its value formatted by Field, then a blank line. Tests pass the values they expect the run to
// have used, so a box that fell back to another value shows here as that value.
std::string Parameters(int K, int minString, int minAlign, int maxGap, int similarity) {
    return "\r\nInitial Searching Word Size (bp)=" + Field(K) +
           "\r\nFilter Minimal String Length (bp)=" + Field(minString) +
           "\r\nMinimal Alignment String Length (bp)=" + Field(minAlign) +
           "\r\nMaximal Gap Size Between Strings (bp)=" + Field(maxGap) +
           "\r\nMinimal Local Similarity (%)=" + Field(similarity) + "\r\n\r\n";
}

// One block of an alignment: the first line, the match line, the second line, an empty line.
std::string Block(std::int64_t a, std::int64_t aEnd, const std::string& letters, std::int64_t b,
                  std::int64_t bEnd) {
    // Each text row is laid out by Zones as start, letters and end; the match row leaves the first
    // zone empty and puts one '|' under each letter, so an empty letters string gives a row with
    // no bars.
    return Zones({Field(a), letters, Field(aEnd)}) + "\r\n" + Zones({"", std::string(letters.size(), '|')}) +
           "\r\n" + Zones({Field(b), letters, Field(bEnd)}) + "\r\n\r\n";
}

// The rule of 33 dashes printed above each result section heading.
const std::string kDashes(33, '-');

// A 60-letter piece at 100..159 and again at 700..759 of 800 letters; the flanks of the two
// copies differ in three letters on each side, so that no alignment grows beyond the piece.
struct DirectRepeat {
    std::string piece = RandomDna(60, 11);
    // The lengths add up to 96 + 3 + 60 + 3 + 534 + 3 + 60 + 3 + 38 = 800. The first copy starts
    // at 1-based 96 + 3 + 1 = 100, and the second at 99 + 60 + 3 + 534 + 3 + 1 = 700.
    std::string sequence = RandomDna(96, 12) + "ggg" + piece + "ccc" + RandomDna(534, 13) + "ttt" + piece +
                           "aaa" + RandomDna(38, 14);
};

// A 60-letter piece at 101..160 and its reverse complement at 561..620 (400 letters between).
struct InvertedRepeat {
    std::string piece = RandomDna(60, 21);
    // The piece starts at 97 + 3 + 1 = 101 and ends at 160. Then come 3 + 394 + 3 = 400 letters,
    // so the reverse complement runs from 561 to 620 and the whole sequence is 703 letters.
    std::string sequence = RandomDna(97, 22) + "ccc" + piece + "aaa" + RandomDna(394, 23) + "aaa" +
                           Rc(piece) + "ccc" + RandomDna(80, 24);
};

// Each test gets its own temporary folder, which the workbench's files use. It also gets a
// RecordingPlatform that keeps what a run opened, so a test can check the report bytes and the
// list of opened files.
class Repeats : public ::testing::Test {
  protected:
    void SetUp() override { bench.files.UseFolder(folder.Path()); }
    std::string RunSearch() {
        bench.currentTask = "Repeats";
        app::Run(bench);
        return ReadBytes(bench.files.reportFile);
    }
    // A failed ASSERT here returns from Set only, not from the test, so the test goes on after the
    // failure message.
    void Set(const std::string& name, const std::string& value) {
        const FieldBinding* field = Workbench::FindField("Repeats." + name);
        ASSERT_NE(field, nullptr) << name;
        ASSERT_TRUE(field->set(bench, value)) << name;
    }
    // The lookup result is dereferenced without a null check, so Get is only used with names that
    // Set has already found.
    std::string Get(const std::string& name) { return Workbench::FindField("Repeats." + name)->get(bench); }

    amplora::testing::TempFolder folder{"repeats"};
    RecordingPlatform platform;
    Workbench bench{platform};
};

// The registry lists 26 field names for the task, and every one must resolve through FindField; a
// field renamed on one side only fails here.
TEST(RepeatsTask, ReadsFieldsThatExist) {
    const TaskInfo* task = FindTask("Repeats");
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->fields.size(), 26u);
    for (const auto name : task->fields) EXPECT_NE(FindField(name), nullptr) << name;
}

// With the inverted and simple-repeat searches off, the only section is direct repeats. The pair
// is found from each copy but listed once, as 100..159 against 700..759 at 100%, under the default
// parameters 7, 20, 40, 20 and 80.
TEST_F(Repeats, DirectRepeatIsReportedOnceFromBothCopies) {
    const DirectRepeat r;
    ASSERT_EQ(r.sequence.size(), 800u);
    // The offset 699 is 0-based, so the second copy's first letter is at position 700.
    ASSERT_EQ(r.sequence.substr(699, 60), r.piece);
    bench.SetEditorText(">one\n" + r.sequence + "\n");
    Set("AntiReverse", "0");
    Set("Simple", "0");
    const std::string expected = Parameters(7, 20, 40, 20, 80) + "\r\n>one \r\n\r\n" + kDashes +
                                 "\r\nDirect - Direct Repeats:\r\n\r\n>\r\nSimilarity=100%\r\n" +
                                 Block(100, 159, r.piece, 700, 759) + "\r\n";
    EXPECT_EQ(WithoutElapsedSeconds(RunSearch()), expected);
    // The run opens only the text report on the platform.
    EXPECT_EQ(platform.opened, std::vector<std::filesystem::path>{bench.files.reportFile});
}

TEST_F(Repeats, InvertedRepeatCountsItsSecondCopyDownTheSequenceInBlocksOfTheOutputLength) {
    const InvertedRepeat r;
    ASSERT_EQ(r.sequence.substr(560, 60), Rc(r.piece));
    bench.SetEditorText(">inv\n" + r.sequence + "\n");
    // XMLpage also writes the XML report checked below. Its one sequences-list gives the up copy
    // at 101 and the down copy at 620, each with the piece's letters as given.
    bench.main.XMLpage = true;
    Set("Direct", "0");
    Set("Simple", "0");
    Set("sAlign", "30");  // 60 columns: two full blocks and an empty third
    // The second text is the reverse complement: its letters stand for positions 620 down to 561.
    const std::string expected = Parameters(7, 20, 40, 20, 80) + "\r\n>inv \r\n\r\n" + kDashes +
                                 "\r\nDirect - AntiSense Reverse Repeats:\r\n\r\n>\r\nSimilarity=100%\r\n" +
                                 Block(101, 130, r.piece.substr(0, 30), 620, 591) +
                                 Block(131, 160, r.piece.substr(30), 590, 561) +
                                 Block(161, 160, "", 560, 561) + "\r\n";
    // The third block starts one past the alignment: the first counter reads 161 with end 160, and
    // the second has moved down to 560 with end 561, and no letters are printed.
    EXPECT_EQ(WithoutElapsedSeconds(RunSearch()), expected);
    EXPECT_EQ(
        ReadBytes(bench.files.xmlReportFile),
        "<?xml version=\"1.0\"?>\r\n<repeats>\r\n<title> Direct - AntiSense Reverse Repeats: </title>\r\n"
        "<sequences-list>\r\n<position>101</position>\r\n<up>" +
            r.piece + "</up>\r\n<position>620</position>\r\n<down>" + r.piece +
            "</down>\r\n<Similarity>100</Similarity>\r\n</sequences-list>\r\n</repeats>\r\n");

    // The engine finds the repeat from each copy; the mirror image is the same pair of
    // stretches and is kept only when internal repeats are not removed.
    Set("RepeatInside", "0");
    // There are three '>' characters: the record header ">inv" and two repeat entries. One entry
    // is the pair and the other its mirror, whose first text starts at 561 with the
    // reverse-complement letters.
    const std::string both = RunSearch();
    EXPECT_EQ(std::count(both.begin(), both.end(), '>'), 3) << both;
    EXPECT_NE(both.find(Zones({Field(561), Rc(r.piece).substr(0, 30), Field(590)})), std::string::npos)
        << both;
}

// ShowFreeSeq prints each copy as a '>' line followed by its start and its letters, with no
// alignment. With both the free form and the alignment off, only the similarity and the four
// bounds 100, 159, 700 and 759 remain.
TEST_F(Repeats, FreeSequenceFormAndSummaryLines) {
    const DirectRepeat r;
    bench.SetEditorText(">one\n" + r.sequence + "\n");
    Set("AntiReverse", "0");
    Set("Simple", "0");
    Set("ShowFreeSeq", "1");
    const std::string head = Parameters(7, 20, 40, 20, 80) + "\r\n>one \r\n\r\n" + kDashes +
                             "\r\nDirect - Direct Repeats:\r\n\r\n";
    EXPECT_EQ(WithoutElapsedSeconds(RunSearch()),
              head + ">\r\n" + Field(100) + r.piece + "\r\n>\r\n" + Field(700) + r.piece + "\r\n\r\n\r\n");
    Set("ShowFreeSeq", "0");
    Set("ShowAlign", "0");
    EXPECT_EQ(WithoutElapsedSeconds(RunSearch()),
              head + ">\r\nSimilarity=100%\r\n" + Zones({Field(100), Field(159), Field(700), Field(759)}) +
                  "\r\n\r\n\r\n");
}

// Each case types out-of-range, malformed or fractional values, then checks the parameter block
// the run used and the text written back into the boxes. Examples from the cases: similarity 30
// becomes 50, 150 becomes 100 and "abc" becomes 50; gaps of -5 and 0.4 become 0; K 0 becomes 2; Bp
// 0 becomes 10 and "8 nt" becomes 14; FilterLenght 3 becomes 11, while "60.5" runs as 60 but stays
// "60.5" in the box; sAlign 10 and 1501 both become 500.
TEST_F(Repeats, OutOfRangeBoxesRunWithTheirFallbacksAndShowThem) {
    bench.SetEditorText(">s\n" + RandomDna(300, 5) + "\n");
    struct Case {
        std::vector<std::pair<std::string, std::string>> typed;
        std::vector<std::pair<std::string, std::string>> shown;
        std::string parameters;
    };
    const Case cases[] = {
        {{{"Simylar", "30"}, {"gText", "-5"}},
         {{"Simylar", "50"}, {"gText", "0"}},
         Parameters(7, 20, 40, 0, 50)},
        {{{"Simylar", "150"}, {"inKmer", "0"}, {"Bp", "0"}, {"FilterLenght", "3"}},
         {{"Simylar", "100"}, {"inKmer", "2"}, {"Bp", "10"}, {"FilterLenght", "11"}},
         Parameters(2, 10, 11, 20, 100)},
        {{{"inKmer", "11"}, {"Bp", "8 nt"}, {"FilterLenght", "60.5"}, {"gText", "0.4"}, {"sAlign", "10"}},
         {{"Bp", "14"}, {"FilterLenght", "60.5"}, {"gText", "0"}, {"sAlign", "500"}},
         Parameters(11, 14, 60, 0, 80)},
        {{{"sAlign", "1501"}, {"Simylar", "abc"}},
         {{"sAlign", "500"}, {"Simylar", "50"}},
         Parameters(7, 20, 40, 20, 50)},
    };
    for (const Case& c : cases) {
        // The window fields are reset to their defaults so that values typed in one case don't
        // carry into the next.
        bench.repeatsWindow = RepeatsWindowFields{};
        for (const auto& [name, value] : c.typed) Set(name, value);
        const std::string report = RunSearch();
        // Without a database, the report begins directly with the parameter block, so starts_with
        // checks every used value.
        EXPECT_TRUE(report.starts_with(c.parameters)) << report;
        for (const auto& [name, value] : c.shown) EXPECT_EQ(Get(name), value) << name;
    }
}

TEST_F(Repeats, TandemArraysAreInternalRepeatsAndSimpleRepeatsAreListed) {
    // (ca)40 matched against itself one period along is one region, not two copies.
    std::string tandem = RandomDna(200, 33);
    // The (ca)40 array fills positions 201..280 between two random flanks.
    for (int i = 0; i < 40; ++i) tandem += "ca";
    tandem += RandomDna(200, 34);
    bench.SetEditorText(">t\n" + tandem + "\n");
    Set("AntiReverse", "0");
    const std::string report = RunSearch();
    // Internal-repeat removal is on by default, so the array matched against itself one period
    // along gives no direct-repeat section.
    EXPECT_EQ(report.find("Direct - Direct Repeats:"), std::string::npos) << report;
    const std::string simple = kDashes + "\r\nSimple Repeat Search Result:\r\n\r\n";
    ASSERT_NE(report.find(simple), std::string::npos) << report;
    // One locus line: start, letters, end, motif pieces (AC before CA in the probe table).
    const std::string locus = report.substr(report.find(simple) + simple.size());
    // The first locus line is read as whitespace-separated start, letters and end. The bounds are
    // only required to cover 201..280, because random flanking letters may continue the motif.
    std::istringstream line(locus.substr(0, locus.find("\r\n")));
    std::int64_t start = 0, end = 0;
    std::string letters;
    line >> start >> letters >> end;
    EXPECT_LE(start, 201);
    EXPECT_GE(end, 280);
    // The printed letters must be exactly the sequence between the reported 1-based bounds.
    EXPECT_EQ(letters,
              tandem.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start + 1)));
    EXPECT_TRUE(locus.starts_with(Field(start) + letters + Field(end) + " (AC)n (CA)n\r\n")) << locus;

    Set("RepeatInside", "0");
    // With RepeatInside off, the self-overlapping match of the array is reported as a direct
    // repeat.
    EXPECT_NE(RunSearch().find("Direct - Direct Repeats:"), std::string::npos);
}

TEST_F(Repeats, DatabaseNamesKnownRepeatsAndFiltersThem) {
    const DirectRepeat r;
    bench.SetEditorText(">one\n" + r.sequence + "\n");
    Set("AntiReverse", "0");
    Set("Simple", "0");
    Set("RepeatsCheck", "1");
    // The database has a leading blank line, a header ending in CRLF, a record split over two
    // lines (30 random letters and the first 50 of the piece), a whitespace-only line and a second
    // record of 70 letters.
    const std::string dbFile = "\n>Rep1 family\r\n" + RandomDna(30, 41) + "\n" + r.piece.substr(0, 50) +
                               "\n  \n>rep2\n" + RandomDna(70, 42) + "\n";
    amplora::testing::WriteBytes(folder / "db.fa", dbFile);
    bench.files.TypeRepeatText((folder / "db.fa").string());
    // " >Rep1 family <= " and " >rep2 <= " around 30 + 50 + 70 letters.
    const std::size_t size = 17 + 80 + 10 + 70;
    // The 80 is the two lines of the first record taken together; the blank and whitespace-only
    // lines add nothing, and "2 reads" counts the two headers.
    const std::string database =
        "\r\nDatabase: DataBase Size: " + std::to_string(size) + " bases 2 reads\r\n";
    std::string report = RunSearch();
    // With post-processing on, the database line comes before the parameter block, and the repeat
    // entry carries the name of the database record whose letters contain part of the piece.
    EXPECT_TRUE(report.starts_with(database + Parameters(7, 20, 40, 20, 80))) << report;
    EXPECT_NE(report.find("\r\n> Rep1 family\r\nSimilarity=100%\r\n"), std::string::npos) << report;

    // With Unknows set, the only repeat drops out of the report; setting FromList as well brings
    // back the entry named "Rep1 family".
    Set("Unknows", "1");
    EXPECT_EQ(RunSearch().find("Direct - Direct Repeats:"), std::string::npos);
    Set("FromList", "1");
    EXPECT_NE(RunSearch().find("> Rep1 family"), std::string::npos);

    // Post-processing off: the database is neither read nor printed.
    Set("RepeatsCheck", "0");
    // A file that doesn't exist is typed in to show it is not read when RepeatsCheck is off; the
    // run still succeeds and the entry has no name.
    bench.files.TypeRepeatText((folder / "missing.fa").string());
    report = RunSearch();
    EXPECT_TRUE(report.starts_with(Parameters(7, 20, 40, 20, 80))) << report;
    EXPECT_NE(report.find("\r\n>\r\nSimilarity=100%"), std::string::npos);
}

TEST_F(Repeats, ReportsWithoutAlignmentsAndEmptyInput) {
    bench.SetEditorText("");
    // An empty editor holds no record, so the run writes no report at all.
    RunSearch();
    EXPECT_TRUE(bench.WrittenReports().empty());
    // Only the simple-repeat search: no parameter lines; a short sequence has no loci.
    bench.SetEditorText(">short\nacgtacgtac\n");
    for (const char* type : {"Direct", "AntiReverse"}) Set(type, "0");
    EXPECT_EQ(WithoutElapsedSeconds(RunSearch()),
              "\r\n>short \r\n\r\n\r\n" + kDashes + "\r\nSimple Repeat Search Result:\r\n\r\n\r\n");
}

// The pixel at (x, y), from the top, of a 24-bit BMP file.
core::Rgb BmpPixel(const std::string& bmp, int x, int y) {
    // This reads a 32-bit little-endian value starting at byte at, shifting in from the highest
    // byte down to the lowest.
    const auto little = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bmp[at + i]);
        return v;
    };
    // In a BMP file, the info header stores the width at byte 18 and the height at byte 22.
    const std::uint32_t width = little(18), height = little(22);
    // Each row of 3-byte pixels is padded to a multiple of 4 bytes; for a width of 1000 that is
    // 3000, with no padding.
    const std::size_t row = (width * 3 + 3) / 4 * 4;
    // Pixel data follows the 54 header bytes and rows are stored bottom-up, so row y counted from
    // the top is stored as row height - 1 - y.
    const std::size_t at =
        54 + (height - 1 - static_cast<std::uint32_t>(y)) * row + static_cast<std::size_t>(x) * 3;
    // Each pixel is stored as blue, green, red; it is returned in red, green, blue order.
    return {static_cast<std::uint8_t>(bmp[at + 2]), static_cast<std::uint8_t>(bmp[at + 1]),
            static_cast<std::uint8_t>(bmp[at])};
}

TEST_F(Repeats, OverviewPictureDrawsTheRulerTheCopiesAndTheSimpleRepeats) {
    const DirectRepeat r;
    std::string ca;
    for (int i = 0; i < 30; ++i) ca += "ca";
    std::string sequence = r.sequence;
    // Positions 401..460, between the two copies, are replaced by (ca)30, so the simple-repeat
    // search has a locus to draw.
    sequence.replace(400, 60, ca);
    bench.SetEditorText(">one\n" + sequence + "\n");
    Set("AntiReverse", "0");
    RunSearch();
    std::filesystem::path png = bench.files.pictureFile;
    png.replace_extension(".png");
    // One run writes the report, the BMP picture and a PNG with the same stem, in that order.
    const std::vector<std::filesystem::path> written{bench.files.reportFile, bench.files.pictureFile, png};
    EXPECT_EQ(bench.WrittenReports(), written);
    EXPECT_EQ(platform.opened.size(), 1u);  // the pictures are shown by the window, not opened
    // Bytes 1..3 of the PNG signature spell "PNG".
    EXPECT_EQ(ReadBytes(png).substr(1, 3), "PNG");

    const std::string bmp = ReadBytes(bench.files.pictureFile);
    ASSERT_EQ(bmp.substr(0, 2), "BM");
    // The picture is 1000 by 400 pixels, so the 54 header bytes are followed by 3000-byte rows
    // with no padding.
    ASSERT_EQ(bmp.size(), 54u + 1000 * 3 * 400);
    const core::Rgb black{0, 0, 0}, white{255, 255, 255}, blue{0, 0, 255}, red{255, 0, 0};
    // 800 positions over 1000 pixels: position p at (p - 1) * 1000 / 800. One repeat of one:
    // drawn at 1 x 360 / 3.
    struct Pixel {
        int x, y;
        core::Rgb colour;
    };
    const Pixel pixels[] = {
        {0, 376, black},   {999, 376, black}, {500, 377, white},  // the ruler
        {67, 381, black},  {66, 381, white},                      // the tick at 1000 units
        {2, 385, black},   {2, 391, black},                       // the stem of the label "1"
        {124, 120, blue},  {197, 119, blue},  {123, 121, blue},   // positions 100..159
        {874, 120, red},   {947, 120, red},   {500, 120, white},  // positions 700..759
        {875, 118, white}, {122, 120, white}, {510, 370, blue},
        {480, 370, white},  // the (ca)30 locus at 401..460 and a few more
    };
    for (const Pixel& p : pixels) EXPECT_EQ(BmpPixel(bmp, p.x, p.y), p.colour) << p.x << "," << p.y;

    Set("GraphShow", "0");
    // The earlier picture is deleted first, so its absence shows that the run with GraphShow off
    // wrote none.
    std::filesystem::remove(bench.files.pictureFile);
    RunSearch();
    EXPECT_FALSE(std::filesystem::exists(bench.files.pictureFile));
}

}  // namespace
}  // namespace amplora::app
