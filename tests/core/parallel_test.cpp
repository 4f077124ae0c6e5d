/*
 * Checks that OrderedParallel runs a producer over indices on several threads and still hands each
 * result to the consumer in index order. It also checks that an exception thrown by the producer
 * ends the run early and reaches the caller.
 */
#include "core/parallel.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace amplora::core {
namespace {

TEST(OrderedParallel, ResultsArriveInInputOrderWhateverTheThreads) {
    // Every thread count is tried with zero, one, a few and many items.
    for (int threads : {1, 2, 3, 8}) {
        for (std::size_t count : {0u, 1u, 7u, 100u}) {
            std::vector<std::size_t> seen;
            OrderedParallel(
                count, threads,
                [](std::size_t i) {
                    // Uneven work, so that later items often finish first.
                    volatile std::size_t spin = (i % 5) * 20000;
                    while (spin) spin = spin - 1;
                    return std::to_string(i * i);
                },
                [&](std::size_t i, const std::string& r) {
                    EXPECT_EQ(r, std::to_string(i * i));
                    seen.push_back(i);
                });
            // ASSERT stops the test before seen[i] could read past the end.
            ASSERT_EQ(seen.size(), count) << threads;
            for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(seen[i], i);
        }
    }
}

TEST(OrderedParallel, AFailureStopsTheRunAndReachesTheCaller) {
    std::size_t consumed = 0;
    EXPECT_THROW(OrderedParallel(
                     1000, 4,
                     [](std::size_t i) {
                         if (i == 50) throw std::runtime_error("stop");
                         return i;
                     },
                     [&](std::size_t, std::size_t) { ++consumed; }),
                 std::runtime_error);
    EXPECT_LT(consumed, 50u + 16u);  // at most the batches before the failing one
}

}  // namespace
}  // namespace amplora::core
