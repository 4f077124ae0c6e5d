// Sliding-window profiles of every sequence: CG%, purine/pyrimidine balance and linguistic
// complexity, one line per window position.
#include <algorithm>
#include <string>

#include "app/tasks/tasks.hpp"
#include "core/composition.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"

namespace amplora::app::tasks {

namespace {

// Chooses both the report heading and which core profile function computes the values.
enum class Profile { Cg, PurinePyrimidine, Complexity };

constexpr int kMinWindow = 10;
constexpr int kMaxWindow = 10000;

// Whatever the box holds, the window is clamped into [10, 10000]. For example "5" gives 10 and
// "20000" gives 10000.
void RunProfile(Workbench& bench, Profile profile) {
    // The window size lives in the primer list box while these tasks are selected.
    const int window =
        std::clamp<int>(core::ParseUnsigned(bench.main.ListPrimerRefer), kMinWindow, kMaxWindow);
    // A blank box is filled with the window actually used, so the field shows it afterwards.
    if (core::Trim(bench.main.ListPrimerRefer).empty()) bench.main.ListPrimerRefer = std::to_string(window);

    const bool dna = bench.Kind() == seqio::SequenceKind::Dna;
    core::ReportWriter report(bench.files.reportFile);
    const char* heading = profile == Profile::Cg                 ? "CG (x 100%)"
                          : profile == Profile::PurinePyrimidine ? "R/Y (x 100%)"
                                                                 : "Complexity (x 100%)";
    report.WriteLine(std::string("Index\t") + heading);
    std::int64_t done = 0;
    for (const auto& record : bench.WorkingSet) {
        bench.platform.ReportProgress(++done, static_cast<std::int64_t>(bench.WorkingSet.size()));
        // Block layouts keep numbers and spaces in the sequence; the profile sees letters only.
        std::string cleaned;
        const std::string_view text =
            dna ? core::CleanDnaView(record.sequence, cleaned) : std::string_view(record.protein);
        const std::vector<float> values =
            profile == Profile::Complexity
                ? core::LinguisticComplexity(dna ? 4 : 20, text, window)
                : core::CompositionProfile(profile == Profile::Cg ? 1 : 0, text, window);
        std::string line;
        // One line per window position, numbered from 1. A blank line then separates one record's
        // profile from the next.
        for (std::size_t p = 0; p < values.size(); ++p) {
            line = std::to_string(p + 1);
            line += '\t';
            line += core::ShortestText(values[p]);
            report.WriteLine(line);
        }
        report.WriteLine();
    }
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
}

}  // namespace

void RegisterProfileTasks(std::vector<TaskInfo>& list) {
    const std::vector<std::string_view> fields = {"ListPrimerRefer", "ListDNA"};
    list.push_back({"CGplot", "CG% Plot", fields, [](Workbench& b) { RunProfile(b, Profile::Cg); }});
    list.push_back({"Purine-pyrimidine", "Purine-Pyrimidine Plot", fields,
                    [](Workbench& b) { RunProfile(b, Profile::PurinePyrimidine); }});
    list.push_back({"Complexity", "Linquistic Sequence Complexity", fields,
                    [](Workbench& b) { RunProfile(b, Profile::Complexity); }});
}

}  // namespace amplora::app::tasks
