// The records components keep for tests and the debug console stay bounded however long the
// game runs, and still read like the vector they replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RecentList.h"

using engine::RecentList;

// With a keep count of 4 the list may grow to 8 before anything is dropped, so both the seventh
// and the eighth entry still fit.
TEST(RecentList, KeepsEverythingUpToTwiceTheKeepCount) {
    RecentList<int> list(4);
    for (int i = 0; i < 7; ++i) list.push_back(i);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    list.push_back(7);
    EXPECT_EQ(list.size(), 8u);
}

TEST(RecentList, DropsTheOldestOnceFullAndKeepsTheRecentInOrder) {
    struct Case {
        std::size_t keep;
        int appended;
    };
    // The pairs 3 with 7 and 4 with 9 append one more than twice the keep count, which is the
    // first append that must drop something. The longer runs go through many drops.
    for (const Case c : {Case{1, 10}, Case{3, 7}, Case{4, 9}, Case{4, 100}, Case{16, 1000}}) {
        SCOPED_TRACE("keep " + std::to_string(c.keep) + ", appended " + std::to_string(c.appended));
        RecentList<std::string> list(c.keep);
        std::size_t largest = 0;
        for (int i = 0; i < c.appended; ++i) {
            // Alternating the two ways to append makes both of them meet the limit.
            if (i % 2 == 0) list.push_back("call " + std::to_string(i));
            else list.emplace_back("call " + std::to_string(i));
            // Measured after each append, since a list that outgrew its limit for a moment would
            // look fine at the end.
            largest = std::max(largest, list.size());
        }
        EXPECT_LT(largest, 2 * c.keep + 1);
        ASSERT_GE(list.size(), c.keep);
        // The kept entries are the last ones appended, oldest first, with none missing.
        const int first = c.appended - static_cast<int>(list.size());
        // If 9 were appended and 5 remain, first is 4 and the list must read call 4 to call 8.
        for (std::size_t k = 0; k < list.size(); ++k)
            EXPECT_EQ(list[k], "call " + std::to_string(first + static_cast<int>(k)));
    }
}

TEST(RecentList, DefaultKeepHoldsALongAttemptAndBoundsADayOfPlay) {
    RecentList<std::pair<std::string, float>> list;
    const std::size_t keep = RecentList<std::pair<std::string, float>>::kDefaultKeep;
    EXPECT_EQ(list.Keep(), keep);
    for (std::size_t i = 0; i < keep; ++i) list.emplace_back("bit_hit_" + std::to_string(i), 1.0f);
    EXPECT_EQ(list.size(), keep);
    EXPECT_EQ(list.front().first, "bit_hit_0");
    // Numbering goes on from the first loop, so the newest entry is number 300 * keep - 1.
    for (std::size_t i = keep; i < 300 * keep; ++i) list.emplace_back("bit_hit_" + std::to_string(i), 0.5f);
    EXPECT_LE(list.size(), 2 * keep);
    EXPECT_EQ(list.back().first, "bit_hit_" + std::to_string(300 * keep - 1));
    list.clear();
    EXPECT_TRUE(list.empty());
}
