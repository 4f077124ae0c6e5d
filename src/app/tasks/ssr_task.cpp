// "SSR": microsatellite loci of every sequence with their motifs, as text and XML.
#include <optional>
#include <string>

#include "app/tasks/tasks.hpp"
#include "core/parallel.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "core/xml_writer.hpp"
#include "repeats/ssr.hpp"

namespace amplora::app::tasks {

namespace {

// Finds the SSR loci of every sequence, writes them tab-separated to the report and, when XMLpage
// is set, as a nested XML page as well.
void RunSsr(Workbench& bench) {
    if (bench.WorkingSet.empty()) return;
    // The XML writer exists only when XMLpage is set, so every XML step below first checks whether
    // it was created.
    std::optional<core::XmlWriter> xml;
    if (bench.main.XMLpage) {
        xml.emplace(bench.files.xmlReportFile);
        xml->Open("SSR");
    }
    // The busy flag set here is cleared at the very end, after both reports are closed and
    // recorded.
    bench.platform.SetBusy(true);
    core::ReportWriter report(bench.files.reportFile);
    // Total used for progress reporting.
    const auto count = static_cast<std::int64_t>(bench.WorkingSet.size());
    // Progress control taken once from the platform and used by the write step.
    const core::RunControl control = bench.platform.Control();
    // Sequences are searched on all threads; their loci are written in input order.
    const auto search = [&](std::size_t i) {
        // Block layouts keep numbers and blanks in the sequence; the search sees letters only.
        std::string cleaned;
        // The cleaning buffer is declared inside the lambda, so each search call gets its own; the
        // view it yields is used only within this call.
        return repeats::ClassifySsrLoci(core::CleanDnaView(bench.WorkingSet[i].sequence, cleaned),
                                        {true, true, true, false});
    };
    // Called once per sequence, in input order, so the text and XML reports share one order
    // whatever thread did the search.
    const auto write = [&](std::size_t i, const std::vector<repeats::SsrLocus>& loci) {
        const auto& record = bench.WorkingSet[i];
        report.WriteLine(record.header);
        // The XML id is the header up to its first space, or the whole header when it has none.
        if (xml)
            xml->Open("sequence",
                      {{"id", std::string_view(record.header).substr(0, record.header.find(' '))}});
        for (const auto& locus : loci) {
            // One locus per line: start, the repeat text, end and motif, separated by tabs.
            report.WriteLine(std::to_string(locus.start) + "\t" + locus.text + "\t" +
                             std::to_string(locus.end) + "\t" + locus.motif);
            if (!xml) continue;
            xml->Open("repeat");
            xml->Element("sequence", locus.text);
            xml->Element("position", std::to_string(locus.start) + "-" + std::to_string(locus.end));
            xml->Close("repeat");
        }
        // A blank line closes each sequence's block, even when no loci were found.
        report.WriteLine();
        if (xml) xml->Close("sequence");
        // Progress counts sequences written, so the third of ten reports 3 of 10.
        control.Poll(static_cast<std::int64_t>(i) + 1, count);
    };
    // The thread count is derived from the bench's setting through ThreadCount.
    core::OrderedParallel(bench.WorkingSet.size(), core::ThreadCount(bench.threads), search, write);
    // A final blank line follows the last block.
    report.WriteLine();
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
    // The XML root is closed only after the text report is done, and the XML file is recorded as a
    // second report.
    if (xml) {
        xml->Close("SSR");
        xml->Finish();
        bench.ReportWritten(bench.files.xmlReportFile);
    }
    bench.platform.SetBusy(false);
}

}  // namespace

void RegisterSsrTask(std::vector<TaskInfo>& list) {
    list.push_back({"SSR", "SSRs Loci Searching", {"ListDNA", "XMLpage"}, RunSsr});
}

}  // namespace amplora::app::tasks
