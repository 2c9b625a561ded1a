// The list helpers over the shared seeded generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "game/world/MathHelper.h"

namespace {

TEST(MathHelper, ShuffleDrawsFromTheEndAsDescribed) {
    // Replay the same draws by hand with the same seed: for n = count..2, k in [0, n), n -= 1, swap(k, n).
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<int> expected = list;
    // Both runs start from seed 77, so a single extra, missing or differently ranged draw in the
    // helper would change the result.
    engine::Random::Seed(77);
    for (int n = static_cast<int>(expected.size()); n > 1;) {
        const int k = engine::Random::Range(0, n);
        // n must drop before the swap: it then names the last unshuffled slot, while the old value
        // would be one past it. k may equal it, which leaves the element in place.
        --n;
        std::swap(expected[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(n)]);
    }
    engine::Random::Seed(77);
    MathHelper::ShuffleElements(list);
    EXPECT_EQ(list, expected);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    std::vector<int> empty;
    MathHelper::ShuffleElements(empty);  // nothing to do, nothing drawn
    EXPECT_TRUE(empty.empty());
}

TEST(MathHelper, ShuffleIsReproducibleFromTheSeed) {
    std::vector<std::string> a{"a", "b", "c", "d", "e"}, b = a;
    engine::Random::Seed(5);
    MathHelper::ShuffleElements(a);
    engine::Random::Seed(5);
    MathHelper::ShuffleElements(b);
    // Compares two runs only, so this holds for whatever order the shuffle produces.
    EXPECT_EQ(a, b);
}

TEST(MathHelper, PopElementTakesTheFirst) {
    std::vector<int> list{7, 8, 9};
    EXPECT_EQ(MathHelper::PopElement(list), 7);
    EXPECT_EQ(list, (std::vector<int>{8, 9}));
    list.clear();
    // The result is an optional, so an empty list gives no value instead of failing.
    EXPECT_FALSE(MathHelper::PopElement(list).has_value());
}

TEST(MathHelper, RandomElementWithExceptionNeverPicksTheException) {
    engine::Random::Seed(99);
    const std::vector<char> list{'a', 'b', 'c', 'd'};
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) {
        int index = -1;
        const char value = MathHelper::GetRandomElementWithException(list, 2, index);
        ASSERT_NE(index, 2);
        ASSERT_EQ(value, list[static_cast<std::size_t>(index)]);
        ++seen[index];
    }
    EXPECT_EQ(seen.size(), 3u);  // 0, 1 and 3 all come up
    // 400 draws over three allowed indices average about 133 each, so 80 leaves wide room while
    // still exposing a strong bias.
    for (const auto& [index, count] : seen) EXPECT_GT(count, 80) << index;

    std::map<int, int> any;
    for (int i = 0; i < 200; ++i) {
        int index = -1;
        MathHelper::GetRandomElementWithException(list, -1, index);
        ++any[index];
    }
    EXPECT_EQ(any.size(), 4u);  // a negative exception allows every element
}

TEST(MathHelper, DegenerateListsAreHandled) {
    engine::Log::SetStderrEnabled(false);
    // Starts at 5 to show that the empty list really writes -1; the value returned with it is a
    // default int, 0.
    int index = 5;
    EXPECT_EQ(MathHelper::GetRandomElementWithException(std::vector<int>{}, -1, index), 0);
    EXPECT_EQ(index, -1);
    // The only element is also the exception. With no other choice, it is returned anyway.
    EXPECT_EQ(MathHelper::GetRandomElementWithException(std::vector<int>{42}, 0, index), 42);
    EXPECT_EQ(index, 0);
    // A plain TEST has no TearDown, so logging is restored by hand. EXPECT checks let the body run
    // on to this line; a failed ASSERT would skip it.
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
