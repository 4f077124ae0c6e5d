// LTR panel: "LTR" (LTR copies over the working set, or over every file of a chromosome folder),
// "LTR2" (LTR clustering), "LTR3" (full-size retrotransposons cut from chromosome files by known
// LTRs) and "ClusteringPrimers" (clusters of sequences sharing 8-letter words).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/tasks/tasks.hpp"
#include "app/working_set.hpp"
#include "core/file_error.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "repeats/ltr.hpp"
#include "repeats/word_clusters.hpp"
#include "seqio/text_file.hpp"

namespace amplora::app::tasks {

namespace {

namespace fs = std::filesystem;

// Starts timing when constructed; Seconds() reads the time elapsed since then.
class Stopwatch {
  public:
    float Seconds() const {
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The LTR length box read as a whole number, clamped, and the clamped value shown in the box.
int LtrLength(Workbench& bench, int low, int high) {
    // Example: "50" with the range 70 to 255 gives 70, and the box then shows "70".
    const int len = std::clamp(core::ParseUnsigned(bench.main.LTRlengthText), low, high);
    bench.main.LTRlengthText = std::to_string(len);
    return len;
}

// Looks only for lower-case 'n', so the tested text must be lower case for N runs to be found.
bool HasRunOfN(std::string_view text, std::size_t run) {
    return text.find(std::string(run, 'n')) != std::string_view::npos;
}

// A run control that reports progress through part `index` of `count` of the whole run.
core::RunControl PartControl(Workbench& bench, std::int64_t index, std::int64_t count) {
    // The control holds the platform by reference and must not outlive the run.
    Platform& platform = bench.platform;
    return core::RunControl([&platform] { return platform.CancelRequested(); },
                            [&platform, index, count](std::int64_t value, std::int64_t maximum) {
                                if (maximum <= 0) return;
                                constexpr std::int64_t kSteps = 1000;
                                // The run is split into count parts of 1000 steps. Part 2 of 5 at
                                // 300 of 600 reports 2000 + 500 = 2500 of 5000. A maximum of 0 or
                                // less reports nothing.
                                platform.ReportProgress(index * kSteps + value * kSteps / maximum,
                                                        count * kSteps);
                            });
}

// Each chromosome file's report is written beside it, under its name with these endings.
constexpr std::string_view kFolderReportSuffix = ".ltr.txt";
// Files named by the full-size extraction end in "_", which ReadChromosome uses to skip them.
constexpr std::string_view kFullSizeReportSuffix = "_";

// A file beside the others of a folder that none of them is: `base`, else base with 2, 3, ...
// before `suffix`.
fs::path NewFileBeside(const fs::path& stem, std::string_view suffix) {
    // The suffix is appended to the whole path: "chr1.fa" gives "chr1.fa.ltr.txt", then
    // "chr1.fa.2.ltr.txt", and so on. A path whose existence cannot be checked is also passed
    // over.
    std::error_code ec;
    fs::path candidate = stem.string() + std::string(suffix);
    for (int n = 2; fs::exists(candidate, ec) || ec; ++n)
        candidate = stem.string() + "." + std::to_string(n) + std::string(suffix);
    return candidate;
}

// The entries of a folder in name order, so that numbering is the same on every run.
std::vector<fs::path> FolderEntries(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> entries;
    // Listing stops at the first error, which is thrown as a FileError naming the folder.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) throw core::FileError(folder, "cannot list folder");
    // Paths are sorted, so files are read, and messages come, in name order.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Reads one entry as a single chromosome. Sub-folders, unreadable, binary and empty files are
// skipped, each with a one-line message naming it.
bool ReadChromosome(Workbench& bench, const fs::path& entry, std::string& sequence) {
    std::error_code ec;
    if (fs::is_directory(entry, ec)) {
        bench.platform.ShowMessage("skipped " + entry.string() + ": a folder");
        return false;
    }
    // Reports an earlier search wrote beside the chromosomes are not chromosomes themselves.
    const std::string name = entry.filename().string();
    // Any file ending in ".ltr.txt" or "_" is skipped, whether or not a search wrote it.
    if (name.ends_with(kFolderReportSuffix) || name.ends_with(kFullSizeReportSuffix)) {
        bench.platform.ShowMessage("skipped " + entry.string() + ": a report of the LTR search");
        return false;
    }
    std::string text;
    try {
        text = seqio::LoadTextFile(entry);
    } catch (const core::FileError&) {
        bench.platform.ShowMessage("skipped " + entry.string() + ": cannot read file");
        return false;
    }
    // A NUL byte is taken as a sign of a binary file.
    if (text.find('\0') != std::string::npos) {
        bench.platform.ShowMessage("skipped " + entry.string() + ": not a text file");
        return false;
    }
    // The file's text is turned into one sequence; a file that yields no letters is skipped.
    sequence = ChromosomeSequence(text);
    if (sequence.empty()) {
        bench.platform.ShowMessage("skipped " + entry.string() + ": no sequence");
        return false;
    }
    return true;
}

// The LTR clustering report over `sequences`; an empty name stands for ">" + its number.
void WriteLtrClusters(Workbench& bench, const std::vector<std::string_view>& sequences,
                      const std::vector<std::string_view>& names, const fs::path& clusterFile,
                      const fs::path& singleFile) {
    // With fewer than two sequences there is nothing to cluster: no report is written and the busy
    // state is not touched.
    const std::size_t m = sequences.size();
    if (m < 2) return;
    bench.platform.SetBusy(true);
    // The similarity text is read as a real number.
    const repeats::WordClusters clusters =
        repeats::ClusterLtrs(sequences, core::ParseReal(bench.ltr.LTRsimText), bench.platform.Control());
    // A given name is written as it stands and must carry its own line end; a missing or empty one
    // becomes, e.g., ">3 \r\n" for the third sequence.
    const auto nameLine = [&](std::size_t i) {
        const std::string_view name = i < names.size() ? names[i] : std::string_view{};
        return name.empty() ? ">" + std::to_string(i + 1) + " \r\n" : std::string(name);
    };
    // clusterOf holds 0 for an unclustered sequence and 1 to count for a cluster, so bucket 0
    // collects the singles and is never listed here.
    if (clusters.count > 0) {
        core::ReportWriter report(clusterFile);
        report.WriteLine("Clusters find:" + core::NumberField(std::int64_t{clusters.count}));
        report.WriteLine();
        report.WriteLine();
        // Members listed cluster by cluster: a bucket per cluster keeps this linear.
        std::vector<std::vector<std::size_t>> members(static_cast<std::size_t>(clusters.count) + 1);
        for (std::size_t i = 0; i < m; ++i)
            members[static_cast<std::size_t>(clusters.clusterOf[i])].push_back(i);
        for (std::size_t c = 1; c < members.size(); ++c) {
            for (const std::size_t i : members[c]) {
                // Sequences with 9 or more n's in a row are left out of both reports.
                if (HasRunOfN(sequences[i], 9)) continue;
                report.Write(nameLine(i));
                report.WriteLine(sequences[i]);
            }
            report.WriteLine();
            report.WriteLine();
        }
        report.Close();
        bench.ReportWritten(clusterFile);
    }
    // The singles report is written only when some sequence has cluster 0.
    const auto clustered = static_cast<std::size_t>(
        std::count_if(clusters.clusterOf.begin(), clusters.clusterOf.end(), [](int c) { return c > 0; }));
    if (clustered < m) {
        core::ReportWriter singles(singleFile);
        std::int64_t listed = 0;
        for (std::size_t i = 0; i < m; ++i) {
            if (clusters.clusterOf[i] != 0 || HasRunOfN(sequences[i], 9)) continue;
            singles.Write(nameLine(i));
            singles.WriteLine(sequences[i]);
            ++listed;
        }
        singles.WriteLine();
        singles.WriteLine();
        // The count includes only the singles written, not those left out for their n runs.
        singles.WriteLine("Single sequences finds:" + core::NumberField(listed));
        singles.Close();
        bench.ReportWritten(singleFile);
    }
    bench.platform.SetBusy(false);
}

// A report named after the LTR report with a suffix of its own ("result_ltr_clusters.txt").
fs::path BesideReport(const fs::path& report, std::string_view suffix) {
    // Example: "out/result.txt" with "_ltr_clusters" gives "out/result_ltr_clusters.txt".
    return report.parent_path() /
           (report.stem().string() + std::string(suffix) + report.extension().string());
}

void SearchWorkingSet(Workbench& bench) {
    // The working-set search accepts LTR lengths from 70, the folder search from 100.
    const int len = LtrLength(bench, 70, 255);
    const Stopwatch clock;
    bench.platform.SetBusy(true);
    const auto count = static_cast<std::int64_t>(bench.WorkingSet.size());
    bench.platform.ReportProgress(1, count + 1);
    core::ReportWriter report(bench.files.reportFile);
    repeats::LtrWorkspace workspace;  // one index for every record
    std::vector<std::string> copies;  // every copy found, for the clustering
    std::vector<std::int64_t> ends;
    // k numbers copies across all records. A copy left out for its n run still takes a number and
    // still goes to the clustering.
    std::int64_t k = 0;
    // Reused for each record; the views taken from them are valid only until the next record.
    std::string storage, reverse;
    for (std::int64_t i = 0; i < count; ++i) {
        const seqio::SequenceRecord& record = bench.WorkingSet[static_cast<std::size_t>(i)];
        report.WriteLine();
        report.Write(seqio::HeaderWithLineEnd(record));
        const std::string_view s = core::CleanDnaView(record.sequence, storage);
        // A record too long to search keeps its header in the report but gets no copies.
        if (static_cast<std::int64_t>(s.size()) > repeats::kMaxLtrSequence) {
            bench.platform.ShowMessage("sequence " + std::to_string(i + 1) +
                                       " is too long for the LTR search");
            continue;
        }
        reverse = core::TransformSequence(s, core::kReverseComplement);
        ends.clear();
        // Part i + 1 of count + 1, since part 0 is the step reported before the loop.
        repeats::FindLtrCopies(s, reverse, len, ends, workspace, PartControl(bench, i + 1, count + 1));
        for (const std::int64_t end : ends) {
            const std::string_view copy = repeats::LtrCopy(s, reverse, end, len);
            ++k;
            // Copied into a string, since `copy` views storage that the next record overwrites.
            if (bench.ltr.ClustLTRsCheck) copies.emplace_back(copy);
            if (HasRunOfN(copy, 4)) continue;
            report.WriteLine(">" + std::to_string(k));
            report.WriteLine(copy);
        }
        bench.platform.ReportProgress(i + 2, count + 1);
    }
    report.WriteLine();
    // The report ends with the elapsed seconds of the whole search.
    report.WriteLine(core::NumberField(clock.Seconds()));
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
    bench.platform.SetBusy(false);

    if (bench.ltr.ClustLTRsCheck) {
        // Under names of their own, so that the LTR report just written stays.
        const std::vector<std::string_view> views(copies.begin(), copies.end());
        WriteLtrClusters(bench, views, {}, BesideReport(bench.files.reportFile, "_ltr_clusters"),
                         BesideReport(bench.files.reportFile, "_ltr_singles"));
    }
}

// Every file of the chromosome folder as one sequence; each file's copies in a report beside it.
void SearchFolder(Workbench& bench) {
    // Each file is searched with the same LTR length, clamped to 100 to 255 once.
    const int len = LtrLength(bench, 100, 255);
    bench.platform.SetBusy(true);
    const std::vector<fs::path> entries = FolderEntries(bench.chromosomesFolder);
    const auto count = static_cast<std::int64_t>(entries.size());
    repeats::LtrWorkspace workspace;  // one index for every file
    std::vector<std::int64_t> ends;
    std::string reverse;
    for (std::int64_t f = 0; f < count; ++f) {
        const fs::path& entry = entries[static_cast<std::size_t>(f)];
        bench.platform.ReportProgress(f, count);
        const Stopwatch clock;
        // Cleared even for files that are then skipped, so after the run the working set holds the
        // last file searched, or nothing.
        bench.WorkingSet.clear();
        reverse.clear();
        std::string sequence;
        if (!ReadChromosome(bench, entry, sequence)) continue;
        if (static_cast<std::int64_t>(sequence.size()) > repeats::kMaxLtrSequence) {
            bench.platform.ShowMessage("skipped " + entry.string() + ": too long for the LTR search");
            continue;
        }
        // The file becomes the working set, as Open single chromosome makes it.
        bench.WorkingSet.assign(1, seqio::SequenceRecord{});
        bench.WorkingSet[0].sequence = std::move(sequence);
        bench.memoryMode = true;
        bench.statusBar1[0] = "1 : " + std::to_string(bench.WorkingSet[0].sequence.size()) + "bp";
        // Views the working set's string, which stays in place until the next file clears it.
        const std::string_view s = bench.WorkingSet[0].sequence;
        reverse = core::TransformSequence(s, core::kReverseComplement);
        ends.clear();
        repeats::FindLtrCopies(s, reverse, len, ends, workspace, PartControl(bench, f, count));
        // A file without copies gets no report.
        if (ends.empty()) continue;
        const fs::path path = NewFileBeside(entry, kFolderReportSuffix);
        core::ReportWriter report(path);
        // Copies are numbered per file; one left out for its n run still takes its number.
        for (std::size_t k = 0; k < ends.size(); ++k) {
            const std::string_view copy = repeats::LtrCopy(s, reverse, ends[k], len);
            if (HasRunOfN(copy, 4)) continue;
            report.WriteLine(">" + std::to_string(k + 1));
            report.WriteLine(copy);
        }
        report.WriteLine();
        report.WriteLine(core::NumberField(clock.Seconds()));
        report.Close();
        bench.ReportWritten(path);
    }
    bench.platform.ReportProgress(count, count);
    bench.platform.SetBusy(false);
}

void RunLtr(Workbench& bench) {
    // A loaded working set takes precedence; the folder is searched only when the working set is
    // empty, and neither gives no run.
    if (!bench.WorkingSet.empty())
        SearchWorkingSet(bench);
    else if (!bench.chromosomesFolder.empty())
        SearchFolder(bench);
}

void RunLtrClustering(Workbench& bench) {
    // Sequences and headers are taken as they stand, without cleaning, so each header must end in
    // its own line end.
    std::vector<std::string_view> sequences, names;
    for (const auto& record : bench.WorkingSet) {
        sequences.push_back(record.sequence);
        names.push_back(record.header);
    }
    WriteLtrClusters(bench, sequences, names, bench.files.reportFile, bench.files.secondReportFile);
}

void RunFullSize(Workbench& bench) {
    if (bench.WorkingSet.empty()) {
        bench.platform.ShowMessage("No LTRs sequences load!");
        return;
    }
    if (bench.chromosomesFolder.empty()) {
        bench.platform.ShowMessage("No folder with chromosomes chosen");
        return;
    }
    // The full-size extraction takes the length as typed (its menu command presets 2000).
    const std::int64_t len = core::ParseUnsigned(bench.main.LTRlengthText);
    // Views into the working set, which this run does not change.
    std::vector<std::string_view> ltrs;
    for (const auto& record : bench.WorkingSet) ltrs.push_back(record.sequence);
    bench.platform.SetBusy(true);
    const std::vector<fs::path> entries = FolderEntries(bench.chromosomesFolder);
    const auto count = static_cast<std::int64_t>(entries.size());
    // Reused for each file and strand.
    std::vector<std::uint8_t> marks;
    // Full-size elements and solo LTRs are numbered across all files, not per file.
    std::int64_t elements = 0, solos = 0;
    std::string chromosome;
    for (std::int64_t f = 0; f < count; ++f) {
        const fs::path& entry = entries[static_cast<std::size_t>(f)];
        bench.platform.ReportProgress(f, count);
        if (!ReadChromosome(bench, entry, chromosome)) continue;
        // Report names end in "_", e.g. "chr1.fa_", so later folder runs skip them.
        const fs::path path = NewFileBeside(entry, kFullSizeReportSuffix);
        core::ReportWriter report(path);
        for (int strand = 0; strand < 2; ++strand) {
            // The second pass replaces the chromosome with its reverse complement, so positions on
            // that strand count from the complement's start.
            if (strand == 1) chromosome = core::TransformSequence(chromosome, core::kReverseComplement);
            const auto length = static_cast<std::int64_t>(chromosome.size());
            const std::vector<repeats::LtrEnd> ends = repeats::LocateLtrEnds(
                chromosome, ltrs, marks, PartControl(bench, 2 * f + strand, 2 * count));
            for (const repeats::RetroPiece& piece : repeats::PairLtrEnds(ends, length, len)) {
                report.WriteLine(piece.fullSize ? ">" + std::to_string(++elements)
                                                : ">ltr" + std::to_string(++solos));
                // A piece whose start lies past its end is written as an empty line under its
                // name.
                report.WriteLine(piece.start <= piece.end
                                     ? std::string_view(chromosome)
                                           .substr(static_cast<std::size_t>(piece.start - 1),
                                                   static_cast<std::size_t>(piece.end - piece.start + 1))
                                     : std::string_view{});
            }
        }
        report.Close();
        bench.ReportWritten(path);
    }
    bench.platform.ReportProgress(count, count);
    bench.platform.SetBusy(false);
}

// Clusters working-set sequences at a fixed 0.6 threshold and writes clusters and singles to the
// two report files; fewer than two sequences do nothing.
void RunPrimerClustering(Workbench& bench) {
    const std::size_t m = bench.WorkingSet.size();
    if (m < 2) return;
    bench.platform.SetBusy(true);
    std::vector<std::string_view> sequences;
    for (const auto& record : bench.WorkingSet) sequences.push_back(record.sequence);
    const repeats::WordClusters clusters = repeats::ClusterByWords(sequences, 0.6f, bench.platform.Control());
    const auto record = [&](core::ReportWriter& report, std::size_t i) {
        report.Write(seqio::HeaderWithLineEnd(bench.WorkingSet[i]));
        report.WriteLine(bench.WorkingSet[i].sequence);
    };
    if (clusters.count > 0) {
        core::ReportWriter report(bench.files.reportFile);
        report.WriteLine("Clusters find: " + core::NumberField(std::int64_t{clusters.count}));
        report.WriteLine();
        std::vector<std::vector<std::size_t>> members(static_cast<std::size_t>(clusters.count) + 1);
        for (std::size_t i = 0; i < m; ++i)
            members[static_cast<std::size_t>(clusters.clusterOf[i])].push_back(i);
        for (std::size_t c = 1; c < members.size(); ++c) {
            for (const std::size_t i : members[c]) record(report, i);
            report.WriteLine();
            report.WriteLine();
        }
        report.Close();
        bench.ReportWritten(bench.files.reportFile);
    }
    // The singles report is written only when some sequence belongs to no cluster.
    if (std::find(clusters.clusterOf.begin(), clusters.clusterOf.end(), 0) != clusters.clusterOf.end()) {
        core::ReportWriter singles(bench.files.secondReportFile);
        singles.WriteLine("Single sequences:");
        singles.WriteLine();
        for (std::size_t i = 0; i < m; ++i)
            if (clusters.clusterOf[i] == 0) record(singles, i);
        singles.Close();
        bench.ReportWritten(bench.files.secondReportFile);
    }
    bench.platform.SetBusy(false);
}

}  // namespace

void RegisterLtrTasks(std::vector<TaskInfo>& list) {
    list.push_back({"LTR", "LTRs Searching", {"LTRlengthText", "ClustLTRsCheck", "LTRsimText"}, RunLtr});
    list.push_back({"LTR2", "LTRs Clustering", {"LTRsimText"}, RunLtrClustering});
    list.push_back({"LTR3",
                    "Full Size Retrotransposon Extracting",
                    {"LTRlengthText"},
                    RunFullSize,
                    [](Workbench& bench) {
                        // LTR3's preset changes the length caption and sets 2000, which
                        // RunFullSize reads unclamped.
                        bench.main.Label10 = "Length of  LTR to be extracted (100-5000), nt:";
                        bench.main.LTRlengthText = "2000";
                    }});
    list.push_back({"ClusteringPrimers", "Clustering Primers", {}, RunPrimerClustering});
}

void AddLtrFields(std::vector<FieldBinding>& table) {
    // Both fields are bound to bench.ltr; the LTR length box is bound with the main window's
    // fields.
    table.push_back(TextField(
        "", "LTRsimText", "Similarity between sequences, 60-99%:", "85",
        [](auto& b) -> auto& { return b.ltr.LTRsimText; }));
    table.push_back(CheckField(
        "", "ClustLTRsCheck", "Clustering LTRs after searching", false,
        [](auto& b) -> auto& { return b.ltr.ClustLTRsCheck; }));
}

}  // namespace amplora::app::tasks
