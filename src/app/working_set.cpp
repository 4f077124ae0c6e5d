/*
 * Turns the editor text and loaded files into the working set and fills the status texts from it.
 * Interpret reads the editor text into WorkingSet through the sequence reader, then writes a DNA
 * or protein summary into statusBar1; SelectKind and ToggleInterpretation run it again, and per
 * the header comment setting the editor text reads it unless memory mode is on. The memory loaders
 * fill WorkingSet themselves and turn memoryMode on before clearing the editor, so the emptied
 * editor does not clear the set they build. OpenFile and LoadAllFilesFromFolder turn memoryMode
 * off so that their text is read.
 */
#include "app/working_set.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/workbench.hpp"
#include "core/composition.hpp"
#include "core/file_error.hpp"
#include "core/format.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"
#include "seqio/text_file.hpp"

namespace amplora::app {

namespace {

// Sums the per-record counts; R takes A and G plus the ambiguity code R, and Y takes T and C plus
// Y. With A=3 G=2 T=4 C=1 and no ambiguity codes, R=5 and Y=5, and CG% uses the composition's
// gcCount over the 10 bases.
void SummariseDna(Workbench& bench) {
    std::int64_t total = 0, a = 0, t = 0, c = 0, g = 0, n = 0, r = 0, y = 0;
    double cg = 0;
    for (const auto& record : bench.WorkingSet) {
        const core::Composition comp = core::ComputeComposition(record.sequence);
        total += static_cast<std::int64_t>(record.sequence.size());
        a += comp.a, t += comp.t, c += comp.c, g += comp.g, n += comp.n;
        r += comp.a + comp.g + comp.r;
        y += comp.t + comp.c + comp.y;
        cg += comp.gcCount;
    }
    // Records that hold no bases empty the set, and Interpret then stops before writing the layout
    // name.
    if (total == 0) {
        bench.WorkingSet.clear();
        return;
    }
    bench.statusBar1[0] = std::to_string(bench.WorkingSet.size()) + " : " + std::to_string(total) + "bp";
    std::string composition = "A=" + std::to_string(a) + " T=" + std::to_string(t) +
                              " C=" + std::to_string(c) + " G=" + std::to_string(g) +
                              " N=" + std::to_string(n) + " R=" + std::to_string(r) +
                              " Y=" + std::to_string(y);
    // Both must be nonzero to divide; the smaller sum goes on top, so the ratio shown never
    // exceeds 1.
    if (r > 0 && y > 0) {
        composition +=
            r <= y ? " R/Y=" + core::FormatMask(static_cast<double>(r) / static_cast<double>(y), "0.00#")
                   : " Y/R=" + core::FormatMask(static_cast<double>(y) / static_cast<double>(r), "0.00#");
    }
    composition += " CG%=" + core::FormatMask(100.0 * cg / static_cast<double>(total), "##0.0");
    bench.statusBar1[1] = composition;
}

void SummariseProtein(Workbench& bench) {
    std::int64_t total = 0, dna = 0;
    double mass = 0;
    for (const auto& record : bench.WorkingSet) {
        total += static_cast<std::int64_t>(record.protein.size());
        dna += static_cast<std::int64_t>(record.sequence.size());
        // Rounded to whole daltons after each addition, half to even.
        mass = std::nearbyint(mass + core::ProteinMolecularWeight(record.protein));
    }
    bench.statusBar1[0] = "Protein";
    bench.statusBar1[1] = std::to_string(bench.WorkingSet.size()) + " : " + std::to_string(total) + "aa   " +
                          core::FormatMask(mass, "0") + " D : DNA: " + std::to_string(dna) + "bp";
}

}  // namespace

// Does nothing while interpretation is off. Otherwise it resets the global options and the status
// hints before anything is read.
void Interpret(Workbench& bench) {
    if (!bench.interpretation) return;
    bench.globalOptionText.clear();
    const std::string& text = bench.EditorText();
    bench.statusBar1 = {"", " F12 for activation or deactivation interpretation", " F5 - Run"};
    // An emptied editor holds no sequence: a run must not work on what the user cleared away.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        bench.WorkingSet.clear();
        bench.SetLayout(seqio::InputLayout::Raw, false);
        return;
    }
    // Text that is not blank but fails this test leaves the working set as it was.
    if (!core::LooksLikeSequence(text)) return;
    // The check on designOptionText stops an endless loop: options that themselves held "/?" would
    // bring it back with each new interpretation.
    if (core::Find(text, "/?") != core::kNotFound &&
        core::Find(bench.designOptionText, "/?") == core::kNotFound) {
        // "/?" in a header stands for the current design options; the edit interprets again.
        bench.SetEditorText(core::ReplaceAll(text, "/?", bench.designOptionText));
        return;
    }
    // Uses the first "//" and the first "\\" in the text; nothing is taken when the closing mark
    // comes first.
    const std::size_t open = core::Find(text, "//");
    const std::size_t close = core::Find(text, "\\\\");
    if (open != core::kNotFound && close != core::kNotFound && close > open)
        bench.globalOptionText = text.substr(open + 2, close - open - 2);

    bench.platform.SetBusy(true);
    const auto outcome =
        seqio::ReadSequenceText(text, bench.WorkingSet, seqio::SetName::Working, bench.Kind());
    bench.platform.SetBusy(false);
    bench.SetLayout(outcome.layout, outcome.capacityReached);
    if (bench.WorkingSet.empty()) return;
    // The layout's numeric value chooses the summary: DNA below 4 and protein below 3 get
    // composition or mass, and higher layouts show only the record count.
    const int layout = static_cast<int>(outcome.layout);
    if (bench.Kind() == seqio::SequenceKind::Dna) {
        if (layout < 4)
            SummariseDna(bench);
        else
            bench.statusBar1[0] = std::to_string(bench.WorkingSet.size());
        // SummariseDna may have cleared the set.
        if (bench.WorkingSet.empty()) return;
    } else if (layout < 3) {
        SummariseProtein(bench);
    } else {
        bench.statusBar1[0] = "Protein";
        bench.statusBar1[1] = std::to_string(bench.WorkingSet.size());
    }
    bench.statusBar1[2] = seqio::LayoutDisplayName(outcome.layout);
}

void ToggleInterpretation(Workbench& bench) {
    bench.interpretation = !bench.interpretation;
    Interpret(bench);
}

// The caption is reset first. Text that does not look like a sequence leaves PrimerListSet
// unchanged. Two primers of 20 and 22 nt give "Pre-designed primer list: 2 - 42nt".
void SetPrimerList(Workbench& bench, std::string text) {
    bench.main.ListPrimerRefer = std::move(text);
    const std::string& box = bench.main.ListPrimerRefer;
    bench.statusBeacon = "Pre-designed primer list (Ctrl-V)(Optional):";
    if (!core::LooksLikeSequence(box)) return;
    bench.platform.SetBusy(true);
    seqio::ReadSequenceText(box, bench.PrimerListSet, seqio::SetName::PrimerList, bench.Kind());
    bench.platform.SetBusy(false);
    std::size_t total = 0;
    for (const auto& record : bench.PrimerListSet) total += record.sequence.size();
    const std::size_t count = bench.PrimerListSet.size();
    if (count == 0)
        bench.statusBeacon = "Pre-designed primer list (Ctrl-V)(Optional):" + std::string(15, ' ');
    else if (count == 1)
        bench.statusBeacon = "Primer: " + std::to_string(total) + "nt" + std::string(39, ' ');
    else
        bench.statusBeacon =
            "Pre-designed primer list: " + std::to_string(count) + " - " + std::to_string(total) + "nt";
}

// Interpret runs again because Kind() decides how the editor text is read.
void SelectKind(Workbench& bench, seqio::SequenceKind kind) {
    bench.main.ListDNA = kind == seqio::SequenceKind::Dna ? 0 : 1;
    bench.legend = kind == seqio::SequenceKind::Dna ? kDnaLegend : kProteinLegend;
    Interpret(bench);
}

// The status texts are set after the editor is cleared, replacing whatever interpretation wrote.
void NewDocument(Workbench& bench) {
    bench.WorkingSet.clear();
    bench.main.ListDNA = 0;
    bench.legend = kDnaLegend;
    bench.interpretation = true;
    bench.memoryMode = false;
    bench.main.pcrMode = PcrMode::nPCR;
    bench.SetEditorText("");
    bench.statusBar1 = {"", "F12 for activation or deactivation interpretation loading sequence",
                        "F5 - Run "};
}

void OpenFile(Workbench& bench, const std::filesystem::path& path) {
    const std::string text = seqio::LoadTextFile(path);
    bench.memoryMode = false;
    bench.statusBar2[1] = path.string();
    bench.SetEditorText(text);
}

namespace {

// The file's lines, trimmed and lower-cased, empty ones left out.
std::vector<std::string> TrimmedLowerLines(const std::filesystem::path& path) {
    const std::string text = seqio::LoadTextFile(path);
    std::vector<std::string> lines;
    // Splits only at "\r\n". After the last line, start moves past the end and the loop stops.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = core::Find(text, "\r\n", start);
        if (end == core::kNotFound) end = text.size();
        const std::string_view line = core::Trim(std::string_view(text).substr(start, end - start));
        if (!line.empty()) lines.push_back(core::ToLower(line));
        start = end + 2;
    }
    return lines;
}

}  // namespace

// A line containing '>' starts a new record named by that line plus " \r\n", and later lines are
// appended to its sequence. Lines before the first header are dropped. Headers are lower-cased
// too.
void LoadToMemory(Workbench& bench, const std::filesystem::path& path) {
    const std::vector<std::string> lines = TrimmedLowerLines(path);
    bench.memoryMode = true;
    bench.SetEditorText("");
    bench.statusBar1[0].clear();
    bench.platform.SetBusy(true);
    bench.WorkingSet.clear();
    std::size_t total = 0;
    for (const std::string& line : lines) {
        if (line.find('>') != std::string::npos) {
            bench.WorkingSet.push_back({line + " \r\n", {}, {}, 0});
        } else if (!bench.WorkingSet.empty()) {
            bench.WorkingSet.back().sequence += line;
            // The total counts sequence characters only, and it is labelled "bp" even when the
            // kind is protein.
            total += line.size();
        }
    }
    // Read as protein, the records carry their protein texts, which Join and the tables write.
    if (bench.Kind() == seqio::SequenceKind::Protein)
        for (auto& record : bench.WorkingSet) record.protein = core::CleanProtein(record.sequence);
    bench.platform.SetBusy(false);
    if (!bench.WorkingSet.empty())
        bench.statusBar1[0] = std::to_string(bench.WorkingSet.size()) + " : " + std::to_string(total) + "bp";
}

// Any line containing '>' is dropped, not only lines that start with it. ">chr1\r\nACGT\r\n ac "
// gives "acgtac".
std::string ChromosomeSequence(std::string_view text) {
    // Header lines are dropped; the rest is one sequence. Line ends never reach the lines here,
    // as every kind of line end splits the text.
    std::string sequence;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = core::Find(text, "\r\n", start);
        if (end == core::kNotFound) end = text.size();
        const std::string_view line = core::Trim(text.substr(start, end - start));
        if (!line.empty() && line.find('>') == std::string_view::npos) sequence += core::ToLower(line);
        start = end + 2;
    }
    return sequence;
}

void OpenSingleChromosome(Workbench& bench, const std::filesystem::path& path) {
    std::string sequence = ChromosomeSequence(seqio::LoadTextFile(path));
    // The set is given its one record before the editor is cleared; with memoryMode on, clearing
    // leaves the record in place for the assignment below.
    bench.WorkingSet.assign(1, seqio::SequenceRecord{});
    bench.memoryMode = true;
    bench.SetEditorText("");
    bench.WorkingSet[0].sequence = std::move(sequence);
    bench.statusBar1[0] = "1 : " + std::to_string(bench.WorkingSet[0].sequence.size()) + "bp";
}

// Concatenates every non-directory entry of the folder into the report file, each under a ">"
// header of its file name and followed by a blank line. It then loads that file as editor text to
// be interpreted, and the report file's earlier content is overwritten.
void LoadAllFilesFromFolder(Workbench& bench, const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (!entry.is_directory(ec)) entries.push_back(entry.path());
    // ec can also be set by is_directory on an entry, and that too ends in this error.
    if (ec) throw core::FileError(folder, "cannot list folder");
    // Sorting fixes the order of the records, which the directory iteration does not.
    std::sort(entries.begin(), entries.end());
    core::ReportWriter joined(bench.files.reportFile);
    for (const auto& entry : entries) {
        joined.WriteLine(">" + entry.filename().string());
        const std::string text = seqio::LoadTextFile(entry);
        joined.Write(text);
        // A file without a final line end gets one, so the blank line after it really separates
        // the records.
        if (!text.empty() && !text.ends_with("\r\n")) joined.WriteLine();
        joined.WriteLine();
    }
    joined.Close();
    bench.statusBar2[1] = bench.files.reportFile.string();
    bench.memoryMode = false;
    bench.SetEditorText(seqio::LoadTextFile(bench.files.reportFile));
}

}  // namespace amplora::app
