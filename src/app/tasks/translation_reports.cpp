// Translation of every sequence in twelve frames (or back-translation of every protein), and
// the conversion report: complement, reverse, line wrapping, renumbering.
#include <string>

#include "app/tasks/tasks.hpp"
#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "core/translation.hpp"

namespace amplora::app::tasks {

namespace {

// Drops one trailing CRLF so that WriteLine does not add a second line end after the header.
std::string_view HeaderLine(std::string_view header) {
    return header.ends_with("\r\n") ? header.substr(0, header.size() - 2) : header;
}

// For DNA, translates each cleaned sequence in three frames on four strands; for protein, writes
// the protein and its back-translation with three transforms of it.
void TranslationReport(Workbench& bench) {
    const bool dna = bench.Kind() == seqio::SequenceKind::Dna;
    const bool showLength = bench.files.ShowLength;
    core::ReportWriter report(bench.files.reportFile);
    for (const auto& record : bench.WorkingSet) {
        report.WriteLine(HeaderLine(record.header));
        if (dna) {
            // Length and translation both use the cleaned DNA, so any characters the cleaning
            // drops are neither counted nor translated.
            const std::string sequence = core::CleanDna(record.sequence);
            if (showLength) report.WriteLine(std::to_string(sequence.size()) + " bases");
            // The direct strand is passed mode 0, the other three use the complement, reverse and
            // reverse-complement modes.
            const std::pair<const char*, int> strands[] = {
                {">Direct_Frame", 0},
                {">AntiSense_Reverse_Frame", core::kReverseComplement},
                {">Antisense_Frame", core::kComplement},
                {">Reverse_Frame", core::kReverse}};
            for (const auto& [label, mode] : strands) {
                const std::string strand = core::TransformSequence(sequence, mode);
                // Three frames per strand give twelve blocks per record, each labelled like
                // ">Direct_Frame2".
                for (std::size_t frame = 1; frame <= 3; ++frame) {
                    report.WriteLine(label + std::to_string(frame));
                    report.WriteLine(core::TranslateDna(
                        std::string_view(strand).substr(std::min(frame - 1, strand.size()))));
                    report.WriteLine();
                }
            }
        } else {
            // The length counts amino acids of the protein as stored, not of its back-translation.
            if (showLength) report.WriteLine(std::to_string(record.protein.size()) + " amino acids");
            report.WriteLine(record.protein);
            report.WriteLine();
            // Back-translated once; the four blocks below are transforms of this one text.
            const std::string back = core::BackTranslateProtein(record.protein);
            const std::pair<const char*, int> strands[] = {
                {">Degenerate_DNA ", 0},
                {">AntiSense_Reverse_DNA", core::kReverseComplement},
                {">Antisense_DNA", core::kComplement},
                {">Reverse_DNA", core::kReverse}};
            for (const auto& [label, mode] : strands) {
                report.WriteLine(label);
                report.WriteLine(core::TransformSequence(back, mode));
                report.WriteLine();
            }
        }
    }
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
}

// The protein seen through its degenerate DNA: complement, then translated again.
std::string ComplementProtein(std::string_view protein) {
    // Back-translates, complements, then translates again, so the result has the protein's length
    // in codons.
    return core::TranslateDna(
        core::TransformSequence(core::BackTranslateProtein(protein), core::kComplement));
}

// Modes 1, 2 and 3 are antisense, reverse and antisense reverse; 4 wraps lines; 7 replaces names
// with numbers; other modes write the text unchanged.
void ConversionReport(Workbench& bench, int mode) {
    const bool dna = bench.Kind() == seqio::SequenceKind::Dna;
    // The numbering base comes from the primer-list field; with "100" the records become ">101 ",
    // ">102 " and so on.
    const std::int64_t firstNumber = core::ParseUnsigned(bench.main.ListPrimerRefer);
    core::ReportWriter report(bench.files.reportFile);
    // The index counts every record, including those skipped for empty text, so numbers stay tied
    // to record positions.
    std::int64_t index = 0;
    for (const auto& record : bench.WorkingSet) {
        ++index;
        const std::string text = dna ? core::CleanDna(record.sequence) : record.protein;
        // Records with nothing left after cleaning produce no output at all, not even a header.
        if (text.empty()) continue;
        std::string out;
        // 250 letters give lines of 100, 100 and 50; 200 letters add an empty third piece whose
        // line end the trimming removes, ending the text after the second piece's CRLF.
        if (mode == 4) {
            // Lines of 100 letters; a final piece follows even when it is empty.
            for (std::size_t p = 0; p <= text.size(); p += 100) out += text.substr(p, 100) + "\r\n";
            out.resize(out.size() - 2);
        } else if (dna) {
            // DNA uses the matching strand transform for modes 1 to 3 and the cleaned text
            // unchanged otherwise.
            out = mode >= 1 && mode <= 3 ? core::TransformSequence(text, mode) : text;
        } else {
            // The reverse is computed for every protein record whatever the mode, since mode 3
            // needs it as well as mode 2.
            const std::string reversed = core::TransformSequence(text, core::kReverse);
            // A protein has no complement of its own, so modes 1 and 3 go through
            // ComplementProtein.
            out = mode == 1   ? ComplementProtein(text)
                  : mode == 2 ? reversed
                  : mode == 3 ? ComplementProtein(reversed)
                              : text;
        }
        // Numbered headers replace the name entirely; otherwise DNA headers are rebuilt from the
        // name and protein headers keep their whole line.
        if (mode == 7)
            report.WriteLine(">" + std::to_string(firstNumber + index) + " ");
        else
            report.WriteLine(dna ? ">" + core::HeaderName(record.header)
                                 : std::string(HeaderLine(record.header)));
        // The length printed is of the text before conversion, which for DNA is after cleaning.
        if (bench.files.ShowLength) report.WriteLine(std::to_string(text.size()));
        report.WriteLine(out);
        // Only protein records are followed by a blank line.
        if (!dna) report.WriteLine();
    }
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
}

}  // namespace

void RegisterTranslationReports(std::vector<CommandInfo>& list) {
    list.push_back({"mnuDNAProtein", "DNA <=> Protein", {"ListDNA", "ShowLength"}, TranslationReport});
    // Keys map to modes; the titles below pair with them by index, so both arrays must keep the
    // same order and length.
    const std::pair<std::string_view, int> conversions[] = {{"mnuClean", 0},
                                                            {"mnuInverte", 2},
                                                            {"mnuAntisense", 1},
                                                            {"mnuAntiReverse", 3},
                                                            {"mnuNameConvert", 7}};
    const std::string_view titles[] = {"Show Sequence", "Reverse Sequence", "AntiSense Sequence",
                                       "AntiSense Reverse Sequence", "Name to Number List"};
    for (std::size_t i = 0; i < std::size(conversions); ++i) {
        const int mode = conversions[i].second;
        list.push_back({conversions[i].first,
                        titles[i],
                        {"ListDNA", "ListPrimerRefer", "ShowLength"},
                        [mode](Workbench& b) { ConversionReport(b, mode); }});
    }
}

}  // namespace amplora::app::tasks
