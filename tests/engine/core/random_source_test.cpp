/*
 * Tests the promises callers of RandomSource build on: a seed fixes the sequence, ranges keep
 * their bounds, and shuffling loses no item. The seeds are constants, so a run repeats the same
 * draws.
 */
#include "engine/core/random_source.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

using engine::RandomSource;

TEST(RandomSourceTest, SameSeedSameSequence) {
    RandomSource a(7), b(7), c(8);
    std::vector<double> from_a, from_b, from_c;
    for (int i = 0; i < 20; ++i) {
        from_a.push_back(a.real());
        from_b.push_back(b.real());
        from_c.push_back(c.real());
    }
    EXPECT_EQ(from_a, from_b);
    EXPECT_NE(from_a, from_c);
}

TEST(RandomSourceTest, RangesHoldTheirBounds) {
    RandomSource random(1);
    bool saw_low = false, saw_high = false;
    for (int i = 0; i < 5000; ++i) {
        const double r = random.real();
        // real() may return 0 but never 1.
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        const auto n = random.integer(3, 5);
        ASSERT_GE(n, 3);
        ASSERT_LE(n, 5);
        saw_low = saw_low || n == 3;
        saw_high = saw_high || n == 5;
    }
    EXPECT_TRUE(saw_low && saw_high);  // both ends included
    // With the bounds the wrong way round, the first one comes back.
    EXPECT_EQ(random.integer(9, 2), 9);
    EXPECT_FALSE(random.chance(0.0));
    EXPECT_TRUE(random.chance(1.0));
}

TEST(RandomSourceTest, ShuffleKeepsTheItemsAndVariesTheOrder) {
    RandomSource random(3);
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    auto shuffled = items;
    random.shuffle(shuffled);
    // Could fail only if the shuffle gave back the starting order, one of 10! = 3628800 orders.
    EXPECT_NE(shuffled, items);
    // Sorting undoes the order, so equality shows that nothing was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);
}
