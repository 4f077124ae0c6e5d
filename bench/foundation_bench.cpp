// Foundation benchmarks: reading a 100 MB FASTA file into the working set (against the time of
// `cat FILE | wc -c` on the same file), and the three sliding-window profiles of a 1 Mb sequence
// with a 50-letter window (against recomputing every window from scratch, as the plain
// definition does).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "core/composition.hpp"
#include "seqio/sequence_reader.hpp"
#include "seqio/text_file.hpp"

namespace {

using namespace amplora;
using Clock = std::chrono::steady_clock;

// Fills `length` uppercase letters drawn uniformly from ACGT, using the low two bits of each
// 64-bit draw. A fixed seed gives the same text on every run, so timings compare the same input.
std::string RandomDna(std::size_t length, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::string s(length, 'a');
    for (auto& c : s) c = "ACGT"[rng() & 3];
    return s;
}

// 100 MB of FASTA: records of 2-50 kb, 60 letters a line.
std::filesystem::path MakeFasta() {
    // The file is reused when it already holds at least 100,000,000 bytes, so only the first run
    // pays for writing it. A shorter leftover file is truncated and written again.
    const auto path = std::filesystem::temp_directory_path() / "amplora_bench_100mb.fa";
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) >= 100'000'000) return path;
    std::ofstream out(path, std::ios::binary);
    std::mt19937 rng(1);
    // Each line is copied from a 1 Mb pool at a random offset instead of drawing a letter per
    // byte. The offset stays below pool.size() - 60, so a 60-letter copy never runs past the pool.
    const std::string pool = RandomDna(1 << 20, 2);
    std::size_t written = 0;
    // Writing stops only after the record that crosses 100,000,000 bytes, so the file ends
    // slightly larger.
    for (int record = 1; written < 100'000'000; ++record) {
        const std::string header = ">contig_" + std::to_string(record) + " generated\n";
        out << header;
        written += header.size();
        // Record lengths run from 2,000 to 49,999 letters.
        const std::size_t length = 2000 + rng() % 48000;
        for (std::size_t pos = 0; pos < length; pos += 60) {
            // A record's last line is short: a 2,030-letter record gives 33 lines of 60 (1,980
            // letters) and then one of 50.
            const std::size_t n = std::min<std::size_t>(60, length - pos);
            out.write(pool.data() + (rng() % (pool.size() - 60)), static_cast<std::streamsize>(n));
            out << '\n';
            written += n + 1;
        }
    }
    return path;
}

// Median of `runs` timings: steadier than the best on a busy two-core machine.
template <typename F>
double MedianSeconds(int runs, F&& f) {
    // Sorts the run times and takes the element at index size/2. For 5 runs that is the third
    // fastest; for 1 run it is the only one; for an even count it is the upper of the two middle
    // values.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void ReportFastaRead() {
    const auto path = MakeFasta();
    // Piping the whole file through wc -c sets a floor for just reading the bytes. Its output is
    // discarded so printing does not count.
    const std::string command = "cat '" + path.string() + "' | wc -c > /dev/null";
    const double wc = MedianSeconds(5, [&] {
        // A failing command only prints a note; its time still goes into the median.
        if (std::system(command.c_str()) != 0) std::cerr << "wc failed\n";
    });
    std::size_t records = 0;
    // Each run reads the file from disk and parses it into a fresh set, so both the load and the
    // parse are timed. `records` keeps the last run's count for the report.
    const double read = MedianSeconds(5, [&] {
        seqio::SequenceSet set;
        seqio::ReadSequenceText(seqio::LoadTextFile(path), set, seqio::SetName::Working,
                                seqio::SequenceKind::Dna);
        records = set.size();
    });
    std::printf("fasta read 100 MB: %zu records, %.3f s; cat | wc -c %.3f s; ratio %.2f (goal <= 3)\n",
                records, read, wc, read / wc);
}

// Built once, on the first call: 1,000,000 letters from seed 5, lowercased by adding 'a' - 'A' (65
// + 32 = 97 turns 'A' into 'a'). Later calls return the same string.
const std::string& Megabase() {
    static const std::string text = [] {
        std::string s = RandomDna(1'000'000, 5);
        for (auto& c : s) c = static_cast<char>(c + ('a' - 'A'));
        return s;
    }();
    return text;
}

void ReportProfileRatios() {
    constexpr int kWindow = 50;
    const std::string& text = Megabase();
    // Mode 1 is reported as CG% and mode 0 as R/Y. The profile is timed as a median of 5 runs, and
    // the window-by-window loop is timed once.
    for (int mode : {1, 0}) {
        const double fast = MedianSeconds(
            5, [&] { benchmark::DoNotOptimize(core::CompositionProfile(mode, text, kWindow)); });
        const double plain = MedianSeconds(1, [&] {
            // There are 999,951 window starts (1,000,000 - 50 + 1), each counted afresh from its
            // 50 letters.
            for (std::size_t p = 0; p + kWindow <= text.size(); ++p)
                benchmark::DoNotOptimize(core::ComputeComposition(std::string_view(text).substr(p, kWindow)));
        });
        std::printf("%s profile 1 Mb, W=50: %.3f s; every window recomputed %.3f s; ratio %.3f\n",
                    mode == 1 ? "CG%" : "R/Y", fast, plain, fast / plain);
    }
    // The plain count costs W^3 per window: time it on 2,000 windows and scale.
    const double fast =
        MedianSeconds(5, [&] { benchmark::DoNotOptimize(core::LinguisticComplexity(4, text, kWindow)); });
    // 2,049 letters hold exactly 2,000 windows of 50 (2,049 - 50 + 1).
    const std::string slice = text.substr(0, 2000 + kWindow - 1);
    const double plainSlice = MedianSeconds(1, [&] {
        for (std::size_t p = 0; p + kWindow <= slice.size(); ++p) {
            const std::string_view win = std::string_view(slice).substr(p, kWindow);
            long count = 0;
            // For every length k and start j, the substring counts when it does not occur wholly
            // within the letters before j. Start 0 always counts.
            for (int k = 1; k <= kWindow; ++k)
                for (int j = 0; j + k <= kWindow; ++j)
                    if (j == 0 || win.substr(0, j).find(win.substr(j, k)) == std::string_view::npos) ++count;
            benchmark::DoNotOptimize(count);
        }
    });
    // The slice time is scaled by 999,951 / 2,000, about 500 times, to estimate the whole
    // megabase.
    const double plain = plainSlice * static_cast<double>(text.size() - kWindow + 1) / 2000.0;
    std::printf(
        "complexity profile 1 Mb, W=50: %.3f s; plain count (scaled from 2,000 windows) %.1f s; ratio %.5f\n",
        fast, plain, fast / plain);
}

void BM_ReadFastaMegabase(benchmark::State& state) {
    // Built once, outside the timed loop: one record ">x" holding the megabase in 60-letter lines.
    // That is 16,667 lines, the last one 40 letters long.
    std::string text = ">x\n";
    for (std::size_t p = 0; p < Megabase().size(); p += 60) text += Megabase().substr(p, 60) + "\n";
    // Each iteration parses from memory into a new set, with no disk read, unlike ReportFastaRead.
    for (auto _ : state) {
        seqio::SequenceSet set;
        seqio::ReadSequenceText(text, set, seqio::SetName::Working, seqio::SequenceKind::Dna);
        benchmark::DoNotOptimize(set.data());
    }
    // The byte count is the whole FASTA text, including the header and newlines.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadFastaMegabase)->Unit(benchmark::kMillisecond);

void BM_Profile(benchmark::State& state) {
    // Argument 2 selects the complexity profile; any other value is passed to CompositionProfile
    // as its mode. The registration order 1, 0, 2 matches the labels CG%, R/Y and complexity.
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (which == 2)
            benchmark::DoNotOptimize(core::LinguisticComplexity(4, Megabase(), 50));
        else
            benchmark::DoNotOptimize(core::CompositionProfile(which, Megabase(), 50));
    }
    state.SetLabel(which == 1 ? "CG%" : which == 0 ? "R/Y" : "complexity");
    // Throughput counts the 1,000,000 sequence letters per iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Megabase().size()));
}
BENCHMARK(BM_Profile)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The ratio reports run first, outside the benchmark library. Initialize then takes the
    // library's flags from argv before the registered benchmarks run.
    ReportFastaRead();
    ReportProfileRatios();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
