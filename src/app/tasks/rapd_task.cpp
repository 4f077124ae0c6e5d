// "RAPD": single-primer PCR. Every sequence is scanned for inverted repeats whose arms lie
// within a product's distance; each repeat is reported with the consensus of its arms as the
// candidate single primer, optionally with PCR primers designed on that consensus, and
// optionally as an XML document.
#include <memory>
#include <optional>
#include <string>

#include "app/design_inputs.hpp"
#include "app/tasks/tasks.hpp"
#include "core/composition.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "core/tables.hpp"
#include "core/xml_writer.hpp"
#include "design/candidates.hpp"
#include "insilico/rapd.hpp"
#include "insilico/sequence_index.hpp"
#include "oligo/melting.hpp"
#include "oligo/quality.hpp"

namespace amplora::app::tasks {

namespace {

// A number box: its value when within [low, high], else the fallback, written back.
std::int32_t Accepted(std::string& box, std::int32_t low, std::int32_t high, std::int32_t fallback) {
    // An out-of-range or unparsable value is replaced in the box by the fallback. For example
    // ReverseLen "5" becomes "20", and the search uses 20.
    const std::int32_t value = core::ParseUnsigned(box);
    if (value >= low && value <= high) return value;
    box = std::to_string(fallback);
    return fallback;
}

std::string Degrees(float value) {
    return core::FormatMask(value, "##.0") + std::string(core::kDegreeUnit);
}

// The candidate search's starting settings from the design parameters and the options window.
design::PrimerSideSettings DesignSettings(const Workbench& bench) {
    const seqio::SequenceRecord none;
    return design::ParseTaskOptions(1, "", none, DesignInputsOf(bench), design::MainWindowSwitches{}).left;
}

// The first line shows the arm from arm1 to its end. The second shows the paired arm with its end
// position first. For example arm1 100, arm2 500 and length 20 give "100 … 120", then "520 … 500".
void WriteRepeat(core::ReportWriter& report, const insilico::InvertedRepeat& r, std::int32_t number,
                 const core::ReactionConditions& conditions) {
    report.WriteLine();
    report.WriteLine("inverted repeat n:" + core::NumberField(number));
    report.WriteLine(core::ZoneLine()
                         .Add(core::NumberField(r.arm1))
                         .Add(r.armText)
                         .Add(core::NumberField(r.arm1 + r.length))
                         .Text());
    report.WriteLine(core::ZoneLine()
                         .Add(core::NumberField(r.arm2 + r.length))
                         .Add(r.pairedText)
                         .Add(core::NumberField(r.arm2))
                         .Text());
    // Properties are printed only for repeats shorter than 50. Longer ones get a bare ">" line
    // before the consensus.
    if (r.length < 50) {
        const std::string& c = r.consensus;
        report.WriteLine();
        report.WriteLine(">Tm=" + Degrees(oligo::MeltingTemperature(c, conditions)) +
                         " Tm10=" + Degrees(oligo::Tm10(c, conditions)) +
                         " CG%=" + core::FormatMask(core::ComputeComposition(c).cgPercent, "##.0") +
                         " MW=" + core::FormatMask(core::MolecularWeight(c), "###.0") + " D  " +
                         core::NumberField(r.length) +
                         "bp:  PCR efficiency (quality)=" + core::NumberField(oligo::PrimerQualityScore(c)));
    } else {
        report.WriteLine(">");
    }
    report.WriteLine("5'-" + r.consensus);
    report.WriteLine();
}

// Every primer of one repeat is printed under the same name, followed by its sequence on the next
// line.
void WritePrimer(core::ReportWriter& report, const design::PrimerCandidate& p, const std::string& name) {
    report.WriteLine(">" + name + " Tm=" + Degrees(p.tm) + " Tm(10)=" + Degrees(p.tm3) + " CG%=" +
                     core::FormatMask(p.cg, "##.0") + " MW=" + core::FormatMask(p.molecularWeight, "###.0") +
                     " " + core::NumberField(static_cast<std::int32_t>(p.text.size())) +
                     "bp:" + " PCR efficiency (quality)=" + std::to_string(p.quality) + " ");
    report.WriteLine("5'-" + p.text);
}

void RunRapd(Workbench& bench) {
    RapdFields& f = bench.rapd;
    insilico::InvertedRepeatParameters parameters;
    // The boxes are checked and rewritten before the early return, so invalid entries are
    // corrected even when nothing runs.
    parameters.minLength = Accepted(f.ReverseLen, 10, 100, 20);
    // The similarity percentage becomes a fraction one point below it: 75 gives 0.74, and 100
    // gives 0.99.
    parameters.threshold = (Accepted(f.ReverseSim, 50, 100, 85) - 1) / 100.0;
    parameters.maxProduct = Accepted(f.ReverseProduct, 20, 100000, 5000);
    // Nothing is written when the set is empty or both the repeat report and primer design are
    // off.
    if (bench.WorkingSet.empty() || (!f.ShowTagSeq && !f.DesignPrimers)) return;

    bench.platform.SetBusy(true);
    std::optional<core::XmlWriter> xml;
    if (bench.main.XMLpage) {
        xml.emplace(bench.files.xmlReportFile);
        xml->Open("Reverse_in_silico_PCR");
    }
    core::ReportWriter report(bench.files.reportFile);
    const design::PrimerSideSettings designStart = DesignSettings(bench);
    // The scan polls for a stop; progress follows the sequences, not the positions.
    Platform& platform = bench.platform;
    const core::RunControl control([&platform] { return platform.CancelRequested(); }, {});
    const auto count = static_cast<std::int64_t>(bench.WorkingSet.size());
    for (std::int64_t number = 1; number <= count; ++number) {
        const seqio::SequenceRecord& record = bench.WorkingSet[static_cast<std::size_t>(number - 1)];
        // Progress is reported against twice the count, so after the last sequence the bar shows
        // half. With 3 sequences, the third reports 3 of 6.
        platform.ReportProgress(number, 2 * count);
        report.WriteLine(record.header);
        report.WriteLine();
        std::string storage;
        // The view may point into storage. Both live for this iteration, and the candidate
        // settings take their own copy of the sequence.
        const std::string_view sequence = core::CleanDnaView(record.sequence, storage);
        const auto repeats = insilico::FindInvertedRepeats(sequence, parameters, control);
        if (xml) {
            // The id is the header up to its first space, CR or LF, or the whole header when it
            // holds none of them.
            const std::string header = record.header.substr(0, record.header.find_first_of(" \r\n"));
            xml->Open("sequence", {{"id", header}});
        }

        // The copy test of the candidate search looks for every window in the whole sequence.
        design::PrimerSideSettings settings = designStart;
        std::unique_ptr<insilico::SequenceIndex> index;
        // Candidate settings are prepared only when primers will be searched. An index is built
        // only for sequences of 4096 bases or more; shorter ones pass a null index.
        if (f.DesignPrimers && !repeats.empty()) {
            settings.sequence = std::string(sequence);
            settings.pattern5.clear();
            settings.pattern3 = "nnn";
            if (sequence.size() >= 4096)
                index = std::make_unique<insilico::SequenceIndex>(
                    sequence,
                    insilico::IndexPrefixLength(sequence.size(), std::max<int>(settings.wordSize, 1)));
        }
        for (std::size_t k = 0; k < repeats.size(); ++k) {
            const insilico::InvertedRepeat& r = repeats[k];
            const auto repeatNumber = static_cast<std::int32_t>(k + 1);
            if (f.ShowTagSeq) WriteRepeat(report, r, repeatNumber, bench.conditions);
            std::vector<design::PrimerCandidate> primers;
            if (f.DesignPrimers) {
                // Candidates may be one base shorter than the repeat's minimum length, so a
                // minimum of 15 allows 14.
                settings.minLength = parameters.minLength - 1;
                primers =
                    design::SearchCandidates(settings, r.consensus, false, bench.conditions, index.get());
            }
            // For example sequence 2, repeat 3 with 4 primers gives "2F_3_4". The primer count is
            // part of the name.
            const std::string name = std::to_string(number) + "F_" + std::to_string(repeatNumber) + "_" +
                                     std::to_string(primers.size());
            if (!primers.empty()) report.WriteLine("Primers: ");
            for (const auto& p : primers) WritePrimer(report, p, name);
            if (!xml) continue;
            // The repeat element is written even when ShowTagSeq keeps the repeat out of the text
            // report.
            xml->Open("repeat", {{"id", std::to_string(repeatNumber)}});
            xml->Element("position1", std::to_string(r.arm1));
            xml->Element("sequence", r.consensus);
            // position2 is the far end of the second arm, the same number the text report prints
            // first on the paired line.
            xml->Element("position2", std::to_string(r.arm2 + r.length));
            xml->Element("length", std::to_string(r.length));
            xml->Close("repeat");
            for (const auto& p : primers) {
                xml->Open("primer", {{"id", name}});
                xml->Element("sequence", p.text);
                xml->Element("Tm", core::FormatMask(p.tm, "##.0"));
                xml->Element("length", std::to_string(p.text.size()));
                xml->Element("CG", core::FormatMask(p.cg, "##.0"));
                xml->Element("quality", std::to_string(p.quality));
                xml->Close("primer");
            }
        }
        report.WriteLine();
        report.WriteLine();
        if (xml) xml->Close("sequence");
    }
    report.WriteLine();
    report.Close();
    if (xml) {
        xml->Close("Reverse_in_silico_PCR");
        xml->Finish();
    }
    bench.ReportWritten(bench.files.reportFile);
    // The XML report is announced after the text report, and only when it was written.
    if (xml) bench.ReportWritten(bench.files.xmlReportFile);
    bench.platform.SetBusy(false);
}

}  // namespace

void RegisterRapdTask(std::vector<TaskInfo>& list) {
    list.push_back({"RAPD",
                    "Single Primer PCR",
                    {"ShowTagSeq", "DesignPrimers", "ReverseLen", "ReverseSim", "ReverseProduct", "XMLpage"},
                    RunRapd});
}

// The panel's boxes and checks bind straight to bench.rapd. RunRapd reads them and rewrites the
// number boxes it rejects.
void AddRapdFields(std::vector<FieldBinding>& table) {
    table.insert(table.end(), {
                                  CheckField(
                                      "", "ShowTagSeq", "Report the target inverted repeat", true,
                                      [](auto& b) -> auto& { return b.rapd.ShowTagSeq; }),
                                  CheckField(
                                      "", "DesignPrimers", "Design PCR primers", true,
                                      [](auto& b) -> auto& { return b.rapd.DesignPrimers; }),
                                  TextField(
                                      "", "ReverseLen", "Primer length (10-500nt):", "15",
                                      [](auto& b) -> auto& { return b.rapd.ReverseLen; }),
                                  TextField(
                                      "", "ReverseSim", "Primer similarity (50-100%):", "75",
                                      [](auto& b) -> auto& { return b.rapd.ReverseSim; }),
                                  TextField(
                                      "", "ReverseProduct", "Maximal PCR product length:", "10000",
                                      [](auto& b) -> auto& { return b.rapd.ReverseProduct; }),
                              });
}

}  // namespace amplora::app::tasks
