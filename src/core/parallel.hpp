#pragma once
// Per-item work on several threads with results taken in input order, so that a report written
// from them is byte-identical to the one a single thread writes.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

namespace amplora::core {

// All cores when `requested` is 0 or less.
inline int ThreadCount(int requested) {
    if (requested > 0) return requested;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Calls work(i) for every i in [0, count) on up to `threads` threads, and consume(i, result) on
// the calling thread in ascending i. Results are held a batch at a time (a few per thread), so
// memory stays bounded whatever the count. An exception from work (a cancelled run) stops the
// run and is thrown again here, after the threads have ended.
template <typename Work, typename Consume>
void OrderedParallel(std::size_t count, int threads, Work&& work, Consume&& consume) {
    using Result = decltype(work(std::size_t{0}));
    threads = std::max(1, threads);
    if (threads == 1 || count < 2) {
        for (std::size_t i = 0; i < count; ++i) consume(i, work(i));
        return;
    }
    const std::size_t batch = static_cast<std::size_t>(threads) * 4;
    std::vector<std::optional<Result>> results(batch);
    for (std::size_t first = 0; first < count; first += batch) {
        const std::size_t n = std::min(batch, count - first);
        std::atomic<std::size_t> next{0};
        std::atomic<bool> failed{false};
        std::exception_ptr error;
        std::atomic_flag errorTaken = ATOMIC_FLAG_INIT;
        const auto worker = [&] {
            for (std::size_t k; !failed && (k = next++) < n;) {
                try {
                    results[k].emplace(work(first + k));
                } catch (...) {
                    if (!errorTaken.test_and_set()) error = std::current_exception();
                    failed = true;
                }
            }
        };
        std::vector<std::thread> pool;
        const int started = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(threads), n)) - 1;
        for (int t = 0; t < started; ++t) pool.emplace_back(worker);
        worker();
        for (auto& t : pool) t.join();
        if (error) std::rethrow_exception(error);
        for (std::size_t k = 0; k < n; ++k) {
            consume(first + k, std::move(*results[k]));
            results[k].reset();
        }
    }
}

}  // namespace amplora::core
