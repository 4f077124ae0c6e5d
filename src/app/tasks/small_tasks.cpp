// Consensus of the working set, the pairwise similarity table, and fragments by positions.
#include <algorithm>
#include <string>

#include "app/tasks/tasks.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "core/tables.hpp"

namespace amplora::app::tasks {

namespace {

void RunConsensus(Workbench& bench) {
    const auto& set = bench.WorkingSet;
    if (set.empty()) return;
    // A single sequence is merged with its own reverse complement.
    std::string consensus = core::ConsensusOfTwo(
        set[0].sequence, set.size() > 1 ? std::string_view(set[1].sequence)
                                        : core::TransformSequence(set[0].sequence, core::kReverseComplement));
    for (std::size_t i = 2; i < set.size(); ++i) consensus = core::ConsensusOfTwo(consensus, set[i].sequence);
    core::ReportWriter report(bench.files.reportFile);
    report.WriteLine(">");
    report.WriteLine(consensus);
    report.WriteLine(" ");
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
}

// Identity of two aligned sequences over their common length, degenerate letters weighed,
// positions with a gap left out.
double Similarity(std::string_view a, std::string_view b) {
    const auto& weight = core::Tables().degenerateMatchWeight;
    const std::size_t common = std::min(a.size(), b.size());
    double sum = 0;
    std::size_t gaps = 0;
    for (std::size_t k = 0; k < common; ++k) {
        if (a[k] == '-' || b[k] == '-') {
            ++gaps;
            continue;
        }
        const auto x = static_cast<unsigned char>(a[k]);
        const auto y = static_cast<unsigned char>(b[k]);
        if (core::InPairRange(x) && core::InPairRange(y)) sum += weight[core::PairIndex(x, y)];
    }
    // Nothing to compare (an empty sequence, or gaps only) scores 0 rather than no number.
    return common > gaps ? 100.0 * sum / static_cast<double>(common - gaps) : 0.0;
}

void RunSimilarityTable(Workbench& bench) {
    const auto& set = bench.WorkingSet;
    if (set.size() < 2) return;
    core::ReportWriter report(bench.files.reportFile);
    for (const auto& record : set) report.WriteLine(core::HeaderName(record.header));
    report.WriteLine();
    for (const auto& row : set) {
        std::string line;
        for (const auto& column : set)
            line += core::FormatMask(Similarity(row.sequence, column.sequence), "###.0") + " ";
        report.WriteLine(line);
    }
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
}

std::vector<std::int64_t> NumbersOf(std::string_view text) {
    std::vector<std::int64_t> numbers;
    std::size_t start = 0;
    while (start < text.size()) {
        // Items are separated by blanks; line ends and tabs separate them too.
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        if (end > start) numbers.push_back(core::ParseUnsigned(text.substr(start, end - start)));
        start = end + 1;
    }
    return numbers;
}

// Letters start..end (from 1) of the sequence, as far as it reaches.
std::string_view Fragment(std::string_view sequence, std::int64_t start, std::int64_t end) {
    const auto length = static_cast<std::int64_t>(sequence.size());
    if (start > length) return {};
    return sequence.substr(static_cast<std::size_t>(start - 1),
                           static_cast<std::size_t>(std::min(end, length) - start + 1));
}

void RunFragmentExtract(Workbench& bench) {
    if (bench.WorkingSet.empty()) return;
    const std::string& sequence = bench.WorkingSet[0].sequence;
    const auto length = static_cast<std::int64_t>(sequence.size());
    std::vector<std::int64_t> numbers = NumbersOf(bench.main.ListPrimerRefer);
    // A value below 1, and a missing last one, stand for the end of the sequence.
    for (auto& n : numbers)
        if (n < 1) n = length;
    if (numbers.size() % 2 == 1) numbers.push_back(length);
    core::ReportWriter report(bench.files.reportFile);
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
        if (numbers[i + 1] <= numbers[i]) continue;
        report.WriteLine(">" + std::to_string(numbers[i]) + "-" + std::to_string(numbers[i + 1]));
        report.WriteLine(Fragment(sequence, numbers[i], numbers[i + 1]));
    }
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
}

}  // namespace

void RegisterSmallTasks(std::vector<TaskInfo>& list) {
    list.push_back({"RunDegSequence", "Consensus Sequence", {}, RunConsensus});
    list.push_back({"SequenceSimilar", "Pair Sequences Similarity", {}, RunSimilarityTable});
    list.push_back({"FragmentExtract", "Fragments Extract", {"ListPrimerRefer"}, RunFragmentExtract});
}

}  // namespace amplora::app::tasks
