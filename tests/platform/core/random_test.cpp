/*
 * Pins down what callers may rely on when drawing numbers: integers stop short of the upper bound,
 * reals can land on either end, and the seed alone decides the sequence. Each test seeds its
 * generator with a constant, so a failure repeats on the next run.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

using namespace eng;

TEST(Random, IntsStayInHalfOpenRangeAndCoverIt) {
    struct Case {
        int a, b;
    } cases[] = {{0, 2}, {-3, 4}, {10, 11}, {0, 10}};
    Random r(7);
    for (auto c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 4000; ++i) {
            int v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b) << "b itself is never drawn";
            ++seen[v];
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.b - c.a)) << c.a << ".." << c.b;
        // Each value needs more than half its even share: {0, 10} gives about 400 draws per value,
        // so more than 200.
        for (auto [v, n] : seen) EXPECT_GT(n, 4000 / (c.b - c.a) / 2) << "value " << v;
    }
}

TEST(Random, IntExtremesAndEmptyRanges) {
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range does not fit in an int.
        int v = r.range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
    }
    EXPECT_EQ(r.range(5, 5), 5);
    // A reversed range acts like an empty one and gives the first bound.
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(Random, RealsReachBothEnds) {
    Random r(11);
    bool low = false, high = false;
    for (std::int64_t i = 0; i < 400'000'000 && !(low && high); ++i) {
        float v = r.range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        low |= v == -2.0f;
        high |= v == 3.0f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.next());
        EXPECT_EQ(first.back(), b.next());
    }
    int same = 0;
    for (int i = 0; i < 100; ++i) same += c.next() == first[i];
    EXPECT_EQ(same, 0) << "another seed gives another sequence";
    a.reseed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), first[i]) << "reseed starts over";
}
