/*
 * Tests threshold normalisation and two clustering routines. ClusterByWords groups texts by shared
 * words with single linkage. ClusterLtrs also requires shared words to lie at matching positions,
 * and it leaves low-complexity texts out. Both return a cluster number for each text, 0 for a text
 * in no cluster, and a count of clusters.
 */
#include <gtest/gtest.h>

#include "repeats/word_clusters.hpp"
#include "support/test_support.hpp"

namespace amplora::repeats {
namespace {

using amplora::testing::RandomDna;

std::vector<std::string_view> Views(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

// Changes every `step`-th letter in [from, to).
std::string Mutate(std::string s, std::size_t from, std::size_t to, std::size_t step) {
    // Sets each step-th letter from index from, up to to or the end, to c if it was a and to a
    // otherwise.
    for (std::size_t i = from; i < to && i < s.size(); i += step) s[i] = s[i] == 'a' ? 'c' : 'a';
    return s;
}

TEST(ClusterThreshold, PercentagesFractionsAndBounds) {
    struct Case {
        float typed, upper, expected;
    } cases[] = {
        {85, 0.99f, 0.85f}, {0.85f, 0.99f, 0.85f}, {40, 0.99f, 0.5f},   {100, 0.99f, 0.95f},
        {99, 0.99f, 0.99f}, {0.97f, 0.95f, 0.95f}, {0.6f, 0.95f, 0.6f}, {0, 0.95f, 0.5f},
    };
    // 85 and 0.85 agree, results below 0.5 are raised to 0.5, and fractions above upper drop to
    // upper; 100 gives 0.95 even under an upper of 0.99.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(NormaliseClusterThreshold(c.typed, c.upper), c.expected) << c.typed;
    EXPECT_EQ(NormaliseClusterThreshold(85, 0.99f), NormaliseClusterThreshold(0.85f, 0.99f));
}

TEST(ClusterByWords, SingleLinkageJoinsChainsAndLeavesStrangersOut) {
    // Blocks of 20 letters: A = 1..10, B = 3..12, C = 6..15. A-B and B-C share enough words,
    // A-C do not; D is unrelated.
    std::vector<std::string> blocks;
    for (unsigned i = 0; i < 15; ++i) blocks.push_back(RandomDna(20, 40 + i));
    const auto join = [&](int from, int to) {
        std::string s;
        for (int i = from; i <= to; ++i) s += blocks[static_cast<std::size_t>(i - 1)];
        return s;
    };
    // A and B share 8 of their 10 blocks and B and C share 7, but A and C share only 5, so at 0.6
    // they meet only through B.
    const std::vector<std::string> texts{join(1, 10), RandomDna(200, 9), join(3, 12), join(6, 15)};
    const WordClusters clusters = ClusterByWords(Views(texts), 0.6f);
    EXPECT_EQ(clusters.count, 1);
    EXPECT_EQ(clusters.clusterOf, (std::vector<int>{1, 0, 1, 1}));
    // Without B the other two stay apart.
    const std::vector<std::string> apart{texts[0], texts[3]};
    EXPECT_EQ(ClusterByWords(Views(apart), 0.6f).count, 0);
}

TEST(ClusterByWords, NumbersClustersInOpeningOrder) {
    const std::string p = RandomDna(100, 1), q = RandomDna(100, 2);
    const std::vector<std::string> texts{p, q, RandomDna(100, 3), q, p, q};
    const WordClusters clusters = ClusterByWords(Views(texts), 60);
    EXPECT_EQ(clusters.count, 2);
    // Clusters are numbered by first member: p's copies become 1, q's become 2, and the lone text
    // gets 0.
    EXPECT_EQ(clusters.clusterOf, (std::vector<int>{1, 2, 0, 2, 1, 2}));
    EXPECT_EQ(ClusterByWords(Views({p}), 0.6f).count, 0);
    EXPECT_EQ(ClusterByWords({}, 0.6f).count, 0);
}

TEST(ClusterLtrs, ChainsJoinAndSharedWordsMustBeInPlace) {
    const std::string a = RandomDna(300, 5);
    const std::string b = Mutate(a, 0, 150, 10);
    // b differs from a in 15 letters of the first half and c from b in 15 of the second, so a and
    // c differ in 30.
    const std::string c = Mutate(b, 150, 300, 10);
    std::vector<std::string> texts{a, b, c, RandomDna(300, 6)};
    WordClusters clusters = ClusterLtrs(Views(texts), 60);
    EXPECT_EQ(clusters.count, 1);
    EXPECT_EQ(clusters.clusterOf, (std::vector<int>{1, 1, 1, 0}));
    // At 85 % the mutated copies are too far apart.
    EXPECT_EQ(ClusterLtrs(Views(texts), 85).count, 0);

    // The same words 20 letters earlier are not in place; 5 letters earlier they are.
    texts = {a, a.substr(20), a.substr(5)};
    clusters = ClusterLtrs(Views(texts), 0.85f);
    EXPECT_EQ(clusters.clusterOf, (std::vector<int>{1, 0, 1}));
}

TEST(ClusterLtrs, LargestClusterFirstAndLowComplexitySitsOut) {
    // Families opened in the order a (2 members), b (3), c (2), d (4).
    const std::string fa = RandomDna(200, 11), fb = RandomDna(200, 12), fc = RandomDna(200, 13),
                      fd = RandomDna(200, 14), polyA(300, 'a');
    const std::vector<std::string> texts{fa, fa, polyA, fb, fb, fb, fc, fc, fd, fd, fd, fd, polyA};
    const WordClusters clusters = ClusterLtrs(Views(texts), 85);
    EXPECT_EQ(clusters.count, 4);
    // Numbers follow size: d with four members is 1, b is 2, and a and c, both of two, take 3 and
    // 4 in opening order. Both poly-A texts get 0.
    EXPECT_EQ(clusters.clusterOf, (std::vector<int>{3, 3, 0, 2, 2, 2, 4, 4, 1, 1, 1, 1, 0}));
    EXPECT_EQ(ClusterLtrs(Views({polyA, polyA}), 85).count, 0);
}

}  // namespace
}  // namespace amplora::repeats
