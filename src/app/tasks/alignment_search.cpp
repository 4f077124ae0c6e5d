// The alignment window (Dialog): its query sequences searched, in up to four orientations,
// against one database text built from the working set; every alignment reported under the
// database sequence it falls in, and the hits marked in upper case. "AlignmentTable" turns a
// saved alignment report into a hit table.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/tasks/tasks.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"
#include "seqio/sequence_reader.hpp"
#include "similarity/alignment_blocks.hpp"
#include "similarity/similarity_search.hpp"

namespace amplora::app {

namespace {

using similarity::SimilarityAlignment;

// Put in front of the whole text, between records, and after a header that lacks its line end;
// HeaderLine stops at its CR.
constexpr std::string_view kRecordBreak = " \r\n";

using core::LeadingWholeNumber;

// Derived from the boxes once per run; each query then adjusts its own copy of the parameters.
struct AlignmentSettings {
    similarity::SimilarityEngine engine;
    similarity::SimilaritySearchParameters parameters;  // minAlign before the per-query rule
    // Columns per block in WriteColumnBlocks.
    std::int64_t width;
    bool protein;
};

// Reads the window's boxes, replacing values out of range and writing the replacements back.
AlignmentSettings ReadAlignmentSettings(AlignmentWindowFields& f, bool protein) {
    const auto read = [](std::string& box, auto outOfRange, std::int64_t fallback) {
        // A box is rewritten only when its value is replaced, so the window shows the value the
        // run used.
        std::int64_t value = LeadingWholeNumber(box);
        if (outOfRange(value)) {
            value = fallback;
            box = std::to_string(value);
        }
        return value;
    };
    // The minimums chain: K at least 2, the filter length at least K, the alignment length at
    // least the filter length. Example: wSize "1", fSize "1", SecFilter "3" give K 2, filter 4 and
    // alignment 6, all three written back into their boxes.
    const std::int64_t K = read(
        f.wSize, [](std::int64_t v) { return v < 2; }, 2);
    const std::int64_t minString = read(
        f.fSize, [K](std::int64_t v) { return v < K; }, K + 2);
    const std::int64_t minAlign = read(
        f.SecFilter, [minString](std::int64_t v) { return v < minString; }, minString + 2);
    const std::int64_t maxGap = read(
        f.gSize, [](std::int64_t v) { return v < 0; }, 0);
    // A similarity outside 20...100 falls back to 80, not to the nearer bound.
    const std::int64_t similarityValue = read(
        f.SimilarText, [](std::int64_t v) { return v > 100 || v < 20; }, 80);
    const std::int64_t width = read(
        f.OutputWidth, [](std::int64_t v) { return v < 10; }, 500);
    const bool scan = f.algorithm == AlignmentAlgorithm::KmerAlignment;
    similarity::SimilaritySearchParameters p;
    // The engine's fields are narrower than the boxes: keep huge values within them.
    const auto narrow = [](std::int64_t v) { return static_cast<int>(std::min<std::int64_t>(v, 1 << 30)); };
    p.K = narrow(K);
    p.minString = narrow(minString);
    p.minAlign = narrow(minAlign);
    p.maxGap = narrow(maxGap);
    p.similarity = static_cast<double>(similarityValue);
    p.pupy = f.PUPy;
    // The engine is chosen from the sequence kind, the algorithm button, the purine/pyrimidine box
    // and K together.
    return {similarity::ChooseEngine(protein, scan, f.PUPy, p.K), p, width, protein};
}

// One text of every working-set record: " \r\n" in front, then per record its header line and
// its sequence, the records joined by " \r\n". The offsets say where each record lies.
struct DatabaseText {
    std::string text;
    std::vector<std::size_t> headerStart;    // 0-based
    std::vector<std::size_t> sequenceStart;  // 0-based; the sequence ends at the next break
    std::vector<std::size_t> sequenceLength;
};

// The letters the searches compare: cleaned DNA, or the protein text.
std::string SearchText(const seqio::SequenceRecord& record, bool protein) {
    if (!protein) {
        // The view may point into storage, so it is copied into the returned string before storage
        // is destroyed.
        std::string storage;
        return std::string(core::CleanDnaView(record.sequence, storage));
    }
    // A record's own protein text is used when it has one; otherwise its sequence is cleaned as
    // protein.
    return record.protein.empty() ? core::CleanProtein(record.sequence) : record.protein;
}

DatabaseText BuildDatabaseText(const seqio::SequenceSet& set, bool protein) {
    DatabaseText db;
    // The leading break means offsets before the first header exist; RecordAt maps them to record
    // 0.
    db.text = kRecordBreak;
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (i > 0) db.text += kRecordBreak;
        db.headerStart.push_back(db.text.size());
        db.text += set[i].header;
        // A header without its line end (a BLAST hit) still gets one, so the sequence is a line.
        if (!set[i].header.ends_with("\r\n")) db.text += kRecordBreak;
        db.sequenceStart.push_back(db.text.size());
        const std::string letters = SearchText(set[i], protein);
        // The cleaned length, which is what the text holds, not the raw sequence's length.
        db.sequenceLength.push_back(letters.size());
        db.text += letters;
    }
    return db;
}

// The record whose header or sequence holds the 0-based offset.
std::size_t RecordAt(const DatabaseText& db, std::size_t offset) {
    // The last record whose header starts at or before the offset. Example: headers at 3 and 50,
    // offset 49 gives record 0 and offset 50 record 1; offsets 0 to 2, before any header, also
    // give 0.
    const auto after = std::upper_bound(db.headerStart.begin(), db.headerStart.end(), offset);
    return after == db.headerStart.begin() ? 0 : static_cast<std::size_t>(after - db.headerStart.begin()) - 1;
}

// The header line of a record as the database text holds it, without its line end.
std::string_view HeaderLine(const DatabaseText& db, std::size_t record) {
    const std::string_view rest = std::string_view(db.text).substr(db.headerStart[record]);
    // Stops at the first CR or LF; a break follows every header in BuildDatabaseText, so the cut
    // always comes at the header's end.
    return rest.substr(0, rest.find_first_of("\r\n"));
}

// Blocks of `width` columns: the query side, the match line, the database side, an empty line.
// Positions count columns, so a block's last position is its first + its width less one, gap
// columns included.
void WriteColumnBlocks(core::ReportWriter& report, const SimilarityAlignment& a, bool queryIsA,
                       std::int64_t width, std::int64_t queryStart, std::int64_t databaseStart) {
    const std::string& queryText = queryIsA ? a.textA : a.textB;
    const std::string& databaseText = queryIsA ? a.textB : a.textA;
    const auto w = static_cast<std::size_t>(width);
    // Counted from textA's length with one block added, so a length that is a multiple of the
    // width ends in an empty block: 1000 columns at width 500 make three blocks, the last with no
    // letters.
    const std::size_t blocks = a.textA.size() / w + 1;
    const auto slice = [w](std::string_view text, std::size_t block) {
        // The start is clamped, so a block past the end yields an empty slice instead of throwing.
        return text.substr(std::min(block * w, text.size()), w);
    };
    for (std::size_t b = 0; b < blocks; ++b) {
        const auto offset = static_cast<std::int64_t>(b * w);
        const auto textLine = [&](std::string_view text, std::int64_t start) {
            // Trimmed, so the last position counts only the letters shown; an empty slice prints
            // last = first - 1 with no letters, which ReadPositionLine reads as a two-item line.
            const std::string_view letters = core::Trim(slice(text, b));
            // Example: block 2 at width 500 with start 11 prints first position 1011.
            const std::int64_t first = offset + start;
            report.WriteLine(
                core::ZoneLine()
                    .Add(core::NumberField(first))
                    .Add(letters)
                    .Add(core::NumberField(first + static_cast<std::int64_t>(letters.size()) - 1))
                    .Text());
        };
        textLine(queryText, queryStart);
        report.WriteLine(core::ZoneLine().Add("").Add(slice(a.matchLine, b)).Text());
        textLine(databaseText, databaseStart);
        report.WriteLine();
    }
}

struct Orientation {
    bool AlignmentWindowFields::*on;
    // Tested as bits: RunAlignment skips any mode carrying the kComplement bit for proteins.
    int mode;  // TransformSequence mode of the query text
    std::string_view title;
};

// Searched and reported in this order for each query, each only when its box is checked.
constexpr Orientation kOrientations[] = {
    {&AlignmentWindowFields::Direct, 0, "   Direct Search"},
    {&AlignmentWindowFields::AntiSense, core::kComplement, "    AntiSense Search"},
    {&AlignmentWindowFields::Reverse, core::kReverse, "    Reverse Search"},
    {&AlignmentWindowFields::AntiReverse, core::kReverseComplement, "   AntiSense Reverse Search"},
};

// A hit to be marked: its first letter in the database text (0-based) and its letters.
struct Hit {
    // The letter count leaves out gap columns, so marking covers only the database letters of the
    // hit.
    std::size_t start;
    std::size_t letters;
};

void RunAlignment(Workbench& bench) {
    AlignmentWindowFields& f = bench.alignmentWindow;
    // Protein switches the letter cleaning, the database text and the orientations searched.
    const bool protein = bench.Kind() == seqio::SequenceKind::Protein;
    const AlignmentSettings settings = ReadAlignmentSettings(f, protein);
    // The queries are read again from the editor on every run, replacing AlignmentSet.
    seqio::ReadSequenceText(f.Text1, bench.AlignmentSet, seqio::SetName::Alignment, bench.Kind());
    if (bench.AlignmentSet.empty())
        bench.platform.ShowMessage("No query sequence: type or load the queries into the alignment window.");

    bench.platform.SetBusy(true);
    const core::RunControl control = bench.platform.Control();
    core::ReportWriter report(bench.files.reportFile);
    // Built once and shared by every query and orientation; its offsets place every hit.
    const DatabaseText db = BuildDatabaseText(bench.WorkingSet, protein);
    similarity::SimilarityWorkspace workspace;
    std::vector<SimilarityAlignment> alignments;
    std::vector<Hit> hits;
    // One flag per record, cleared per orientation, so ShowSeq writes each hit record once under
    // each orientation.
    std::vector<char> shown(bench.WorkingSet.size());
    const auto queries = static_cast<std::int64_t>(bench.AlignmentSet.size());
    for (std::int64_t qi = 0; qi < queries; ++qi) {
        bench.platform.ReportProgress(qi + 1, queries);
        const seqio::SequenceRecord& query = bench.AlignmentSet[static_cast<std::size_t>(qi)];
        const std::string queryText = SearchText(query, protein);
        similarity::SimilaritySearchParameters p = settings.parameters;
        // A short query is searched for alignments one letter shorter than itself.
        if (static_cast<std::int64_t>(queryText.size()) <= p.minAlign)
            p.minAlign = static_cast<int>(queryText.size()) - 1;
        for (const Orientation& orientation : kOrientations) {
            if (!(f.*orientation.on)) continue;
            // A protein has no complementary strand: only its direct and reverse texts are searched.
            if (protein && (orientation.mode & core::kComplement)) continue;
            const std::string oriented = core::TransformSequence(queryText, orientation.mode);
            // The longer text becomes side A; queryIsA records the choice so later positions and
            // texts are read from the matching side.
            const bool queryIsA = oriented.size() > db.text.size();
            p.A = queryIsA ? std::string_view(oriented) : std::string_view(db.text);
            p.B = queryIsA ? std::string_view(db.text) : std::string_view(oriented);
            // With no records or an empty oriented query the previous orientation's alignments are
            // cleared, so none are reported twice.
            if (db.headerStart.empty() || oriented.empty())
                alignments.clear();
            else
                similarity::FindSimilar(settings.engine, p, alignments, workspace, control);

            // The heading is a 34-underscore rule, the title, then the rule again, which
            // BuildAlignmentHitTable takes as an orientation marker.
            report.WriteLine(std::string(34, '_'));
            report.WriteLine(orientation.title);
            report.WriteLine(std::string(34, '_'));
            report.WriteLine();
            // The table reader takes the first line starting with '>' after a heading as the query
            // name.
            report.WriteLine(query.header);
            if (f.ShowSeq) report.WriteLine(queryText);

            // A stretch of a sequence name that resembles the query is no hit.
            std::erase_if(alignments, [&](const SimilarityAlignment& a) {
                const auto start = static_cast<std::size_t>((queryIsA ? a.startB : a.startA) - 1);
                // The -1 turns the engine's 1-based start into a text offset; a start before the
                // record's sequence lies in its header.
                return start < db.sequenceStart[RecordAt(db, start)];
            });
            // Where each alignment lies in the database text (engine positions are 1-based),
            // and in which record.
            struct Placed {
                std::size_t start;  // 0-based in the database text
                std::size_t record;
            };
            // Built after the erase, so it is index-aligned with alignments and the report loops
            // can use placed[i].
            std::vector<Placed> placed;
            placed.reserve(alignments.size());
            for (const SimilarityAlignment& a : alignments) {
                const auto start = static_cast<std::size_t>((queryIsA ? a.startB : a.startA) - 1);
                placed.push_back({start, RecordAt(db, start)});
                const std::string& databaseSide = queryIsA ? a.textB : a.textA;
                // Hits collect across every query and orientation for the upper-case marking after
                // the report.
                hits.push_back(
                    {start, databaseSide.size() - static_cast<std::size_t>(std::count(
                                                      databaseSide.begin(), databaseSide.end(), '-'))});
            }
            if (f.ShowSeq) {
                std::fill(shown.begin(), shown.end(), 0);
                for (const Placed& where : placed) {
                    if (shown[where.record]) continue;
                    shown[where.record] = 1;
                    std::string_view header = HeaderLine(db, where.record);
                    while (!header.empty() && header.back() == ' ') header.remove_suffix(1);
                    report.WriteLine();
                    report.WriteLine(header);
                    // The record's cleaned letters, as the database text holds them.
                    report.WriteLine(std::string_view(db.text).substr(db.sequenceStart[where.record],
                                                                      db.sequenceLength[where.record]));
                    report.WriteLine();
                }
            }
            if (f.AlignCheck) {
                for (std::size_t i = 0; i < alignments.size(); ++i) {
                    const SimilarityAlignment& a = alignments[i];
                    report.WriteLine();
                    report.WriteLine(HeaderLine(db, placed[i].record));
                    // BuildAlignmentHitTable reads the similarity and the length back from this
                    // line, with "bp" after the length.
                    report.WriteLine(similarity::SimilarityCaption(a) + core::NumberField(a.length) + "bp");
                    // A 1-based position within the record's own sequence. Example: a sequence
                    // starting at offset 40 and a hit at offset 44 give position 5.
                    const std::int64_t databaseStart =
                        static_cast<std::int64_t>(placed[i].start) -
                        static_cast<std::int64_t>(db.sequenceStart[placed[i].record]) + 1;
                    WriteColumnBlocks(report, a, queryIsA, settings.width, queryIsA ? a.startA : a.startB,
                                      databaseStart);
                }
            }
            report.WriteLine();
            report.WriteLine();
        }
    }
    // Closed before ReportWritten, so the file is complete when it is handed on.
    report.Close();
    bench.ReportWritten(bench.files.reportFile);

    if (f.CapsCheck && !bench.WorkingSet.empty()) {
        // A copy of the whole database text, headers and breaks included, so only the hit letters
        // change.
        std::string marked = db.text;
        for (const Hit& hit : hits) {
            // Clamped to the text's end in case a hit runs past it.
            const std::size_t end = std::min(marked.size(), hit.start + hit.letters);
            for (std::size_t i = hit.start; i < end; ++i)
                marked[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(marked[i])));
        }
        // The marked sequences go beside the report, never over an input; the editor shows
        // them and the working set is read again from them.
        core::ReportWriter markedFile(bench.files.secondReportFile);
        markedFile.Write(marked);
        markedFile.Close();
        bench.ReportWritten(bench.files.secondReportFile, false);
        bench.SetEditorText(std::move(marked));
    }
    // Reached only without a throw; Run releases the busy pointer otherwise.
    bench.platform.SetBusy(false);
}

}  // namespace

namespace {

// The lines of a text with CR LF or LF line ends.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // A final line end adds no empty line: "a\r\nb\n" gives "a" and "b".
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A whole number written as a report item (" 12 ", "-3 "); false when the text is none.
bool ReadNumberItem(std::string_view text, std::int64_t& value) {
    text = core::Trim(text);
    if (text.empty()) return false;
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    // At most 12 digits, so stoll cannot overflow; a lone '-' is rejected.
    if (text.empty() || text.size() > 12 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = std::stoll(std::string(text));
    if (negative) value = -value;
    return true;
}

// A position line of a block: first position, letters, last position in print zones.
struct PositionLine {
    std::int64_t first = 0, last = 0;
    bool letters = false;  // false for the empty block at the end
};

bool ReadPositionLine(std::string_view line, PositionLine& out) {
    std::vector<std::string_view> items;
    for (std::string_view rest = core::Trim(line); !rest.empty(); rest = core::Trim(rest)) {
        // Items are runs between spaces; repeated spaces are eaten by the Trim at the loop head.
        const std::size_t end = std::min(rest.find(' '), rest.size());
        items.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    // Three items are first, letters, last; two are the empty block, where only the numbers were
    // printed. Any other count, such as a caption, ends the block scan.
    if (items.size() != 2 && items.size() != 3) return false;
    out.letters = items.size() == 3;
    // Both numbers must read, or the line is not a position line.
    return ReadNumberItem(items.front(), out.first) && ReadNumberItem(items.back(), out.last);
}

}  // namespace

Spreadsheet BuildAlignmentHitTable(std::string_view reportText) {
    Spreadsheet sheet;
    sheet.sheetName = "BLAST";
    sheet.font = "Courier New";
    const auto text = [](std::string_view t) { return SheetCell{std::string(t), false}; };
    const auto number = [](std::int64_t v) { return SheetCell{std::to_string(v), true}; };
    sheet.rows.push_back({text("Query"), text("Orientation"), text("Sequence"), text("Similarity, %"),
                          text("Length, bp"), text("Query start"), text("Query end"), text("Sequence start"),
                          text("Sequence end")});
    const std::vector<std::string_view> lines = SplitLines(reportText);
    const std::string rule(34, '_');
    std::string query, orientation, sequence;
    bool expectQuery = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // A rule, any line, a rule: the middle line is the orientation title, and the next '>'
        // line is the query.
        if (line == rule && i + 2 < lines.size() && lines[i + 2] == rule) {
            orientation = std::string(core::Trim(lines[i + 1]));
            expectQuery = true;
            i += 2;
            continue;
        }
        if (line.starts_with(">")) {
            if (expectQuery) {
                // The line end is put back before HeaderName takes the name.
                query = core::HeaderName(std::string(line) + "\r\n");
                expectQuery = false;
            } else {
                // Any later '>' line names the database sequence for the alignments that follow
                // it.
                sequence = core::HeaderName(std::string(line) + "\r\n");
            }
            continue;
        }
        if (!line.starts_with("Similarity=")) continue;
        // "Similarity=85% 120 bp"
        const std::size_t percent = line.find('%');
        std::int64_t similarityValue = 0, length = 0;
        if (percent == std::string_view::npos) continue;
        // The similarity lies between the 11 characters of "Similarity=" and the percent sign; a
        // value that does not read stays 0.
        ReadNumberItem(line.substr(11, percent - 11), similarityValue);
        std::string_view rest = line.substr(percent + 1);
        if (rest.ends_with("bp")) rest.remove_suffix(2);
        ReadNumberItem(rest, length);
        // The blocks: query line, match line, database line, empty line.
        PositionLine queryFirst, databaseFirst, queryEnd, databaseEnd;
        bool any = false;
        // Blocks repeat every four lines from the line after the caption; the scan stops at the
        // first pair that are not position lines. Moving i to each block's database line makes the
        // outer loop skip the blocks.
        for (std::size_t k = i + 1; k + 2 < lines.size(); k += 4) {
            PositionLine q, d;
            if (!ReadPositionLine(lines[k], q) || !ReadPositionLine(lines[k + 2], d)) break;
            // The first block gives the start positions; the last block with letters gives the
            // ends, so the trailing empty block does not count.
            if (!any) queryFirst = q, databaseFirst = d, queryEnd = q, databaseEnd = d;
            any = true;
            if (q.letters) queryEnd = q;
            if (d.letters) databaseEnd = d;
            i = k + 2;
        }
        std::vector<SheetCell> row = {text(query), text(orientation), text(sequence), number(similarityValue),
                                      number(length)};
        // An alignment with no readable block gets a row of only five cells.
        if (any)
            row.insert(row.end(), {number(queryFirst.first), number(queryEnd.last),
                                   number(databaseFirst.first), number(databaseEnd.last)});
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

void ClearAlignmentWindow(AlignmentWindowFields& f) {
    // Only the query and the orientations are reset; the numeric boxes and the other checks keep
    // their values.
    const AlignmentWindowFields defaults;
    f.Text1.clear();
    f.Direct = defaults.Direct;
    f.AntiSense = defaults.AntiSense;
    f.Reverse = defaults.Reverse;
    f.AntiReverse = defaults.AntiReverse;
}

void FollowAlignmentAlgorithm(AlignmentWindowFields& f) {
    // The substring scan takes any size from 2, so the box is left as typed.
    if (f.algorithm == AlignmentAlgorithm::KmerAlignment) {
        f.wSizeLabel = "Initial searching word size, K= 2...N, nt:";
    } else if (f.PUPy) {
        f.wSizeLabel = "Initial searching word size, K= 11, nt:";
        f.wSize = "11";
    } else {
        f.wSizeLabel = "Initial searching word size, K= 7 or 11, nt:";
        // Example: "9" becomes "11" and "5" becomes "7".
        f.wSize = LeadingWholeNumber(f.wSize) < 8 ? "7" : "11";
    }
}

namespace tasks {

void RegisterAlignmentTasks(std::vector<TaskInfo>& list) {
    list.push_back({"Alignment",
                    "Alignment Search",
                    {"Dialog.wSize", "Dialog.fSize", "Dialog.SecFilter", "Dialog.gSize", "Dialog.SimilarText",
                     "Dialog.OutputWidth", "Dialog.VectorAlignment", "Dialog.KmerAlignment", "Dialog.PUPy",
                     "Dialog.Direct", "Dialog.AntiSense", "Dialog.Reverse", "Dialog.AntiReverse",
                     "Dialog.AlignCheck", "Dialog.ShowSeq", "Dialog.CapsCheck", "ListDNA"},
                    RunAlignment});
    list.push_back({"AlignmentTable", "Alignment Hit Table", {}, [](Workbench& bench) {
                        // Text without "Similarity=" has no alignment line for the table, so
                        // nothing is written.
                        if (core::Find(bench.EditorText(), "Similarity=") == core::kNotFound) {
                            bench.platform.ShowMessage(
                                "No alignment in this text: open a report of the alignment search.");
                            return;
                        }
                        bench.WriteSpreadsheetReport(BuildAlignmentHitTable(bench.EditorText()));
                    }});
}

void AddAlignmentFields(std::vector<FieldBinding>& table) {
    constexpr std::string_view window = "Dialog";
    // The algorithm buttons also retitle the word-size box and set it to a size their
    // search takes.
    auto algorithmButton = [](std::string_view name, std::string_view caption, AlignmentAlgorithm value) {
        FieldBinding button = OptionButton(
            "Dialog", name, caption, value, AlignmentAlgorithm::VectorAlignment,
            [](auto& b) -> auto& { return b.alignmentWindow.algorithm; });
        // Wraps the generic setter: only an accepted "1", the button being chosen, re-runs
        // FollowAlignmentAlgorithm, so clearing a button leaves the word size alone.
        button.set = [inner = button.set](Workbench& b, std::string_view typed) {
            const bool accepted = inner(b, typed);
            if (accepted && typed == "1") FollowAlignmentAlgorithm(b.alignmentWindow);
            return accepted;
        };
        return button;
    };
    table.insert(
        table.end(),
        {
            TextField(
                window, "Text1", "Query sequences", "",
                [](auto& b) -> auto& { return b.alignmentWindow.Text1; }),
            TextField(
                window, "wSize", "Initial searching word size, K= 7 or 11, nt:", "7",
                [](auto& b) -> auto& { return b.alignmentWindow.wSize; }),
            TextField(
                window, "fSize", "Filter minimal string length, K+1...N:", "15",
                [](auto& b) -> auto& { return b.alignmentWindow.fSize; }),
            TextField(
                window, "SecFilter", "Minimal alignment string length, K+2...N:", "20",
                [](auto& b) -> auto& { return b.alignmentWindow.SecFilter; }),
            TextField(
                window, "gSize", "Gap size between strings, 0...N, nt:", "20",
                [](auto& b) -> auto& { return b.alignmentWindow.gSize; }),
            TextField(
                window, "SimilarText", "Local similarity, 50...100%:", "85",
                [](auto& b) -> auto& { return b.alignmentWindow.SimilarText; }),
            TextField(
                window, "OutputWidth", "Output width, 10...5000, nt:", "500",
                [](auto& b) -> auto& { return b.alignmentWindow.OutputWidth; }),
            algorithmButton("VectorAlignment", "Position-based alignment algorithm (instant search)",
                            AlignmentAlgorithm::VectorAlignment),
            algorithmButton("KmerAlignment",
                            "Standard algorithm (slow search for long length sequence, < 100,000)",
                            AlignmentAlgorithm::KmerAlignment),
            CheckField(
                window, "PUPy", "Purine-Pyrimidine's search", false,
                [](auto& b) -> auto& { return b.alignmentWindow.PUPy; },
                [](Workbench& b, bool on) {
                    // Stored first, since FollowAlignmentAlgorithm reads PUPy to pick K.
                    b.alignmentWindow.PUPy = on;
                    FollowAlignmentAlgorithm(b.alignmentWindow);
                }),
            CheckField(
                window, "Direct", "Direct ", true, [](auto& b) -> auto& { return b.alignmentWindow.Direct; }),
            CheckField(
                window, "AntiSense", "Antisense", true,
                [](auto& b) -> auto& { return b.alignmentWindow.AntiSense; }),
            CheckField(
                window, "Reverse", "Reverse", false,
                [](auto& b) -> auto& { return b.alignmentWindow.Reverse; }),
            CheckField(
                window, "AntiReverse", "Antisense Reverse", true,
                [](auto& b) -> auto& { return b.alignmentWindow.AntiReverse; }),
            CheckField(
                window, "AlignCheck", "Show alignment", true,
                [](auto& b) -> auto& { return b.alignmentWindow.AlignCheck; }),
            CheckField(
                window, "ShowSeq", "Extract sequence", false,
                [](auto& b) -> auto& { return b.alignmentWindow.ShowSeq; }),
            CheckField(
                window, "CapsCheck", "Show uppercase sequence", true,
                [](auto& b) -> auto& { return b.alignmentWindow.CapsCheck; }),
        });
}

}  // namespace tasks

}  // namespace amplora::app
