// "Tests": every sequence of the working set taken as an oligo; dimers in one of five pairing
// schemes, then a table of properties, as text, XML and a spreadsheet.
#include <string>
#include <unordered_map>

#include "app/tasks/tasks.hpp"
#include "core/composition.hpp"
#include "core/file_error.hpp"
#include "core/format.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "core/tables.hpp"
#include "core/text.hpp"
#include "core/xml_writer.hpp"
#include "oligo/dimer.hpp"
#include "oligo/melting.hpp"
#include "oligo/quality.hpp"

namespace amplora::app::tasks {

namespace {

struct Oligo {
    std::string name;
    std::string header;  // as stored, always ending in a line end
    std::string sequence;
};

// Builds one Oligo per record, in set order, so index i of the result is record i of the working
// set. The schemes below address oligos by that index. Records with an empty sequence are kept
// here and are only left out of the property table.
std::vector<Oligo> OligosOf(const seqio::SequenceSet& set) {
    std::vector<Oligo> oligos;
    for (const auto& record : set)
        oligos.push_back({core::HeaderName(record.header), seqio::HeaderWithLineEnd(record),
                          core::CleanDna(record.sequence)});
    return oligos;
}

// Every scheme uses the same fixed search settings, so schemes differ only in which pairs they
// try. The oligo under test is always passed first.
oligo::DimerResult Dimers(const Oligo& a, const Oligo& b) {
    return oligo::DimerSearch({a.sequence, b.sequence, 3, 6, 10, 0.8, true, 1000});
}

// Holds the report by reference, so the ReportWriter has to outlive the section. Each method
// writes straight through to it.
class DimerSection {
  public:
    explicit DimerSection(core::ReportWriter& report) : report_(report) {}

    // Opens a block with a blank line, a 70-character underscore rule and the caption, then the
    // oligo's header and sequence.
    void BlockHeader(const Oligo& o) {
        report_.WriteLine();
        report_.WriteLine(std::string(70, '_'));
        report_.WriteLine("                 Test for Primer: ");
        Named(o);
    }
    // The header already ends in a line end, so it goes out with Write. The sequence follows on
    // its own line.
    void Named(const Oligo& o) {
        report_.Write(o.header);
        report_.WriteLine("5'-" + o.sequence);
    }
    // Reads drawings[1] through drawings[Count()], so the drawings are numbered from 1 and entry 0
    // is never printed. extraLine adds a second blank line after each drawing, which only AllPairs
    // asks for.
    void Drawings(const oligo::DimerResult& found, bool extraLine = false) {
        for (int n = 1; n <= found.Count(); ++n) {
            const oligo::DimerDrawing& d = found.drawings[static_cast<std::size_t>(n)];
            report_.WriteLine();
            report_.WriteLine(d.top);
            report_.WriteLine(d.bar);
            report_.WriteLine(d.bottom);
            report_.WriteLine();
            if (extraLine) report_.WriteLine();
        }
    }
    void Line(std::string_view text) { report_.WriteLine(text); }

  private:
    core::ReportWriter& report_;
};

// Schemes 1-3: self-dimers of each tested oligo, then its dimers with the partners.
void EachAgainst(DimerSection& out, const std::vector<Oligo>& oligos, const std::vector<std::size_t>& tested,
                 bool partners) {
    // The block header is written lazily, on the first self-dimer or cross-dimer found. An oligo
    // with no dimers at all leaves nothing in the report.
    for (std::size_t i : tested) {
        bool headed = false;
        const oligo::DimerResult self = Dimers(oligos[i], oligos[i]);
        if (self.Count() > 0) {
            out.BlockHeader(oligos[i]);
            headed = true;
            out.Line("");
            out.Drawings(self);
        }
        // Without partners (the Individual scheme) only the self-dimer search runs.
        if (!partners) continue;
        for (std::size_t j = 0; j < oligos.size(); ++j) {
            // The self pair was already searched above, so it is not repeated as a cross pair.
            if (j == i) continue;
            const oligo::DimerResult cross = Dimers(oligos[i], oligos[j]);
            if (cross.Count() < 1) continue;
            // headed keeps the header to one per tested oligo, whether or not a self-dimer opened
            // the block.
            if (!headed) out.BlockHeader(oligos[i]);
            headed = true;
            out.Line("");
            out.Line("Dimer with primer:");
            out.Named(oligos[j]);
            out.Drawings(cross);
        }
    }
}

// Unlike EachAgainst, every oligo gets a block header even when nothing is found. j also runs over
// i, so the self-dimer appears unlabelled inside the loop. Each unordered pair is searched twice,
// as (i, j) and (j, i).
void AllPairs(DimerSection& out, const std::vector<Oligo>& oligos) {
    for (std::size_t i = 0; i < oligos.size(); ++i) {
        out.Line("");
        out.Line("");
        out.BlockHeader(oligos[i]);
        for (std::size_t j = 0; j < oligos.size(); ++j) {
            const oligo::DimerResult found = Dimers(oligos[i], oligos[j]);
            if (found.Count() < 1) continue;
            if (j != i) {
                out.Line("Dimer with primer: ");
                out.Named(oligos[j]);
            }
            out.Drawings(found, true);
        }
    }
}

// Forward oligos end their header in "f"; the reverse partner has "r" in its place.
void ForwardAgainstReverse(DimerSection& out, const std::vector<Oligo>& oligos) {
    // Partners by header, in list order, so that a long list costs one lookup per primer.
    std::unordered_map<std::string_view, std::vector<const Oligo*>> byHeader;
    // The keys are views into the headers of oligos, which stays unchanged for the whole call.
    // Equal headers collect under one key, in list order.
    for (const auto& o : oligos) byHeader[o.header].push_back(&o);
    for (const auto& forward : oligos) {
        // A forward header must hold "f", a space and CR LF. For example "P1f \r\n" gives mark 2
        // and the partner header "P1r \r\n".
        const std::size_t mark = forward.header.find("f \r\n");
        if (mark == std::string::npos) continue;
        const std::string partnerHeader = forward.header.substr(0, mark) + "r \r\n";
        // The block is written for every forward oligo, even one whose reverse partner is missing
        // or forms no dimer.
        out.Line("");
        out.Line(std::string(70, '_'));
        out.Line("                 Test for Primer: ");
        out.Named(forward);
        const auto partners = byHeader.find(partnerHeader);
        // With no oligo carrying the partner header, the block ends after the forward oligo's own
        // lines.
        if (partners == byHeader.end()) continue;
        for (const Oligo* p : partners->second) {
            const Oligo& partner = *p;
            const oligo::DimerResult found = Dimers(forward, partner);
            if (found.Count() < 1) continue;
            out.Line("Dimer with primer: ");
            out.Named(partner);
            out.Drawings(found);
        }
    }
}

// Computed once per oligo and reused for the text table, the spreadsheet and the XML, so the three
// outputs agree.
struct Properties {
    float tm, tm10, cg;
    std::int32_t quality;
};

// The label at index k is printed beside MeltingTemperature(k, …). Their order therefore has to
// follow the model numbers that overload takes.
constexpr std::string_view kModelLabels[] = {
    "Alawi      NN Tm=", "Unified    NN Tm=", "Breslauer  NN Tm=", "Sugimoto   NN Tm=",
    "SantaLucia NN Tm=", "Empirical     Tm=", "Basic         Tm=", "Average       Tm="};

// Writes the dimer section for the chosen scheme, then the property table to the text report. The
// spreadsheet and XML are built afterwards from the same table.
void RunPrimerListReport(Workbench& bench) {
    const std::vector<Oligo> oligos = OligosOf(bench.WorkingSet);
    const ReportOptions& options = bench.reportOptions;
    core::ReportWriter report(bench.files.reportFile);
    DimerSection section(report);
    switch (options.scheme) {
        case PairingScheme::Individual: {
            std::vector<std::size_t> all(oligos.size());
            for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
            EachAgainst(section, oligos, all, false);
            break;
        }
        case PairingScheme::AllAgainstAll: {
            std::vector<std::size_t> all(oligos.size());
            for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
            EachAgainst(section, oligos, all, true);
            break;
        }
        case PairingScheme::AllAgainstSelected: {
            // An empty list skips the dimer section. The blank lines and the empty table below are
            // still written.
            if (oligos.empty()) break;
            std::size_t selected = 0;  // the first when none is selected
            // The first oligo whose name equals List1 is chosen.
            for (std::size_t i = 0; i < oligos.size(); ++i)
                if (oligos[i].name == options.List1) {
                    selected = i;
                    break;
                }
            EachAgainst(section, oligos, {selected}, true);
            break;
        }
        case PairingScheme::AllPairs:
            AllPairs(section, oligos);
            break;
        case PairingScheme::ForwardReverse:
            ForwardAgainstReverse(section, oligos);
            break;
    }
    // Three blank lines separate the dimer section from the property table.
    report.WriteLine();
    report.WriteLine();
    report.WriteLine();

    std::vector<std::pair<const Oligo*, Properties>> table;
    for (const auto& o : oligos) {
        // Oligos with no sequence are left out here, and so also from the spreadsheet and the XML.
        if (o.sequence.empty()) continue;
        // Tm10 is computed only above 4 bases. A 4-base oligo gets 0.0 in the Tm10 column.
        const Properties p{oligo::MeltingTemperature(o.sequence, bench.conditions),
                           o.sequence.size() > 4 ? oligo::Tm10(o.sequence, bench.conditions) : 0.0f,
                           core::ComputeComposition(o.sequence).cgPercent,
                           oligo::PrimerQualityScore(o.sequence)};
        // The pointer stays valid because oligos lives until the function returns.
        table.emplace_back(&o, p);
        report.WriteLine(o.name + "\t" + o.sequence + "\t" + std::to_string(o.sequence.size()) + "\t" +
                         core::FormatMask(p.tm, "##.0") + std::string(core::kDegreeUnit) + "\t" +
                         core::FormatMask(p.cg, "##.0") + "%\t" + std::to_string(p.quality));
        // With allTmShow, eight more lines follow each table row, one per model in kModelLabels
        // order.
        if (options.allTmShow) {
            for (int model = 0; model < 8; ++model)
                report.WriteLine(
                    std::string(kModelLabels[model]) +
                    core::FormatMask(oligo::MeltingTemperature(model, o.sequence, bench.conditions), "##.0") +
                    std::string(core::kDegreeUnit));
        }
    }
    // The text report is closed before the other outputs, and announced last at the end.
    report.Close();

    if (bench.reportOptions.mnuExcelReport) {
        // The first row holds the column titles. Cells flagged true carry numbers.
        Spreadsheet sheet{"Primers List", "Courier New", {}};
        sheet.rows.push_back({{"Name"},
                              {"Sequence"},
                              {"Length (bp)"},
                              {"Tm"},
                              {"Tm10"},
                              {"[CG%]"},
                              {"Primer Quality (0-140)"}});
        for (const auto& [o, p] : table)
            sheet.rows.push_back({{o->name},
                                  {o->sequence},
                                  {std::to_string(o->sequence.size()), true},
                                  {core::FormatMask(p.tm, "##,0"), true},
                                  {core::FormatMask(p.tm10, "##,0"), true},
                                  {core::FormatMask(p.cg, "##,0"), true},
                                  {core::FormatMask(static_cast<std::int64_t>(p.quality), "###"), true}});
        bench.WriteSpreadsheetReport(sheet);
    }
    if (bench.main.XMLpage) {
        // One primer element per table row, keyed by the oligo's name.
        core::XmlWriter xml(bench.files.xmlReportFile);
        xml.Open("primers_list", {{"id", "1"}});
        for (const auto& [o, p] : table) {
            xml.Open("primer", {{"id", o->name}});
            xml.Element("sequence", o->sequence);
            xml.Element("length", std::to_string(o->sequence.size()));
            xml.Element("tm", core::FormatMask(p.tm, "##.0"));
            xml.Element("tm10", core::FormatMask(p.tm10, "##.0"));
            xml.Element("cg", core::FormatMask(p.cg, "##.0"));
            xml.Element("quality", core::FormatMask(static_cast<std::int64_t>(p.quality), "###"));
            xml.Close("primer");
        }
        xml.Close("primers_list");
        xml.Finish();
        bench.ReportWritten(bench.files.xmlReportFile);
    }
    bench.ReportWritten(bench.files.reportFile);
}

}  // namespace

// Lists the window fields the task reads: the option buttons for the five schemes, List1 for the
// selected primer, the salt and primer concentrations, and the Tm model switches.
void RegisterPrimerListReport(std::vector<TaskInfo>& list) {
    list.push_back({"Tests",
                    "Analysis of Primer's List",
                    {"ListDNA",
                     "XMLpage",
                     "mnuExcelReport",
                     "allTmShow",
                     "Option1",
                     "Option2",
                     "Option3",
                     "Option4",
                     "Option5",
                     "List1",
                     "KClText",
                     "NH4Text",
                     "MgCl2Text",
                     "PrimerText",
                     "Alawi",
                     "UnifiedOption",
                     "BreslauerOption",
                     "SugimotoOption",
                     "SantaLuciaOption",
                     "Tm815",
                     "AT2GC4",
                     "SpTm"},
                    RunPrimerListReport});
}

}  // namespace amplora::app::tasks
