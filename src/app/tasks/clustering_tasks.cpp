// "Clustering": every sequence compared with every later one, directly and as reverse
// complement, each sequence with similar later ones opening a numbered cluster. "Mite": every
// sequence compared with its own reverse complement, reporting the palindromic regions. Both
// read the clustering panel and write their alignments in blocks.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/tasks/tasks.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "similarity/alignment_blocks.hpp"
#include "similarity/shared_words.hpp"
#include "similarity/similarity_search.hpp"

namespace amplora::app::tasks {

namespace {

using similarity::SimilarityAlignment;

using core::LeadingWholeNumber;

// Everything both runs take from the panel, read once per run by ReadSettings; Comparer keeps a
// reference to it, so it must outlive the Comparer (in both runs it is a local declared before
// it).
struct Settings {
    similarity::SimilarityEngine engine;
    similarity::SimilaritySearchParameters parameters;
    std::int64_t width;
    bool protein;
};

// Reads the panel, replacing values that are too small and writing the replacements back.
Settings ReadSettings(Workbench& bench) {
    ClusteringFields& f = bench.clustering;
    // Keeps a box's number unless it is below floor; a value equal to the floor stands, since the
    // test is strict. Otherwise the fallback replaces it both in the result and in the box itself.
    const auto read = [](std::string& box, std::int64_t floor, std::int64_t fallback) {
        std::int64_t value = LeadingWholeNumber(box);
        if (value < floor) {
            value = fallback;
            box = std::to_string(value);
        }
        return value;
    };
    // The order matters because each floor is the previous result: with K=7, an fSize of "5"
    // becomes 8 and is written back as "8"; a SecFilter of "20" under a minString of 30 becomes
    // 31.
    const std::int64_t K = read(f.wSize, 1, 10);
    const std::int64_t minString = read(f.fSize, K, K + 1);
    const std::int64_t minAlign = read(f.SecFilter, minString, minString + 1);
    const std::int64_t maxGap = read(f.gSize, 1, 20);
    // Only lower floors are applied here; no upper limit is enforced for any box.
    const std::int64_t width = read(f.OutputLen, 10, 100);
    // Similarity is taken as typed, with no floor and no write-back.
    const auto similarityValue = static_cast<double>(LeadingWholeNumber(f.SimilarText));
    const bool protein = bench.Kind() == seqio::SequenceKind::Protein;
    // The engine depends on the sequence kind, the chosen option button, the purine/pyrimidine box
    // and the word size together.
    const auto engine = similarity::ChooseEngine(protein, f.algorithm == ClusteringAlgorithm::KMerYes,
                                                 f.ClustPurin, static_cast<int>(K));
    similarity::SimilaritySearchParameters p;
    p.K = static_cast<int>(K);
    p.minString = static_cast<int>(minString);
    p.minAlign = static_cast<int>(minAlign);
    p.maxGap = static_cast<int>(maxGap);
    p.similarity = similarityValue;
    p.pupy = f.ClustPurin;
    return {engine, p, width, protein};
}

// The texts the engine compares: cleaned DNA, or the protein text.
std::vector<std::string> Texts(const Workbench& bench, bool protein) {
    // Index i of the result matches WorkingSet[i]; the runs rely on this to print the right header
    // for each text.
    std::vector<std::string> texts;
    texts.reserve(bench.WorkingSet.size());
    for (const auto& record : bench.WorkingSet) {
        // Scratch space for cleaning. The view is copied into the new string in the same
        // iteration, while cleaned still exists.
        std::string cleaned;
        texts.emplace_back(protein ? std::string_view(record.protein)
                                   : core::CleanDnaView(record.sequence, cleaned));
    }
    return texts;
}

// The other strand: the reverse complement, or the reversed protein.
std::string Reverse(std::string_view text, bool protein) {
    // Protein has no complement, so only its letter order is reversed.
    return core::TransformSequence(text, protein ? core::kReverse : core::kReverseComplement);
}

// Reuses one workspace and one result vector across calls. The reference returned by Compare or
// Empty is overwritten by the next call, so the caller must finish with it first.
class Comparer {
  public:
    Comparer(const Settings& settings, const core::RunControl& control)
        : settings_(settings), control_(control) {}
    // The engine's alignments of two texts; DNA passes the longer one as A.
    std::vector<SimilarityAlignment>& Compare(std::string_view a, std::string_view b) {
        // A per-call copy, so A and B are set without touching the shared settings.
        similarity::SimilaritySearchParameters p = settings_.parameters;
        // Protein pairs keep their order, so a can be the shorter text there.
        if (!settings_.protein && b.size() > a.size()) std::swap(a, b);
        p.A = a;
        p.B = b;
        similarity::FindSimilar(settings_.engine, p, alignments_, workspace_, control_);
        return alignments_;
    }
    // Returns the same vector emptied, letting a pair that the filter rules out go through the
    // same code path as a compared one.
    std::vector<SimilarityAlignment>& Empty() {
        alignments_.clear();
        return alignments_;
    }

  private:
    const Settings& settings_;
    const core::RunControl& control_;
    similarity::SimilarityWorkspace workspace_;
    std::vector<SimilarityAlignment> alignments_;
};

void WriteElapsed(core::ReportWriter& report, std::chrono::steady_clock::time_point started) {
    // For example, 1234 ms is written as 1.234 followed by "sec".
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    report.WriteLine();
    report.WriteLine(core::NumberField(static_cast<float>(ms.count()) / 1000.0f) + "sec");
}

void RunClustering(Workbench& bench) {
    // Returns before the busy state is set or a report is opened, so an empty set leaves no
    // report.
    if (bench.WorkingSet.empty()) return;
    const auto started = std::chrono::steady_clock::now();
    const Settings settings = ReadSettings(bench);
    const ClusteringFields& f = bench.clustering;
    const std::vector<std::string> texts = Texts(bench, settings.protein);
    // Each reversed strand is built once here and reused by every i that reaches it as a partner.
    std::vector<std::string> reversed;
    reversed.reserve(texts.size());
    for (const auto& text : texts) reversed.push_back(Reverse(text, settings.protein));
    const std::size_t n = texts.size();
    // A single sequence is compared with itself and with its own reverse.
    const bool selfRun = n == 1;

    // Pairs that share no seeding word, in either orientation, cannot give an alignment.
    const bool filtered = !selfRun && !f.allPairs;
    // Both filters are always constructed but only built when filtering. One indexes the direct
    // texts, the other the reversed ones, and each is queried with texts[i].
    similarity::SharedWordFilter direct(settings.engine, settings.parameters.K, settings.parameters.pupy),
        inverse(settings.engine, settings.parameters.K, settings.parameters.pupy);
    if (filtered) {
        direct.Build({texts.begin(), texts.end()});
        inverse.Build({reversed.begin(), reversed.end()});
    }
    // One flag per sequence, filled by MarkSharing for the partners of the current i.
    std::vector<char> directMarks(n), inverseMarks(n);

    bench.platform.SetBusy(true);
    const core::RunControl control = bench.platform.Control();
    Comparer comparer(settings, control);
    core::ReportWriter report(bench.files.reportFile);
    std::int64_t cluster = 0;
    // With n=4, i runs 0, 1, 2, since the last sequence has no later partner. With n=1 the loop
    // still runs once, for the self comparison.
    const std::size_t lastI = selfRun ? 1 : n - 1;
    for (std::size_t i = 0; i < lastI; ++i) {
        bench.platform.ReportProgress(static_cast<std::int64_t>(i + 1), static_cast<std::int64_t>(n));
        if (filtered) {
            direct.MarkSharing(texts[i], i + 1, n, directMarks);
            inverse.MarkSharing(texts[i], i + 1, n, inverseMarks);
        }
        // A cluster is numbered only when its first non-empty result appears, so sequences without
        // any match use no number.
        bool opened = false;
        // In a one-sequence run the partner is the sequence itself (j starts at 0).
        for (std::size_t j = selfRun ? 0 : i + 1; j < n; ++j) {
            for (const bool reversePass : {false, true}) {
                const std::string& other = reversePass ? reversed[j] : texts[j];
                // Without filtering, every pair is a candidate.
                const bool candidate = !filtered || (reversePass ? inverseMarks[j] : directMarks[j]);
                auto& alignments = candidate ? comparer.Compare(texts[i], other) : comparer.Empty();
                // The engine leaves out the main diagonal of identical texts; the identity
                // alignment stands for it (in a one-sequence run only for a palindromic one).
                if (texts[i] == other && (reversePass || !selfRun))
                    alignments.push_back(similarity::IdentityAlignment(other));
                // Nothing is written for a pair without alignments, and such a pair opens no
                // cluster.
                if (alignments.empty()) continue;
                if (!opened) {
                    opened = true;
                    ++cluster;
                    // Three blank lines before a cluster opened by a direct match, one before a
                    // cluster opened by a reverse match.
                    for (int line = 0; line < (reversePass ? 1 : 3); ++line) report.WriteLine();
                    report.WriteLine(std::string(62, '-'));
                    report.WriteLine(" Cluster n =" + core::NumberField(cluster) + " by " +
                                     bench.WorkingSet[i].header);
                    if (f.SeqExtract) {
                        report.WriteLine(bench.WorkingSet[i].header);
                        report.WriteLine(texts[i]);
                        report.WriteLine();
                    }
                }
                // A one-sequence run has no separate partner, so no partner header is written.
                // Elsewhere "<-" marks a match on the reversed strand.
                if (!selfRun) {
                    if (reversePass) {
                        report.WriteLine(bench.WorkingSet[j].header + "<-");
                    } else {
                        report.WriteLine();
                        report.WriteLine(bench.WorkingSet[j].header);
                    }
                }
                // In the reverse pass this writes the reversed text, not the stored one.
                if (f.SeqExtract) {
                    report.WriteLine(other);
                    report.WriteLine();
                }
                // With alignments turned off, only headers and, if asked for, sequences appear.
                if (!f.YesAlign) continue;
                for (const SimilarityAlignment& a : alignments) {
                    report.WriteLine();
                    report.WriteLine(similarity::SimilarityCaption(a) + core::NumberField(a.length) + "bp");
                    // Each block line holds settings.width letters, numbered from the alignment's
                    // own starts in A and B.
                    similarity::WriteAlignmentBlocks(report, a, {settings.width, a.startA, a.startB, false});
                }
            }
        }
        // Cleared after every i, so flags set for one sequence never count for the next.
        std::fill(directMarks.begin(), directMarks.end(), 0);
        std::fill(inverseMarks.begin(), inverseMarks.end(), 0);
    }
    // The timing is written before Close, the report is announced only after it is closed, and the
    // busy state is cleared last.
    WriteElapsed(report, started);
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
    bench.platform.SetBusy(false);
}

// Unlike Clustering, there is no shared-word filter and no cluster numbering, and even a single
// sequence is compared with its own reverse.
void RunMite(Workbench& bench) {
    if (bench.WorkingSet.empty()) return;
    const auto started = std::chrono::steady_clock::now();
    const Settings settings = ReadSettings(bench);
    const std::vector<std::string> texts = Texts(bench, settings.protein);
    bench.platform.SetBusy(true);
    const core::RunControl control = bench.platform.Control();
    Comparer comparer(settings, control);
    core::ReportWriter report(bench.files.reportFile);
    const auto count = static_cast<std::int64_t>(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        bench.platform.ReportProgress(static_cast<std::int64_t>(i + 1), count);
        const std::string mirror = Reverse(texts[i], settings.protein);
        const auto& alignments = comparer.Compare(texts[i], mirror);
        // The header is written once any alignment exists, even if the check below then drops all
        // of them.
        if (alignments.empty()) continue;
        report.WriteLine(bench.WorkingSet[i].header);
        const auto n = static_cast<std::int64_t>(texts[i].size());
        for (const SimilarityAlignment& a : alignments) {
            // The letter of the sequence that the first aligned letter of its mirror image
            // stands for; the two arms must meet there, within 10 letters.
            const std::int64_t e = n - a.startB + 1;
            if (std::llabs(a.startA + a.length - e) >= 10) continue;
            report.WriteLine();
            report.WriteLine(similarity::SimilarityCaption(a));
            // The second arm is numbered from e, its place on the sequence, rather than from its
            // place in the mirror.
            similarity::WriteAlignmentBlocks(report, a, {settings.width, a.startA, e, true});
        }
    }
    WriteElapsed(report, started);
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
    bench.platform.SetBusy(false);
}

}  // namespace

// Each entry lists the controls its run shows. Mite leaves out YesAlign and SeqExtract because
// RunMite reads neither.
void RegisterClusteringTasks(std::vector<TaskInfo>& list) {
    list.push_back({"Clustering",
                    "Clustering",
                    {"wSize", "fSize", "SecFilter", "gSize", "SimilarText", "OutputLen", "ClustPurin",
                     "VectorYes", "KMerYes", "YesAlign", "SeqExtract", "ListDNA"},
                    RunClustering});
    list.push_back({"Mite",
                    "MITE Searching",
                    {"wSize", "fSize", "SecFilter", "gSize", "SimilarText", "OutputLen", "ClustPurin",
                     "VectorYes", "KMerYes", "ListDNA"},
                    RunMite});
}

// Binds each control name to its member in bench.clustering through the accessor lambda. The
// defaults given here repeat the initializers of ClusteringFields. Both option buttons write the
// same algorithm member, and each names VectorYes as the default.
void AddClusteringFields(std::vector<FieldBinding>& table) {
    table.insert(table.end(), {
                                  TextField(
                                      "", "wSize", "Initial searching word size, K= 7 or 11, nt:", "7",
                                      [](auto& b) -> auto& { return b.clustering.wSize; }),
                                  TextField(
                                      "", "fSize", "Filter minimal string length, K+1...N:", "20",
                                      [](auto& b) -> auto& { return b.clustering.fSize; }),
                                  TextField(
                                      "", "SecFilter", "Minimal alignment string length,  K+2...N:", "50",
                                      [](auto& b) -> auto& { return b.clustering.SecFilter; }),
                                  TextField(
                                      "", "gSize", "Gap size between strings, 0...N, nt:", "20",
                                      [](auto& b) -> auto& { return b.clustering.gSize; }),
                                  TextField(
                                      "", "SimilarText", "Local similarity between strings, 50-100%:", "85",
                                      [](auto& b) -> auto& { return b.clustering.SimilarText; }),
                                  TextField(
                                      "", "OutputLen", "Output width, 10...5000, nt:", "500",
                                      [](auto& b) -> auto& { return b.clustering.OutputLen; }),
                                  CheckField(
                                      "", "ClustPurin", "Purine-Pyrimidine's search (10 time slower)", false,
                                      [](auto& b) -> auto& { return b.clustering.ClustPurin; }),
                                  OptionButton(
                                      "", "VectorYes", "Position-based alignment algorithm (instant search)",
                                      ClusteringAlgorithm::VectorYes, ClusteringAlgorithm::VectorYes,
                                      [](auto& b) -> auto& { return b.clustering.algorithm; }),
                                  OptionButton(
                                      "", "KMerYes", "Standard algorithm (slow search for long sequence)",
                                      ClusteringAlgorithm::KMerYes, ClusteringAlgorithm::VectorYes,
                                      [](auto& b) -> auto& { return b.clustering.algorithm; }),
                                  CheckField(
                                      "", "YesAlign", "Show alignment", true,
                                      [](auto& b) -> auto& { return b.clustering.YesAlign; }),
                                  CheckField(
                                      "", "SeqExtract", "Show sequences", false,
                                      [](auto& b) -> auto& { return b.clustering.SeqExtract; }),
                              });
}

}  // namespace amplora::app::tasks
