/*
 * Moves the design options between the options window's text boxes, the Workbench's design
 * parameters and reaction conditions, and an options file. ApplyWindowValues parses every box and
 * replaces out-of-range values with defaults or limits. It writes most corrections back into their
 * boxes and finishes by refreshing the option text; ResetToDefaults and SaveOptionsFile both go
 * through it. LoadOptionsFile mostly fills boxes and conditions, so the lengths, Tm and CG values
 * reach the parameters only when ApplyWindowValues runs later. LoadDataset reads a reference
 * dataset, and ClickSynchronizing reloads it whenever the mode changes, because the mode decides
 * whether sequences are merged.
 */
#include "app/options.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "app/workbench.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/text.hpp"
#include "design/design_parameters.hpp"
#include "seqio/text_file.hpp"

namespace amplora::app {

namespace {

using core::ParseReal;
using core::ParseUnsigned;
using core::ShortestText;

// Reads a whole-number box; a corrected value is written back into it.
std::int32_t ReadLength(std::string& box, auto&& correct) {
    const std::int32_t typed = ParseUnsigned(box);
    const std::int32_t value = correct(typed);
    // The box keeps the user's text when the value is accepted. When the value is corrected, for
    // example a minimum length of 8 becoming 20, the box then reads "20".
    if (value != typed) box = std::to_string(value);
    return value;
}

float ReadReal(std::string& box, auto&& correct) {
    const float typed = ParseReal(box);
    const float value = correct(typed);
    // The box is rewritten in the shortest text form only when the correction changed the value.
    if (value != typed) box = ShortestText(value);
    return value;
}

std::string ReadPattern(std::string& box) {
    std::string pattern = design::NormalizeEndPattern(box);
    // Patterns shorter than three letters fall back to `"nnn"`. The box always shows the
    // normalized pattern.
    if (pattern.size() < 3) pattern = "nnn";
    box = pattern;
    return pattern;
}

}  // namespace

void ResetToDefaults(Workbench& bench) {
    // The model is not held in the window fields, so it is reset here separately.
    bench.conditions.nearestNeighbourModel = 0;
    bench.options = OptionsWindowFields{};
    bench.parameters.datasetText.clear();
    // ApplyWindowValues sets `copyTest` again from the same default box.
    bench.parameters.copyTest = bench.options.Sitedupl ? 1 : 0;
    ApplyWindowValues(bench);
}

void ApplyWindowValues(Workbench& bench) {
    OptionsWindowFields& o = bench.options;
    design::DesignParameters& p = bench.parameters;
    // For example, 30 becomes 80, 120 becomes 100, and 75 is kept.
    p.percentSimilarity = ReadReal(o.TextSimProc, [](float v) {
        return v < 40 ? 80.0f : v > 100 ? 100.0f : v;
    });
    p.pattern5 = ReadPattern(o.Primer5end);
    p.pattern3 = ReadPattern(o.Primer3end);
    // The dimer values are corrected in the record only.
    const std::int32_t dimer3 = ParseUnsigned(o.DimerSize3End);
    // Below 5 gives 5, but above 10 gives 7, not 10. So 4 becomes 5 and 12 becomes 7.
    p.dimer3End = dimer3 < 5 ? 5 : dimer3 > 10 ? 7 : dimer3;
    const std::int32_t dimerInside = ParseUnsigned(o.DimerSizeCentral);
    // For example, 3 becomes 5 and 20 becomes 15.
    p.dimerInternal = std::clamp(dimerInside, 5, 15);
    const float similarity = ParseReal(o.DimerSimilarity);
    // For example, 120 becomes 100 and 40 becomes 80.
    p.dimerSimilarity = similarity > 100 ? 100.0f : similarity < 50 ? 80.0f : similarity;
    p.copyTest = o.Sitedupl ? 1 : 0;
    // Lengths beyond the longest primer any design makes are held at it.
    p.minLength =
        ReadLength(o.MinLenText, [](std::int32_t v) { return v < 12 ? 20 : design::HeldPrimerLength(v); });
    // This must follow the minimum, because the maximum is raised to it. A minimum of 20 with a
    // typed maximum of 18 gives 20.
    p.maxLength = ReadLength(o.MaxLenText, [&](std::int32_t v) {
        v = design::HeldPrimerLength(v);
        return v < p.minLength ? p.minLength : v;
    });
    // Each Tm10 bound is checked on its own, and the minimum is never compared with the maximum.
    p.maxTm10 = ReadReal(o.MaxTm10Text, [](float v) { return v < 10 || v > 50 ? 45.0f : v; });
    p.minTm10 = ReadReal(o.MinTm10Text, [](float v) { return v < 10 || v > 47 ? 35.0f : v; });
    p.maxCg = ReadReal(o.MaxCGText, [](float v) { return v < 10 ? 65.0f : v; });
    p.minCg = ReadReal(o.MinCGText, [](float v) { return v < 10 ? 40.0f : v; });
    p.maxTm = ReadReal(o.MaxTmText, [](float v) { return v < 40 ? 65.0f : v; });
    p.minTm = ReadReal(o.MinTmText, [](float v) { return v < 20 ? 50.0f : v; });

    // Ammonium sulphate gives two monovalent ions; KClText keeps what was typed.
    double nh4 = core::ParseRealDouble(o.NH4Text);
    // An ammonium value above 1 M is dropped to 0. For example, KCl 0.05 with NH4 0.01 gives 0.07
    // M monovalent.
    if (nh4 > 1) nh4 = 0;
    double kcl = core::ParseRealDouble(o.KClText) + 2 * nh4;
    // A sum that is zero, negative or above 1 M falls back to the default.
    if (kcl <= 0 || kcl > 1) kcl = core::kDefaultKClConcentration;
    bench.conditions.kclConcentration = kcl;
    o.NH4Text = core::FormatMask(nh4, "0.0###");
    double mg = core::ParseRealDouble(o.MgCl2Text);
    if (mg <= 0 || mg > 1) mg = core::kDefaultMgCl2Concentration;
    bench.conditions.mgcl2Concentration = mg;
    o.MgCl2Text = core::FormatMask(mg, "0.0###");
    double nanomolar = core::ParseRealDouble(o.PrimerText);
    if (nanomolar <= 0 || nanomolar > 2000) nanomolar = 200;
    bench.conditions.primerConcentration = nanomolar * 1e-8;  // 200 nM is held as 2e-6
    o.PrimerText = core::FormatMask(nanomolar, "####");
    // This runs last, so the published text reflects the corrected parameters.
    PublishOptionText(bench);
}

void PublishOptionText(Workbench& bench) {
    bench.designOptionText = design::OptionText(bench.parameters, bench.options.Overlapping);
}

void SaveOptionsFile(Workbench& bench, const std::filesystem::path& path) {
    // The window is applied first, so the file holds corrected values and the boxes are updated
    // too.
    ApplyWindowValues(bench);
    const design::DesignParameters& p = bench.parameters;
    const core::ReactionConditions& c = bench.conditions;
    core::ReportWriter file(path);
    // LoadOptionsFile finds these keys ignoring letter case, with the blanks around `=`, so keys
    // and spacing must match on both sides.
    file.WriteLine("[General Primers Parameters]");
    file.WriteLine("OutputFileName = " + bench.files.reportFile.string());
    file.WriteLine("SynchronizingParameters = " + std::to_string(p.synchronizingParameters));
    file.WriteLine("KClConcentration(M) = " + core::FormatMask(c.kclConcentration, "0.0###"));
    file.WriteLine("MgCl2Concentration(M) = " + core::FormatMask(c.mgcl2Concentration, "0.0####"));
    // Dividing by 1e-8 turns the stored molar value back into nanomolar.
    file.WriteLine("PrimerConcentration(nM) = " + core::FormatMask(c.primerConcentration / 1e-8, "###"));
    file.WriteLine("NearestNeighbourModel = " + std::to_string(c.nearestNeighbourModel));
    file.WriteLine("CopyTest = " + std::to_string(p.copyTest));
    file.WriteLine("MinPrimerlen = " + std::to_string(p.minLength));
    file.WriteLine("MaxPrimerlen = " + std::to_string(p.maxLength));
    file.WriteLine("MinTm = " + ShortestText(p.minTm));
    file.WriteLine("MaxTm = " + ShortestText(p.maxTm));
    file.WriteLine("MinTm10 = " + ShortestText(p.minTm10));
    file.WriteLine("MaxTm10 = " + ShortestText(p.maxTm10));
    file.WriteLine("MinCG = " + ShortestText(p.minCg));
    file.WriteLine("MaxCG = " + ShortestText(p.maxCg));
    file.WriteLine("DimerAlingmentKmer = " + std::to_string(p.dimer3End));
    file.WriteLine("DimerAlingmentInside = " + std::to_string(p.dimerInternal));
    file.WriteLine(std::string("Overlapping = ") + (bench.options.Overlapping ? "1" : "0"));
    // The trailing `!` is what LoadOptionsFile uses to find the end of the pattern.
    file.WriteLine("3'EndComposition = " + p.pattern3 + " !");
    file.WriteLine("5'EndComposition = " + p.pattern5 + " !");
    file.Close();
}

namespace {

// The value after the first occurrence of `key` (any letter case), cut to `width` characters.
struct OptionsText {
    // `text` is the original file text, used for values. `lower` is its lower-case copy, used for
    // searching. A position found in `lower` is used in `text`.
    std::string text;
    std::string lower;

    std::size_t Find(std::string_view key) const { return core::Find(lower, core::ToLower(key)); }
    std::optional<std::string_view> Value(std::string_view key, std::size_t width) const {
        const std::size_t at = Find(key);
        if (at == core::kNotFound) return std::nullopt;
        // The value starts right after the key and is cut to `width` characters, or fewer at the
        // end. With "MinCG = 5" and width 2, it holds "5 " from the separator after it.
        return std::string_view(text).substr(at + key.size(), width);
    }
};

}  // namespace

void LoadOptionsFile(Workbench& bench, const std::filesystem::path& path) {
    std::error_code ec;
    // A missing path or a non-regular file leaves every setting unchanged.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return;
    OptionsText file;
    {
        std::ifstream in(path, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The carriage return of a CRLF line is dropped first. Each line is then prefixed with
            // `" \r\n"`, so `'\r'` reliably marks where a line begins and the line before it ends.
            file.text += " \r\n" + line;
        }
    }
    file.lower = core::ToLower(file.text);
    // Short files are taken for stray or truncated ones and ignored - unless they carry our
    // section line: a file saved here with a short report path is well under 500 characters.
    if (file.text.size() <= 500 && file.Find("[General Primers Parameters]") == core::kNotFound) return;
    OptionsWindowFields& o = bench.options;
    core::ReactionConditions& c = bench.conditions;

    if (const auto at = file.Find("OutputFileName = "); at != core::kNotFound) {
        // The whole rest of the line: folder names may hold dots too.
        const std::size_t start = at + std::string_view("OutputFileName = ").size();
        // The value runs to the next line break.
        const std::size_t end = core::FindChar(file.text, '\r', start);
        const std::string report(core::Trim(std::string_view(file.text).substr(start, end - start)));
        // The saved report path is adopted only if a file can be created there. Otherwise the
        // current one stays.
        if (CanCreateFile(report)) {
            bench.files.SetReportFile(report);
            bench.files.FileText = report;
        }
    }
    // Only three characters are read, so "100" fits and "80.5" is read as "80.".
    if (const auto v = file.Value("PercentSimilarity = ", 3)) o.TextSimProc = ShortestText(ParseReal(*v));
    if (const auto v = file.Value("KClConcentration(M) = ", 6)) {
        double kcl = core::ParseRealDouble(*v);
        // Unlike the window, 0 is accepted here. The file holds the total monovalent value, so the
        // NH4 box is zeroed.
        if (kcl < 0 || kcl > 1) kcl = core::kDefaultKClConcentration;
        c.kclConcentration = kcl;
        o.KClText = core::FormatMask(kcl, "0.0###");
        o.NH4Text = "0";
    }
    if (const auto v = file.Value("MgCl2Concentration(M) = ", 8)) {
        double mg = core::ParseRealDouble(*v);
        if (mg < 0 || mg > 1) mg = core::kDefaultMgCl2Concentration;
        c.mgcl2Concentration = mg;
        o.MgCl2Text = core::FormatMask(mg, "0.0###");
    }
    if (const auto v = file.Value("PrimerConcentration(nM) = ", 5)) {
        double nanomolar = core::ParseRealDouble(*v);
        // The limit here is 1000 nM, while the window accepts up to 2000.
        if (nanomolar < 0 || nanomolar > 1000) nanomolar = 200;
        c.primerConcentration = nanomolar * 1e-8;
        o.PrimerText = core::FormatMask(nanomolar, "###");
    }
    if (const auto v = file.Value("NearestNeighbourModel = ", 4)) {
        const std::int32_t model = ParseUnsigned(*v);
        // Models above 8 fall back to 0.
        c.nearestNeighbourModel = model <= 8 ? model : 0;
    }
    std::optional<bool> copyTest;
    // The value is held back and applied only after every other key has been read.
    if (const auto v = file.Value("CopyTest = ", 1)) copyTest = *v == "1";
    // Whole-number boxes get integer text, and the others get the shortest real text.
    const auto box = [&](std::string_view key, std::size_t width, std::string& target, bool whole) {
        if (const auto v = file.Value(key, width))
            target = whole ? std::to_string(ParseUnsigned(*v)) : ShortestText(ParseReal(*v));
    };
    box("MinPrimerlen = ", 3, o.MinLenText, true);
    box("MaxPrimerlen = ", 3, o.MaxLenText, true);
    box("MinTm = ", 3, o.MinTmText, false);
    box("MaxTm = ", 3, o.MaxTmText, false);
    box("MinTm10 = ", 3, o.MinTm10Text, false);
    box("MaxTm10 = ", 3, o.MaxTm10Text, false);
    // The CG values take two characters, so "65" reads fully but "100" becomes "10".
    box("MinCG = ", 2, o.MinCGText, false);
    box("MaxCG = ", 2, o.MaxCGText, false);
    const auto overlapping = file.Value("Overlapping = ", 1);
    // Overlapping stays on unless the key is present with "0". A missing key turns it on.
    o.Overlapping = !(overlapping && *overlapping == "0");
    const auto pattern = [&](std::string_view key, std::string& target) {
        const std::size_t at = file.Find(key);
        if (at == core::kNotFound) return;
        const std::size_t start = at + key.size();
        // The pattern is the text between the key and the next `!`. Without a `!`, the box is left
        // as it was.
        const std::size_t bang = core::FindChar(file.text, '!', start);
        if (bang != core::kNotFound)
            target = design::NormalizeEndPattern(file.text.substr(start, bang - start));
    };
    pattern("3'EndComposition = ", o.Primer3end);
    pattern("5'EndComposition = ", o.Primer5end);
    if (copyTest) {
        bench.parameters.copyTest = *copyTest ? 1 : 0;
        o.Sitedupl = *copyTest;
    }
}

void LoadDataset(Workbench& bench, const std::filesystem::path& path) {
    design::DesignParameters& p = bench.parameters;
    // The label is cleared first, so it stays empty when loading is cleared.
    bench.options.FileNameLoad.clear();
    p.datasetFilePath = path.string();
    // An empty path clears both the dataset text and its records.
    if (path.empty()) {
        p.datasetText.clear();
        bench.ReferenceDataset.clear();
        return;
    }
    // Line by line, each line followed by " \r\n", lower case.
    const std::string raw = seqio::LoadTextFile(path);
    // Only CRLF endings are rewritten. For example, "ACGT\r\n" becomes "acgt \r\n".
    p.datasetText = core::ToLower(core::ReplaceAll(raw, "\r\n", " \r\n"));
    // A last line without CRLF still gets its `" \r\n"` ending.
    if (!raw.empty() && !raw.ends_with("\r\n")) p.datasetText += " \r\n";
    // The platform is marked busy only around the parsing of the sequences.
    bench.platform.SetBusy(true);
    seqio::ReadSequenceText(p.datasetText, bench.ReferenceDataset, seqio::SetName::Reference,
                            seqio::SequenceKind::Dna);
    bench.platform.SetBusy(false);
    // The count and total are taken before any merge, so the label describes every record read.
    std::size_t total = 0;
    for (const auto& record : bench.ReferenceDataset) total += record.sequence.size();
    const std::size_t count = bench.ReferenceDataset.size();
    // In mode 0, the sequences are concatenated into one text and only the first record is kept.
    // Three records of 100 bp give the label "(3:300bp): name".
    if (p.synchronizingMode == 0) {
        // One text for the whole dataset when sequences are not matched by name.
        p.datasetText.clear();
        for (const auto& record : bench.ReferenceDataset) p.datasetText += record.sequence;
        if (bench.ReferenceDataset.size() > 1) bench.ReferenceDataset.resize(1);
    }
    bench.options.FileNameLoad =
        "(" + std::to_string(count) + ":" + std::to_string(total) + "bp): " + path.filename().string();
}

void ClickSynchronizing(Workbench& bench, bool excluding, bool selected) {
    (excluding ? bench.options.SynchronizingDatasetExcluding : bench.options.SynchronizingDataset) = selected;
    // Unselected gives mode 0, the dataset box gives 1, and the excluding box gives 2.
    bench.parameters.synchronizingMode = selected ? (excluding ? 2 : 1) : 0;
    // The dataset is reloaded, because the mode decides whether its sequences are merged.
    if (!bench.parameters.datasetFilePath.empty()) LoadDataset(bench, bench.parameters.datasetFilePath);
}

}  // namespace amplora::app
