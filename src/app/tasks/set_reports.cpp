// The working set written out: joined, as tables, as a spreadsheet, its names, and fragments
// by the positions written in the headers.
#include <string>

#include "app/help_text.hpp"
#include "app/tasks/tasks.hpp"
#include "core/file_error.hpp"
#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"

namespace amplora::app::tasks {

namespace {

// Picks the letters a record contributes: its DNA text when the bench's kind is Dna, its protein
// text otherwise; the name list and the header-position cutter do not use it.
const std::string& TextOf(const Workbench& bench, const seqio::SequenceRecord& record) {
    return bench.Kind() == seqio::SequenceKind::Dna ? record.sequence : record.protein;
}

// Writes one FASTA record with a bare ">" header and every record's text run together on a single
// line with no separator; an empty working set writes no report at all.
void JoinAllSequences(Workbench& bench) {
    if (bench.WorkingSet.empty()) return;
    core::ReportWriter report(bench.files.reportFile);
    report.WriteLine(">");
    for (const auto& record : bench.WorkingSet) report.Write(TextOf(bench, record));
    report.WriteLine();
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
}

// Unlike the other reports here it has no empty check, so an empty set still opens, closes and
// records an empty report file.
void WriteTable(Workbench& bench, char separator) {
    core::ReportWriter report(bench.files.reportFile);
    for (const auto& record : bench.WorkingSet)
        if (!record.sequence.empty())
            report.WriteLine(core::HeaderName(record.header) + separator + TextOf(bench, record));
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
}

// Each row holds two cells, the upper-cased name and the record's text; the sheet is named DataSet
// and set in Courier New.
void ExportSpreadsheet(Workbench& bench) {
    if (bench.WorkingSet.empty()) return;
    // The spreadsheet goes beside the report file with an .xlsx extension, through
    // WriteSpreadsheetReport.
    Spreadsheet sheet{"DataSet", "Courier New", {}};
    for (const auto& record : bench.WorkingSet)
        sheet.rows.push_back({{core::ToUpper(core::HeaderName(record.header))}, {TextOf(bench, record)}});
    bench.WriteSpreadsheetReport(sheet);
}

// One name per line, in working-set order, with no sequence text.
void ShowSequenceNames(Workbench& bench) {
    if (bench.WorkingSet.empty()) return;
    core::ReportWriter report(bench.files.reportFile);
    for (const auto& record : bench.WorkingSet) report.WriteLine(core::HeaderName(record.header));
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
}

// Fragments named in the header: ">name 100 250" gives letters 100 to 250; a single or last
// number runs to the end.
void CutAtHeaderPositions(Workbench& bench) {
    if (bench.WorkingSet.empty()) return;
    core::ReportWriter report(bench.files.reportFile);
    for (const auto& record : bench.WorkingSet) {
        // The header is copied as it stands, and a line end is added only when it lacks its own
        // CRLF, so each header takes exactly one line.
        report.Write(record.header);
        if (!record.header.ends_with("\r\n")) report.WriteLine();
        // Positions count from 1 and are capped at the sequence length, which also replaces any
        // value below 1.
        const auto length = static_cast<std::int64_t>(record.sequence.size());
        std::vector<std::int64_t> values;
        std::string_view rest = record.header;
        // Pieces between single spaces; the first is the name. The line end is the last piece
        // and reads as 0, which stands for the sequence length.
        for (bool first = true; !rest.empty(); first = false) {
            const std::size_t space = rest.find(' ');
            const std::string_view piece = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
            // The first piece is the name and is never read as a number; blank pieces from doubled
            // spaces are dropped, so "5  20" still yields two values.
            if (first || core::Trim(piece).empty()) continue;
            const std::int64_t value = core::ParseUnsigned(piece);
            // Any value below 1 becomes the length, so a 0 reads as "to the end".
            values.push_back(value < 1 ? length : value);
        }
        // Values pair up in order as start and end; a lone last value without a partner writes
        // nothing.
        for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
            const std::int64_t start = values[i], end = values[i + 1];
            // A pair whose start is not before its end, such as "20 5" or "7 7", is skipped
            // without output.
            if (start >= end) continue;
            report.WriteLine(">" + std::to_string(start) + "-" + std::to_string(end));
            const std::string_view sequence = record.sequence;
            // The end is capped at the length: with 12 letters, "5 20" writes ">5-20" then
            // substr(4, 12-5+1), the 8 letters from 5 to 12; a start past 12 writes an empty line.
            report.WriteLine(start > length ? std::string_view{}
                                            : sequence.substr(static_cast<std::size_t>(start - 1),
                                                              static_cast<std::size_t>(std::min(end, length) -
                                                                                       start + 1)));
        }
        // A blank line closes every record, even one that yielded no fragments.
        report.WriteLine();
    }
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
}

}  // namespace

// Entries give a key, a menu title, a field list and a routine; ListDNA appears only for the
// routines that choose the text through TextOf.
void RegisterSetReports(std::vector<CommandInfo>& list) {
    list.push_back({"mnuJoin", "Join All Sequences", {"ListDNA"}, JoinAllSequences});
    list.push_back(
        {"mnuTabTable", "Tab-Table Format", {"ListDNA"}, [](Workbench& b) { WriteTable(b, '\t'); }});
    list.push_back(
        {"mnuBlankTable", "Blank-Table Format", {"ListDNA"}, [](Workbench& b) { WriteTable(b, ' '); }});
    list.push_back({"mnuExcel", "Excel Sheet", {"ListDNA"}, ExportSpreadsheet});
    list.push_back({"mnuName", "Show Sequence Names", {}, ShowSequenceNames});
    // The position cutter reads record.sequence directly, so its field list is empty.
    list.push_back({"PositionCutter", "Position Cutter", {}, CutAtHeaderPositions});
    // The help command is registered with the set reports and reads no fields.
    list.push_back({"mnuFastHelp", "PCR Help", {}, WriteOptionHelp});
}

}  // namespace amplora::app::tasks
