/*
 * Checks the range, spread and repeatability of the shared generator. Each test seeds it first, so
 * its draws don't depend on which tests ran before.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/math/Random.h"

using engine::Random;

TEST(Random, IntegerDrawsExcludeTheUpperBound) {
    Random::Seed(7);
    std::set<int> seen;
    // With four equally likely values, 2000 draws miss one with negligible chance, and the fixed
    // seed makes the outcome the same on each run.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty range gives the lower bound
    EXPECT_EQ(Random::Range(5, 3), 5);
}

TEST(Random, FloatDrawsIncludeBothEnds) {
    Random::Seed(11);
    // Both start at the opposite end, so the first draw can replace them.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
}

TEST(Random, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) out.push_back(Random::Range(0, 1000));
        return out;
    };
    Random::Seed(42);
    auto a = draw();
    Random::Seed(42);
    auto b = draw();
    Random::Seed(43);
    auto c = draw();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}
