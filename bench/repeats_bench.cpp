// The SSR scan alone, in memory: FindSsrLoci and the motif classification over a generated
// 100 Mb sequence with planted repeats, against 100 MB/s.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "repeats/ssr.hpp"

int main() {
    // Fixed seeds give the same genome and planted repeats on every run.
    std::mt19937_64 rng(7);
    std::string genome(100'000'000, 'a');
    for (auto& c : genome) c = "acgt"[rng() & 3];
    const std::string units[] = {"ca",  "at",   "ag",   "cag",  "aat", "gaa",
                                 "ctt", "aaat", "gata", "tttc", "acag"};
    // Tracts start at 500, and each next one starts 1,000 to 2,999 letters past the end of the
    // previous tract. Each is 8 to 30 copies of one unit, written over letters in place so the
    // length stays 100,000,000. The longest tract is 30 x 4 = 120 letters, within the 200-letter
    // margin.
    for (std::size_t at = 500; at + 200 < genome.size(); at += 1000 + rng() % 2000) {
        const std::string& unit = units[rng() % std::size(units)];
        for (std::size_t k = 0, copies = 8 + rng() % 23; k < copies; ++k, at += unit.size())
            genome.replace(at, unit.size(), unit);
    }
    const auto start = std::chrono::steady_clock::now();
    // FindSsrLoci and ClassifySsrLoci (with default options) are each timed from a fresh start,
    // independently of each other.
    const auto loci = amplora::repeats::FindSsrLoci(genome);
    const double scan = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto start2 = std::chrono::steady_clock::now();
    const auto classified = amplora::repeats::ClassifySsrLoci(genome, {});
    const double both = std::chrono::duration<double>(std::chrono::steady_clock::now() - start2).count();
    // The genome is taken as 100 MB, and the ratio divides the rate by 100 again, so 1.00 means
    // 100 MB/s.
    std::printf(
        "SSR scan, 100 Mb in memory: %.2f s, %.0f MB/s (%zu loci); ratio to 100 MB/s %.2f (goal >= 1)\n",
        scan, 100 / scan, loci.size(), 100 / scan / 100);
    std::printf("SSR scan with motifs: %.2f s, %.0f MB/s (%zu loci)\n", both, 100 / both, classified.size());
    return 0;
}
