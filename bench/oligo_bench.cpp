// Oligo measures at scale: Tm of a million 20-mers (against 10 million per second), the dimer
// search of 100,000 pairs (against primer3's ntthal run in one batch on the same pairs), and the
// quality score of 100,000 20-mers.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "oligo/dimer.hpp"
#include "oligo/melting.hpp"
#include "oligo/quality.hpp"

namespace {

using namespace amplora;
using Clock = std::chrono::steady_clock;

// Each oligo's length is uniform in [minLength, maxLength]: for 20 and 25 that is 20 + rng() % 6.
// Letters are lowercase acgt from two-bit draws, and a fixed seed repeats the set.
std::vector<std::string> RandomOligos(std::size_t count, int minLength, int maxLength, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> oligos(count);
    for (auto& o : oligos) {
        o.resize(static_cast<std::size_t>(minLength + static_cast<int>(rng() % (maxLength - minLength + 1))));
        for (auto& c : o) c = "acgt"[rng() & 3];
    }
    return oligos;
}

// Wall time of a single call of f, with no repetition or median.
template <typename F>
double Seconds(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Timed results are stored here; writes to a volatile cannot be dropped, so the loops cannot be
// removed as unused.
volatile float sink;

}  // namespace

int main() {
    const core::ReactionConditions conditions;
    const auto oligos = RandomOligos(1'000'000, 20, 20, 1);
    // Both models run over the same million 20-mers. The ratio is the rate over 10 million a
    // second, so 1.00 means exactly 10 million.
    for (int model : {oligo::kAllawi, oligo::kUnified}) {
        float sum = 0;
        const double s = Seconds([&] {
            for (const auto& o : oligos) sum += oligo::MeltingTemperature(model, o, conditions);
        });
        sink = sum;
        const double rate = static_cast<double>(oligos.size()) / s;
        std::printf(
            "Tm model %d, 1,000,000 20-mers: %.3f s, %.1f million/s; ratio to 10 million/s %.2f (goal >= "
            "1)\n",
            model, s, rate / 1e6, rate / 1e7);
    }

    const auto first = RandomOligos(100'000, 20, 25, 2);
    const auto second = RandomOligos(100'000, 20, 25, 3);
    // Pair i of `first` is searched against pair i of `second`, and `found` sums the duplex counts
    // over all 100,000 pairs.
    int found = 0;
    const double ours = Seconds([&] {
        for (std::size_t i = 0; i < first.size(); ++i)
            found += oligo::DimerSearch({first[i], second[i], 3, 6, 10, 0.8, true, 1000}).Count();
    });
    // The peer gets the first 20,000 of the same pairs in one batch (one process, one pair a line).
    constexpr std::size_t kPeerPairs = 20'000;
    const auto input = std::filesystem::temp_directory_path() / "amplora_bench_pairs.txt";
    {
        std::ofstream out(input);
        // One "first,second" pair per line, for the first 20,000 pairs only.
        for (std::size_t i = 0; i < kPeerPairs; ++i) out << first[i] << ',' << second[i] << '\n';
    }
    // All of ntthal's output is discarded; only its exit status and elapsed time are used.
    const std::string command = "ntthal -i -r < '" + input.string() + "' > /dev/null 2>&1";
    int status = 0;
    const double peer = Seconds([&] { status = std::system(command.c_str()); });
    // The two sides are compared per pair because they run different batch sizes. If ours takes
    // 0.5 s (5 us a pair) and ntthal takes 2 s on 20,000 pairs (100 us), the ratio is 20.
    const double oursPerPair = ours / static_cast<double>(first.size());
    // A non-zero status, for a missing or failing command, prints only our own time.
    if (status == 0) {
        const double peerPerPair = peer / kPeerPairs;
        std::printf(
            "dimer search, 100,000 pairs of 20-25-mers: %.3f s (%.2f us a pair, %d duplexes); "
            "ntthal %.1f us a pair; ratio %.1fx faster (goal >= 10)\n",
            ours, oursPerPair * 1e6, found, peerPerPair * 1e6, peerPerPair / oursPerPair);
    } else {
        std::printf(
            "dimer search, 100,000 pairs: %.3f s (%.2f us a pair); ntthal not available (install primer3)\n",
            ours, oursPerPair * 1e6);
    }
    // The pair file is removed whether or not ntthal ran.
    std::filesystem::remove(input);

    long total = 0;
    const double quality = Seconds([&] {
        // Scores the first 100,000 of the million 20-mers.
        for (std::size_t i = 0; i < 100'000; ++i) total += oligo::PrimerQualityScore(oligos[i]);
    });
    sink = static_cast<float>(total);
    std::printf(
        "quality score, 100,000 20-mers: %.3f s, %.0f thousand/s; ratio to the model 0 Tm rate %.3f\n",
        quality, 1e5 / quality / 1e3,
        (1e5 / quality) / (static_cast<double>(oligos.size()) / Seconds([&] {
                               float sum = 0;
                               for (const auto& o : oligos)
                                   sum += oligo::MeltingTemperature(0, o, conditions);
                               sink = sum;
                           })));
    return 0;
}
