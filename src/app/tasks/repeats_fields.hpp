#pragma once
// The repeats window (Repeats).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace amplora::app {

// The database filter: report only repeats found in the repeat database, only those not found
// there, or all of them.
enum class RepeatsFilter { FromList, Unknows, NoFilter };

// What the output and database options do:
// - RepeatInside "Remove Internal Repeats": a direct repeat whose two copies overlap (a tandem
//   array matched with itself one period along; the simple-repeat search reports it) is left
//   out, and so is any repeat whose two stretches lie within the two stretches of a longer one
//   of the same type, which also drops the mirror image under which an inverted repeat is
//   found a second time.
// - ShowAlign "Show Alignment": off writes, per repeat, the ">" and similarity lines and one
//   line with the first and last positions of both copies instead of the alignment blocks
//   (ShowFreeSeq wins over both).
// - GraphShow "Graphical Overview": off draws no picture and writes no result.bmp/result.png.
// - RepeatsCheck with a database: each repeat's first copy is searched in the database with the
//   run's own engine settings; a repeat found there is "known" and its ">" line names the
//   database record that holds it ("> AluY"). FromList then reports known repeats only,
//   Unknows unknown ones only, NoFilter all. Simple repeats are never filtered. Without
//   RepeatsCheck (or with an empty database) the filter does nothing.
struct RepeatsWindowFields {
    // Running Repeats Search
    std::string inKmer = "7";         // initial searching word size, nt
    std::string Bp = "20";            // filter minimal string length, nt
    std::string FilterLenght = "40";  // minimal alignment string length, nt
    std::string gText = "20";         // gap size between strings, nt
    std::string Simylar = "80";       // local similarity, %
    bool NearMatche = false;          // purine/pyrimidine search
    // The repeat types: direct, complementary, inverted (reverse complement), mirror (reverse).
    bool Direct = true, AntiSense = false, AntiReverse = true, Reverse = false;
    // Simple Repeats Options
    bool Simple = true;
    bool FourBase = true, ThreeBase = true, TwoBase = true, OneBase = false;
    // Output Result Options
    std::string sAlign = "200";  // block width of the alignment output, columns
    bool RepeatInside = true;    // leave out repeats that lie inside a larger one
    bool ShowAlign = true;       // alignment blocks (off: one summary line per repeat)
    bool ShowFreeSeq = false;    // the two stretches as plain letters instead of blocks
    bool GraphShow = true;       // draw and save the overview picture
    // DataBase Scan Options
    RepeatsFilter filter = RepeatsFilter::NoFilter;
    bool RepeatsCheck = false;  // compare the repeats with the repeat database
};

// The repeat database as the window holds it: every non-empty line of a FASTA file, header lines
// as " " + line + " <= ", joined and lower-cased; and the number of header lines.
struct RepeatDatabase {
    std::string text;
    std::int64_t reads = 0;
    // What the comparison searches: each record's cleaned letters followed by '#', which no
    // sequence holds, so that no alignment runs from one record into the next; and per record
    // its name and the 1-based position of its '#'.
    std::string letters;
    std::vector<std::string> names;
    std::vector<std::int64_t> ends;
    bool Empty() const { return text.empty(); }
    // "DataBase Size: 1234 bases 3 reads".
    std::string StatusText() const;
};
RepeatDatabase ReadRepeatDatabase(std::string_view fileText);

}  // namespace amplora::app
