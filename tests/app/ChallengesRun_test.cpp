// The launch gifts and the goals on the real executable, headless: what the saved progress holds
// after a fresh run, after a second one, and after a run on the day after a save that met goals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using test_support::RunGame;
using test_support::RunResult;
using Json = nlohmann::json;

std::filesystem::path SaveOf(const testing_support::TempDir& dir) { return dir.Path() / "data" / "USER_DATA.json"; }

Json ReadSave(const testing_support::TempDir& dir) {
    auto text = engine::Files::ReadText(SaveOf(dir));
    return text ? Json::parse(*text, nullptr, false) : Json();
}

RunResult HeadlessRun(const testing_support::TempDir& dir, const std::string& extra = "") {
    return RunGame("--headless --frames 400 --data-dir " + dir.Path().string() + " " + extra);
}

std::vector<int> UnlockedEntries(const Json& save) {
    std::vector<int> out;
    const Json& table = save.at("skinsLockState");
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].get<bool>()) out.push_back(static_cast<int>(i));
    return out;
}

TEST(ChallengesRun, AFreshRunGivesTheTwoLaunchGiftsAndSelectsTheFirstOnce) {
    testing_support::TempDir dir;
    const RunResult first = HeadlessRun(dir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const Json save = ReadSave(dir);
    ASSERT_TRUE(save.is_object()) << first.output;
    EXPECT_EQ(save.value("skinIndex", -1), 35);
    EXPECT_EQ(save.at("skinsLockState").size(), 10000u);
    EXPECT_EQ(UnlockedEntries(save), (std::vector<int>{0, 35, 36}));

    const RunResult second = HeadlessRun(dir);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const Json again = ReadSave(dir);
    EXPECT_EQ(again.value("skinIndex", -1), 35);
    EXPECT_EQ(UnlockedEntries(again), (std::vector<int>{0, 35, 36}));
}

TEST(ChallengesRun, GoalsMetBeforeUnlockOnTheNextDaysLaunchAndTheShopsGoalsWait) {
    testing_support::TempDir dir;
    // Launched last on day 60 with a one-day streak, ten deaths, three continues and 6000 coins.
    Json save = {{"dataVersion", 8},       {"level", 3},          {"onBoardingPassed", true},
                 {"skinIndex", 36},        {"money", 6000},       {"lastPlayingDate", 60},
                 {"daysPlayedInARow", 1},  {"diedTimes", 10},     {"usedContinueTimes", 3}};
    Json table = Json::array();
    for (int i = 0; i < 10000; ++i) table.push_back(i == 0 || i == 35 || i == 36);
    save["skinsLockState"] = table;
    std::filesystem::create_directories(SaveOf(dir).parent_path());
    ASSERT_TRUE(engine::Files::WriteTextAtomic(SaveOf(dir), save.dump()));

    const RunResult run = HeadlessRun(dir, "--date 2025-03-02");  // day 61: the day after
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Json after = ReadSave(dir);
    ASSERT_TRUE(after.is_object()) << run.output;
    EXPECT_EQ(after.value("lastPlayingDate", -1), 61);
    EXPECT_EQ(after.value("daysPlayedInARow", -1), 2);
    const Json& locks = after.at("skinsLockState");
    // Two days in a row, ten deaths, three continues.
    for (int index : {15, 19, 21}) EXPECT_TRUE(locks.at(index).get<bool>()) << index;
    // Seven days, perfects, balls, games and score not reached; 5000 coins held, but that goal
    // unlocks in the shop.
    for (int index : {16, 17, 18, 20, 22, 23}) EXPECT_FALSE(locks.at(index).get<bool>()) << index;
    EXPECT_EQ(UnlockedEntries(after), (std::vector<int>{0, 15, 19, 21, 35, 36}));
    EXPECT_EQ(after.value("skinIndex", -1), 36) << "the selection is the player's";
    EXPECT_EQ(after.value("money", -1), 6000);
}

}  // namespace
