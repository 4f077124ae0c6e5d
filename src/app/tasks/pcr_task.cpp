// "PCR": primers and probes for every sequence of the working set, the candidate report, the XML
// report, the spreadsheet, and the pair report "Compatible combination of pair primers".
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/design_inputs.hpp"
#include "app/tasks/tasks.hpp"
#include "core/file_error.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "core/xml_writer.hpp"
#include "design/candidates.hpp"
#include "insilico/sequence_index.hpp"
#include "oligo/dimer.hpp"
#include "oligo/melting.hpp"

namespace amplora::app::tasks {

namespace {

using design::PrimerCandidate;

// A designed or fixed candidate plus a group mark; every report writes only the entries whose mark
// equals their sequence's group mode, so in mode 0 all entries show because the mark stays 0.
struct Stored : PrimerCandidate {
    std::uint8_t mark = 0;  // 0, 1 common to all sequences, 2 unique
};

// Per-sequence result: the parsed options, the left and right candidate lists (fixed primers
// first, then designed ones), and the reverse-complement prefix length taken from the last side
// that set a nonzero one.
struct SequenceResult {
    design::TaskOptions options;
    std::vector<Stored> left, right;
    std::int32_t selfReporting = 0;
};

// Filled only by SiteParametersOf and passed unchanged to every CountPrimerSites call of the group
// test.
struct SiteParameters {
    int K, E, M, X;
    double similarity;
};

// The in-silico fields as the group test reads them.
SiteParameters SiteParametersOf(const InsilicoFields& f) {
    // Clamps each field, then orders them so that K <= E <= 20 and M >= E; for example K 25, E 5
    // and M 18 become K 20, then E 21 capped to 20, then M 21.
    SiteParameters p{};
    p.X = std::clamp(core::ParseUnsigned(f.inSilicoError), 0, 3);
    p.similarity = std::clamp(core::ParseUnsigned(f.inSilicoSimilar), 50, 100);
    p.K = std::clamp(core::ParseUnsigned(f.inSilicoKmer), 6, 20);
    p.E = core::ParseUnsigned(f.Insilico3End);
    // When K is already 20, E = K + 1 gives 21 and the next line brings it back to 20, so E ends
    // equal to K.
    if (p.E < p.K) p.E = p.K + 1;
    if (p.E > 20) p.E = 20;
    p.M = core::ParseUnsigned(f.inSilicoPrimer);
    if (p.M < p.E) p.M = p.E + 1;
    return p;
}

// Searches every usable region of one side for candidates, drops any that form a dimer with the
// user's existing primers, then names and appends the rest to list. The list holds at most 100
// entries, and that count includes the fixed primers already stored there.
void DesignSide(Workbench& bench, const std::vector<std::string>& existingPrimers, int sequenceNumber,
                const std::string& sequence, bool leftSide, design::PrimerSideSettings& settings,
                const std::vector<design::DesignRegion>& regions, int pcrType, std::vector<Stored>& list,
                SequenceResult& result) {
    // A disabled side keeps only its fixed primers, and selfReporting is left untouched.
    if (!settings.designEnabled) return;
    const auto length = static_cast<std::int32_t>(sequence.size());
    // A long sequence gets an index of its words for the copy test of every window.
    std::unique_ptr<insilico::SequenceIndex> index;
    // Shorter sequences pass a null index to SearchCandidates.
    if (sequence.size() >= 4096)
        index = std::make_unique<insilico::SequenceIndex>(
            sequence, insilico::IndexPrefixLength(sequence.size(), std::max<int>(settings.wordSize, 1)));
    // Inverse PCR reads outwards: the left region on the reverse strand, the right one forward.
    const bool reverse = leftSide ? pcrType == 0 : pcrType != 0;
    // Once the list is full, the remaining regions are not searched at all.
    for (std::size_t r = 0; r < regions.size() && list.size() < 100; ++r) {
        design::DesignRegion region = regions[r];
        // Out-of-range bounds fall back to the sequence ends; for length 500, region {0, 0}
        // becomes 1..500 and {600, 700} becomes 1..500, while {300, 200} is skipped below.
        if (region.start < 1) region.start = 1;
        if (region.end < 1) region.end = length;
        if (region.start > length) region.start = 1;
        if (region.end > length) region.end = length;
        if (region.end < region.start) continue;
        std::string text = sequence.substr(static_cast<std::size_t>(region.start - 1),
                                           static_cast<std::size_t>(region.end - region.start + 1));
        if (reverse) text = core::TransformSequence(text, core::kReverseComplement);
        // The length test runs after clamping, so a region shorter than the minimum primer length
        // yields no search.
        if (static_cast<std::int32_t>(text.size()) < settings.minLength) continue;
        // Region kind 2 asks for hairpin probes; every other kind gets the ordinary search, the
        // only one that uses the word index and the strand flag.
        const auto found = region.kind == 2 ? design::SearchHairpinProbes(settings, text, bench.conditions)
                                            : design::SearchCandidates(settings, text, reverse,
                                                                       bench.conditions, index.get());
        for (const PrimerCandidate& c : found) {
            const bool dimer =
                std::any_of(existingPrimers.begin(), existingPrimers.end(), [&](const std::string& primer) {
                    // A candidate is rejected if it pairs with even one existing primer, using
                    // this side's dimer limits.
                    return oligo::DimerSearch({c.text, primer, 3, settings.dimer3End, settings.dimerInternal,
                                               settings.dimerSimilarity, false, 1})
                               .Count() > 0;
                });
            if (dimer) continue;
            // Checked per candidate as well, so a region that returns more than the remaining room
            // is cut off at 100.
            if (list.size() >= 100) break;
            Stored s;
            // Copies only the candidate part; mark keeps 0 until GroupTest runs.
            static_cast<PrimerCandidate&>(s) = c;
            // One-based region number; WritePairs pairs non-fixed primers only when their region
            // numbers match.
            s.region = static_cast<std::int32_t>(r) + 1;
            s.regionKind = region.kind;
            // Letters swap for inverse PCR, where the left primer reads the reverse strand.
            const bool forwardLetter = leftSide == (pcrType != 0);
            // Numbers continue after the entries already in the list, so fixed primers take the
            // first numbers; the third entry of sequence 2 at position 150 with 20 letters on a
            // forward side is named 3F2_150-169.
            s.name = std::to_string(list.size() + 1) + (forwardLetter ? "F" : "R") +
                     std::to_string(sequenceNumber) + "_" + std::to_string(s.position) + "-" +
                     std::to_string(s.position + static_cast<std::int32_t>(s.text.size()) - 1);
            list.push_back(std::move(s));
        }
        // Set only when a region got past the checks above; because the right side runs after the
        // left, a nonzero right value wins.
        if (settings.selfReporting != 0) result.selfReporting = settings.selfReporting;
    }
}

// Marks candidates by their sites in the other sequences; results and sequences share the index i,
// because RunPcrDesign pushes them together.
void GroupTest(std::vector<SequenceResult>& results, const std::vector<std::string>& sequences,
               const SiteParameters& p) {
    for (std::size_t i = 0; i < results.size(); ++i) {
        const int mode = results[i].options.groupMode;
        if (mode == 0) continue;
        // Fixed primers are tested as well as designed ones.
        for (auto* list : {&results[i].left, &results[i].right}) {
            for (Stored& c : *list) {
                // n counts this sequence plus every other sequence with at least one site.
                std::size_t n = 1;
                bool elsewhere = false;
                // In mode 2 the scan stops at the first other sequence with a site, since one is
                // enough to rule out uniqueness.
                for (std::size_t j = 0; j < sequences.size() && !(mode == 2 && elsewhere); ++j) {
                    if (j == i) continue;
                    const int sites =
                        design::CountPrimerSites(sequences[j], c.text, p.K, p.E, p.M, p.X, p.similarity);
                    if (sites > 0) ++n, elsewhere = true;
                }
                // With 4 sequences, sites in all 3 others give n = 4 and mark 1; with a single
                // sequence, mode 1 marks every candidate as common and mode 2 marks every one as
                // unique.
                if (mode == 1 && n == sequences.size()) c.mark = 1;
                if (mode == 2 && !elsewhere) c.mark = 2;
            }
        }
    }
}

std::string NotFoundNote(const Stored& c) {
    return c.name + " not found in the sequence";
}

// One tab-separated line per shown candidate: name, letters, length, Tm, CG% and quality.
void WriteCandidateLines(core::ReportWriter& report, const std::vector<Stored>& list, int groupMode,
                         std::int32_t selfReporting) {
    for (const Stored& c : list) {
        if (c.mark != groupMode) continue;
        report.WriteLine(c.name + "\t" + c.text + "\t" + std::to_string(c.text.size()) + "\t" +
                         core::FormatMask(c.tm, "##.0") + std::string(core::kDegreeUnit) + "\t" +
                         core::FormatMask(c.cg, "###.0") + "%\t" + std::to_string(c.quality));
        // A fixed primer with no position has no site in this sequence.
        if (c.fixed && c.position < 1) report.WriteLine(NotFoundNote(c));
        // The substring is cut off at the primer's end if selfReporting exceeds its length.
        if (selfReporting != 0)
            report.WriteLine(core::TransformSequence(
                std::string_view(c.text).substr(0, static_cast<std::size_t>(selfReporting)),
                core::kReverseComplement));
    }
}

// An empty frame list accepts every pair; a code below 11 needs both frames equal to it, and a
// larger code is read as left frame times ten plus right frame, so 23 accepts 2:3 and 2 accepts
// 2:2.
bool FramesPass(const std::vector<std::uint8_t>& frames, int la, int rb) {
    if (frames.empty()) return true;
    return std::any_of(frames.begin(), frames.end(),
                       [&](std::uint8_t c) { return c < 11 ? (la == c && rb == c) : c == la * 10 + rb; });
}

// Pair lines of one sequence; returns how many were written.
int WritePairs(core::ReportWriter& report, const SequenceResult& r) {
    // Every left candidate is tried against every right one; the checks run from cheapest to
    // costliest, and the dimer search runs last.
    const design::TaskOptions& o = r.options;
    int lines = 0;
    const std::string degree(core::kDegreeUnit);
    // Fixed primers without a site in the sequence are named, not paired.
    for (const auto* list : {&r.left, &r.right})
        for (const Stored& c : *list)
            if (c.fixed && c.position < 1 && c.mark == o.groupMode) report.WriteLine(NotFoundNote(c));
    for (const Stored& a : r.left) {
        for (const Stored& b : r.right) {
            // A fixed primer belongs to no target of its own: it pairs across every region.
            if (a.regionKind != 0 || b.regionKind != 0) continue;
            if (a.region != b.region && !a.fixed && !b.fixed) continue;
            if (a.position < 1 || b.position < 1) continue;  // a fixed primer without a site
            if (a.mark != o.groupMode || b.mark != o.groupMode) continue;
            if (!FramesPass(o.frames, a.frame, b.frame)) continue;
            const std::string frames =
                o.frames.empty() ? "" : " (" + std::to_string(a.frame) + ":" + std::to_string(b.frame) + ")";
            // Evaluated lazily, so the dimer search runs only for pairs that pass the strand and
            // size tests; it uses the left side's dimer limits for both primers.
            const auto noDuplex = [&] {
                return oligo::DimerSearch({a.text, b.text, 3, o.left.dimer3End, o.left.dimerInternal,
                                           o.left.dimerSimilarity, false, 1})
                           .Count() == 0;
            };
            // The amplicon: from the left primer's first letter to the right primer's last.
            const std::int64_t rightEnd = static_cast<std::int64_t>(b.position) + b.text.size() - 1;
            // For a left primer at 100 and a 20-letter right primer at 380, rightEnd is 399 and
            // the product is 300.
            const std::int64_t product = rightEnd - a.position + 1;
            // Standard and multiplex PCR need primers that face each other; inverse PCR ones that
            // face away, around the rest of the circle.
            const bool facing = a.strand == 1 && b.strand == 0;
            // Product limits are exclusive: a product exactly equal to minProduct or maxProduct is
            // not written.
            if (o.pcrType != 0 && facing && product > o.minProduct && product < o.maxProduct && noDuplex()) {
                const double ta = oligo::AnnealingTemperature(a.tm, b.tm, static_cast<double>(product));
                std::string last =
                    core::FormatMask(ta, "##.0") + degree + (frames.empty() ? " " : frames + " ");
                // tagValues[0] is the repeat unit length, tagValues[2] the count in this product,
                // and each value from index 3 on is another count; with unit 3, count 10 and
                // product 300 the base is 270, so count 12 prints as 12(306).
                if (o.tagValues.size() >= 4) {
                    // Product sizes of the other repeat counts: Ak units instead of A3.
                    const float unit = o.tagValues[0];
                    const auto without = static_cast<std::int64_t>(
                        std::nearbyint(static_cast<double>(product) - o.tagValues[2] * unit));
                    for (std::size_t k = 3; k < o.tagValues.size(); ++k)
                        last +=
                            core::ShortestText(o.tagValues[k]) + "(" +
                            std::to_string(static_cast<std::int64_t>(std::nearbyint(o.tagValues[k] * unit)) +
                                           without) +
                            ") ";
                }
                report.WriteLine(core::ZoneLine()
                                     .Add(a.name + "  " + b.name)
                                     .Add(std::to_string(product) + "bp")
                                     .Add(last)
                                     .Text());
                ++lines;
                // A pair already written for a non-inverse type is never tested as an outward
                // pair.
                continue;
            }
            // Inverse PCR: the primers face outwards, around the rest of the circle.
            const bool outward = (facing && rightEnd < a.position) ||
                                 (a.strand == 0 && b.strand == 1 &&
                                  b.position > a.position + static_cast<std::int32_t>(a.text.size()) - 1);
            if (o.pcrType == 0 && outward && noDuplex()) {
                // No product length is computed for outward pairs, so a fixed 1000 is passed to
                // the annealing formula and the size column stays blank.
                const double ta = oligo::AnnealingTemperature(a.tm, b.tm, 1000);
                report.WriteLine(core::ZoneLine()
                                     .Add(a.name + "  " + b.name)
                                     .Add(" ")
                                     .Add(core::FormatMask(ta, "##.0") + degree + frames)
                                     .Text());
                ++lines;
            }
        }
    }
    return lines;
}

// Designs both sides of every working-set sequence, runs the group test once over all of them, and
// only then writes the reports, since every report filters by the marks.
void RunPcrDesign(Workbench& bench) {
    // Returns before the busy state is set, so no report file is touched.
    if (bench.WorkingSet.empty()) return;
    const SiteParameters site = SiteParametersOf(bench.insilico);
    const design::MainWindowSwitches switches = SwitchesOf(bench);
    const design::DesignInputs inputs = DesignInputsOf(bench);
    // The user's existing primers, cleaned once for the dimer test of every candidate.
    std::vector<std::string> existingPrimers;
    for (const auto& p : bench.PrimerListSet) existingPrimers.push_back(core::CleanDna(p.sequence));
    // Cleared again only at the end, after the pair report.
    bench.platform.SetBusy(true);
    std::vector<SequenceResult> results;
    std::vector<std::string> sequences;
    const auto count = static_cast<std::int64_t>(bench.WorkingSet.size());
    for (std::size_t i = 0; i < bench.WorkingSet.size(); ++i) {
        bench.platform.ReportProgress(static_cast<std::int64_t>(i) + 1, count);
        const seqio::SequenceRecord& record = bench.WorkingSet[i];
        SequenceResult result;
        // Each sequence gets its own option text and 1-based number, so group mode, PCR type and
        // regions can differ between sequences.
        result.options = design::ParseTaskOptions(
            static_cast<int>(i) + 1,
            design::OptionTextFor(record, bench.globalOptionText, bench.designOptionText), record, inputs,
            switches);
        design::TaskOptions& o = result.options;
        // Fixed primers go in before design, so they take the first names' numbers and count
        // toward the 100-entry cap.
        for (const auto& f : o.fixedLeft) result.left.push_back(Stored{f, 0});
        for (const auto& f : o.fixedRight) result.right.push_back(Stored{f, 0});
        // The left settings' sequence is used for both sides and for the group test.
        const std::string sequence = o.left.sequence;
        DesignSide(bench, existingPrimers, static_cast<int>(i) + 1, sequence, true, o.left, o.leftRegions,
                   o.pcrType, result.left, result);
        DesignSide(bench, existingPrimers, static_cast<int>(i) + 1, sequence, false, o.right, o.rightRegions,
                   o.pcrType, result.right, result);
        sequences.push_back(sequence);
        results.push_back(std::move(result));
    }
    // The full set of sequences must exist before any candidate can be compared against the
    // others.
    GroupTest(results, sequences, site);

    // For each sequence: header, left lines, blank line, right lines, blank line.
    core::ReportWriter report(bench.files.reportFile);
    for (std::size_t i = 0; i < results.size(); ++i) {
        report.WriteLine(bench.WorkingSet[i].header);
        WriteCandidateLines(report, results[i].left, results[i].options.groupMode, results[i].selfReporting);
        report.WriteLine();
        WriteCandidateLines(report, results[i].right, results[i].options.groupMode, results[i].selfReporting);
        report.WriteLine();
    }
    report.Close();

    // Becomes true only if the XML report or the spreadsheet was actually produced; it is inverted
    // below when the main report is passed on.
    bool shown = false;
    if (bench.main.XMLpage) {
        core::XmlWriter xml(bench.files.xmlReportFile);
        xml.Open("primersdata");
        xml.Element("date", bench.platform.Today());
        for (std::size_t i = 0; i < results.size(); ++i) {
            xml.Open("primerset", {{"id", core::HeaderName(bench.WorkingSet[i].header)}});
            for (const auto* list : {&results[i].left, &results[i].right})
                for (const Stored& c : *list) {
                    if (c.mark != results[i].options.groupMode) continue;
                    xml.Open("record");
                    xml.Element("name", c.name);
                    xml.Element("sequence", c.text);
                    xml.Element("tm", core::FormatMask(c.tm, "##.0"));
                    xml.Element("quality", std::to_string(c.quality));
                    xml.Close("record");
                }
            xml.Close("primerset");
        }
        xml.Close("primersdata");
        xml.Finish();
        bench.ReportWritten(bench.files.xmlReportFile);
        shown = true;
    }
    if (bench.reportOptions.mnuExcelReport) {
        Spreadsheet sheet{"Primers", "Courier New", {}};
        // The Tm10 column is filled from each candidate's tm3 value.
        sheet.rows.push_back({{"Sequence"},
                              {"Side"},
                              {"Name"},
                              {"Primer"},
                              {"Length"},
                              {"Tm"},
                              {"Tm10"},
                              {"CG%"},
                              {"Quality"}});
        for (std::size_t i = 0; i < results.size(); ++i)
            for (const auto* list : {&results[i].left, &results[i].right})
                for (const Stored& c : *list) {
                    if (c.mark != results[i].options.groupMode) continue;
                    // The true flag is set on the length, Tm, Tm10, CG% and quality cells only.
                    sheet.rows.push_back({{core::HeaderName(bench.WorkingSet[i].header)},
                                          {list == &results[i].left ? "left" : "right"},
                                          {c.name},
                                          {c.text},
                                          {std::to_string(c.text.size()), true},
                                          {core::FormatMask(c.tm, "##.0"), true},
                                          {core::FormatMask(c.tm3, "##.0"), true},
                                          {core::FormatMask(c.cg, "##.0"), true},
                                          {std::to_string(c.quality), true}});
                }
        // A failed or declined spreadsheet write leaves shown unchanged.
        if (bench.WriteSpreadsheetReport(sheet)) shown = true;
    }
    bench.ReportWritten(bench.files.reportFile, !shown);

    core::ReportWriter pairs(bench.files.secondReportFile);
    pairs.WriteLine("Compatible combination of pair primers");
    pairs.WriteLine();
    // Counts the pair lines written across all sequences; header and blank lines are not counted.
    int pairLines = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        pairs.WriteLine(bench.WorkingSet[i].header);
        pairLines += WritePairs(pairs, results[i]);
        pairs.WriteLine();
    }
    pairs.Close();
    // Passes whether any pair line was written at all.
    bench.ReportWritten(bench.files.secondReportFile, pairLines > 0);
    bench.platform.SetBusy(false);
}

}  // namespace

// Registers the task with its id, title, the control names it uses and RunPcrDesign as its runner.
void RegisterPcrTask(std::vector<TaskInfo>& list) {
    list.push_back({"PCR",
                    "PCR Primers Design",
                    {"ListPrimerRefer",
                     "XMLpage",
                     "mnuExcelReport",
                     "nPCR",
                     "iPCR",
                     "mPCR",
                     "GrPrimers",
                     "UniquePCR",
                     "TagManDesign",
                     "MicroarrayDesign",
                     "BeaconDesign",
                     "LoopDesign",
                     "AdditionalSeq",
                     "MinLenText",
                     "MaxLenText",
                     "MinTmText",
                     "MaxTmText",
                     "MinTm10Text",
                     "MaxTm10Text",
                     "MinCGText",
                     "MaxCGText",
                     "Primer5end",
                     "Primer3end",
                     "Sitedupl",
                     "Kmer1",
                     "Kmer2",
                     "LowComplex",
                     "PrimerQualityControl",
                     "Overlapping",
                     "LowCGSequence",
                     "AnyPrimers",
                     "BestPrimers",
                     "ProteinSettings",
                     "DifficultSequence",
                     "DimerSize3End",
                     "DimerSizeCentral",
                     "DimerSimilarity",
                     "TextSimProc",
                     "inSilicoKmer",
                     "Insilico3End",
                     "inSilicoError",
                     "inSilicoPrimer",
                     "inSilicoSimilar"},
                    RunPcrDesign});
}

}  // namespace amplora::app::tasks
