// "SSR": microsatellite loci of every sequence with their motifs, as text and XML.
#include <optional>
#include <string>

#include "app/tasks/tasks.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "repeats/ssr.hpp"

namespace amplora::app::tasks {

namespace {

void RunSsr(Workbench& bench) {
    if (bench.WorkingSet.empty()) return;
    std::optional<core::ReportWriter> xml;
    if (bench.main.XMLpage) {
        xml.emplace(bench.files.xmlReportFile);
        xml->WriteLine("<?xml version=\"1.0\"?>");
        xml->WriteLine("<SSR>");
    }
    bench.platform.SetBusy(true);
    core::ReportWriter report(bench.files.reportFile);
    const auto count = static_cast<std::int64_t>(bench.WorkingSet.size());
    std::int64_t done = 0;
    for (const auto& record : bench.WorkingSet) {
        report.WriteLine(record.header);
        if (xml) xml->WriteLine("<sequence id=\"" + record.header.substr(0, record.header.find(' ')) + "\">");
        // Block layouts keep numbers and blanks in the sequence; the search sees letters only.
        std::string cleaned;
        const auto loci =
            repeats::ClassifySsrLoci(core::CleanDnaView(record.sequence, cleaned), {true, true, true, false});
        for (const auto& locus : loci) {
            report.WriteLine(std::to_string(locus.start) + "\t" + locus.text + "\t" +
                             std::to_string(locus.end) + "\t" + locus.motif);
            if (!xml) continue;
            xml->WriteLine("<repeat>");
            xml->WriteLine("<sequence>" + locus.text + "</sequence>");
            xml->WriteLine("<position>" + std::to_string(locus.start) + "-" + std::to_string(locus.end) +
                           "</position>");
            xml->WriteLine("</repeat>");
        }
        report.WriteLine();
        bench.platform.ReportProgress(++done, count);
        if (xml) xml->WriteLine("</sequence>");
    }
    report.WriteLine();
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
    if (xml) {
        xml->WriteLine("</SSR>");
        xml->Close();
        bench.ReportWritten(bench.files.xmlReportFile);
    }
    bench.platform.SetBusy(false);
}

}  // namespace

void RegisterSsrTask(std::vector<TaskInfo>& list) {
    list.push_back({"SSR", "SSRs Loci Searching", {"ListDNA", "XMLpage"}, RunSsr});
}

}  // namespace amplora::app::tasks
