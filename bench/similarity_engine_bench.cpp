// The similarity engine alone against blastn -task blastn (Debian ncbi-blast+): 100 queries of
// 500-2,000 letters, each a mutated copy (5% substitutions, a few short indels) of a piece of a
// 5 Mb random genome, searched on the genome's forward strand with the 7- and the 11-index.
// Prints each side's time (index or database built included) and its recall of the planted
// pieces, and the time ratios.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "similarity/similarity_search.hpp"

namespace {

using namespace amplora::similarity;
using Clock = std::chrono::steady_clock;

// A query made from a mutated piece of the genome, with the piece's span kept for checking recall.
struct Planted {
    std::string query;
    std::int64_t start;  // 1-based position of the piece in the genome
    std::int64_t length;
};

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// True when [start, end] meets the span from p.start to p.start + length; a shared endpoint
// counts.
bool Overlaps(const Planted& p, std::int64_t start, std::int64_t end) {
    return start <= p.start + p.length && end >= p.start;
}

}  // namespace

int main() {
    // A fixed seed gives the same genome and queries on every run.
    std::mt19937 rng(2026);
    std::string genome(5000000, 'a');
    for (char& c : genome) c = "acgt"[rng() % 4];
    std::vector<Planted> planted;
    for (int i = 0; i < 100; ++i) {
        const std::int64_t length = 500 + static_cast<std::int64_t>(rng() % 1501);
        // Start ranges from 1 to size - length, so the piece always ends within the genome.
        const std::int64_t start = 1 + static_cast<std::int64_t>(rng() % (genome.size() - length));
        std::string query;
        for (char c : genome.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length))) {
            // Each letter rolls 0-999. Below 50 it is replaced (5%; the new letter may equal the
            // old), 995 and up it is dropped (0.5%), and 990-994 puts a random letter before it
            // (0.5%).
            const unsigned roll = rng() % 1000;
            if (roll < 50) c = "acgt"[rng() % 4];         // substitution
            if (roll >= 995) continue;                    // deletion
            if (roll >= 990) query += "acgt"[rng() % 4];  // insertion
            query += c;
        }
        planted.push_back({query, start, length});
    }

    std::vector<SimilarityAlignment> alignments;
    double engineSeconds[2] = {0, 0};
    int engineFound[2] = {0, 0};
    // Variant 0 uses word size 7 with FindSimilarStrings7; variant 1 uses 11. A fresh workspace
    // per variant makes each time include its own index build.
    for (int variant = 0; variant < 2; ++variant) {
        SimilarityWorkspace workspace;  // the genome is indexed once, on the first query
        const auto started = Clock::now();
        for (const Planted& p : planted) {
            const SimilaritySearchParameters parameters{genome, p.query, variant == 0 ? 7 : 11, 20, 50, 20,
                                                        85,     false};
            if (variant == 0)
                FindSimilarStrings7(parameters, alignments, workspace);
            else
                FindSimilarStrings11(parameters, alignments, workspace);
            // A query counts at most once, as soon as any alignment overlaps its piece. With
            // exactly 100 queries, the count is also the recall percentage.
            for (const auto& a : alignments)
                if (Overlaps(p, a.startA, a.startA + a.length)) {
                    ++engineFound[variant];
                    break;
                }
        }
        engineSeconds[variant] = Seconds(started);
    }

    // The process id in the folder name keeps concurrent runs apart.
    const auto work =
        std::filesystem::temp_directory_path() / ("amplora_simbench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    {
        std::ofstream g(work / "genome.fa");
        g << ">genome\n" << genome << "\n";
        std::ofstream q(work / "queries.fa");
        for (std::size_t i = 0; i < planted.size(); ++i) q << ">q" << i << "\n" << planted[i].query << "\n";
    }
    const std::string dir = work.string();
    // The timing covers makeblastdb and blastn together, matching the engine's inclusion of its
    // index build.
    const auto started = Clock::now();
    const std::string command =
        "makeblastdb -in " + dir + "/genome.fa -dbtype nucl -out " + dir +
        "/genome > /dev/null && blastn -task blastn -query " + dir + "/queries.fa -db " + dir +
        "/genome -strand plus -evalue 1e-10 -outfmt '6 qseqid sstart send' -out " + dir + "/hits.tsv";
    const int status = std::system(command.c_str());
    const double blastSeconds = Seconds(started);
    std::set<int> blastFound;
    std::ifstream hits(work / "hits.tsv");
    // Each line gives the query id, sstart and send. "q17" maps to index 17 by dropping the first
    // letter, and start and end are ordered before the overlap test. The set keeps each query once
    // however many hits it has.
    for (std::string id; hits >> id;) {
        std::int64_t s = 0, e = 0;
        hits >> s >> e;
        const int i = std::stoi(id.substr(1));
        if (Overlaps(planted[static_cast<std::size_t>(i)], std::min(s, e), std::max(s, e)))
            blastFound.insert(i);
    }
    // The folder is removed before the status check, so it is deleted on failure too.
    std::filesystem::remove_all(work);
    if (status != 0) {
        std::printf("blastn did not run (install ncbi-blast+)\n");
        return 1;
    }
    // blastFound.size() is printed as a percentage directly because there are exactly 100 queries.
    for (int variant = 0; variant < 2; ++variant)
        std::printf(
            "similarity engine, %d-index, 100 queries of 500-2000 nt on a 5 Mb genome: %.2f s, recall %d%%; "
            "blastn -task blastn %.2f s, recall %zu%%; time ratio %.2f (goal <= 1 at equal recall)\n",
            variant == 0 ? 7 : 11, engineSeconds[variant], engineFound[variant], blastSeconds,
            blastFound.size(), engineSeconds[variant] / blastSeconds);
    return 0;
}
