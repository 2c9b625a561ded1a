// The unlock screens on the real executable, headless, with the bot: a passed unlock level grants
// the front of the level-won list and takes it off; a full progress towards a character for an ad
// opens the offer after the level, whose advertisement (--ads watch) unlocks one of the characters
// offered for ads, or (--ads skip) unlocks nothing; either way the progress is emptied.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::json;
using test_support::RunGame;
using test_support::RunResult;

Json ReadJson(const std::filesystem::path& path) {
    auto text = engine::Files::ReadText(path);
    return text ? Json::parse(*text, nullptr, false) : Json();
}

std::filesystem::path SavePath(const testing_support::TempDir& dir) { return dir.Path() / "data" / "USER_DATA.json"; }

// A launch without play: the save as the game leaves it at start-up (launch gifts included).
Json Launched(const testing_support::TempDir& dir, const std::string& members) {
    std::filesystem::create_directories(dir.Path() / "data");
    EXPECT_TRUE(engine::Files::WriteTextAtomic(SavePath(dir), "{\"dataVersion\": 8, " + members + "}"));
    const RunResult run = RunGame("--headless --frames 300 --date 2026-03-10 --data-dir " + dir.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return ReadJson(SavePath(dir));
}

// One bot attempt from the data folder; true when it passed the level.
bool OneAttempt(const testing_support::TempDir& dir, unsigned seed, const std::string& extra) {
    const RunResult run = RunGame("--headless --bot --attempts 1 --seed " + std::to_string(seed) +
                                  " --date 2026-03-10 --data-dir " + dir.Path().string() + " --report " +
                                  (dir.Path() / "report.json").string() + " " + extra);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const Json report = ReadJson(dir.Path() / "report.json");
    return report.is_object() && report["attempts"].size() == 1 && report["attempts"][0]["result"] == "passed";
}

std::vector<int> ShippedAdCharacters() {
    const Json tuning = ReadJson(std::filesystem::path(BACKSWING_SOURCE_DIR) / "content" / "tuning.json");
    return tuning.value("unlockableCharactersIDs", std::vector<int>{});
}

// The contexts of the outbox's "rew_start" events (the placements asked for).
std::vector<std::string> RewardedStarts(const testing_support::TempDir& dir) {
    std::vector<std::string> placements;
    std::istringstream in(engine::Files::ReadText(dir.Path() / "analytics-outbox.jsonl").value_or(""));
    std::string line;
    while (std::getline(in, line)) {
        const Json event = Json::parse(line, nullptr, false);
        if (event.is_object() && event.value("name", "") == "rew_start")
            placements.push_back(event["envelope"].value("placement", ""));
    }
    return placements;
}

// The characters offered for ads are locked or unlocked alike in both saves. The rest of the
// table may change during play: a goal the bot reaches (ten perfects in a row) unlocks its own.
::testing::AssertionResult SameAdCharacters(const Json& saved, const Json& before, const std::vector<int>& offered) {
    for (int index : offered)
        if (saved["skinsLockState"][index] != before["skinsLockState"][index])
            return ::testing::AssertionFailure() << "character " << index << " changed";
    return ::testing::AssertionSuccess();
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

TEST(UnlockRun, APassedUnlockLevelGrantsTheFrontOfTheLevelWonListAndTakesItOff) {
    const int a = 3, b = 4;
    bool passedOnce = false;
    for (unsigned seed : {31u, 32u, 33u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        testing_support::TempDir dir;
        const Json before = Launched(dir, "\"level\": 10, \"onBoardingPassed\": true, \"freeSkinsForAd\": [3, 4]");
        ASSERT_FALSE(before["skinsLockState"][a].get<bool>());
        ASSERT_FALSE(before["skinsLockState"][b].get<bool>());
        const bool passed = OneAttempt(dir, seed, "");
        const Json saved = ReadJson(SavePath(dir));
        if (passed) {
            EXPECT_EQ(saved["skinIndex"], a);
            EXPECT_TRUE(saved["skinsLockState"][a].get<bool>());
            EXPECT_FALSE(saved["skinsLockState"][b].get<bool>());
            EXPECT_EQ(saved["freeSkinsForAd"], Json::array({b}));
            EXPECT_EQ(saved["level"], 11);
            passedOnce = true;
            break;
        }
        // A lost attempt grants nothing.
        EXPECT_EQ(saved["freeSkinsForAd"], Json::array({a, b}));
        EXPECT_EQ(saved["skinsLockState"], before["skinsLockState"]);
    }
    EXPECT_TRUE(passedOnce) << "the bot passed level 10 on none of the seeds";
}

TEST(UnlockRun, AFullProgressOpensTheOfferWhoseAdUnlocksACharacterOfferedForAdsOrNothingWhenSkipped) {
    const std::vector<int> offered = ShippedAdCharacters();
    ASSERT_FALSE(offered.empty());
    for (const char* mode : {"watch", "skip"}) {
        SCOPED_TRACE(mode);
        bool passedOnce = false;
        for (unsigned seed : {41u, 42u, 43u}) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            testing_support::TempDir dir;
            const Json before =
                Launched(dir, "\"level\": 6, \"onBoardingPassed\": true, \"currentSkinForAdProgress\": 1, \"skinIndex\": 0");
            const bool passed = OneAttempt(dir, seed, std::string("--ads ") + mode);
            const Json saved = ReadJson(SavePath(dir));
            if (!passed) {
                EXPECT_TRUE(SameAdCharacters(saved, before, offered));
                continue;
            }
            passedOnce = true;
            EXPECT_EQ(saved["currentSkinForAdProgress"].get<double>(), 0.0) << "emptied by the watch or the skip";
            EXPECT_TRUE(Contains(RewardedStarts(dir), "rew_unlock_cosmetic"));
            if (std::string(mode) == "watch") {
                const int index = saved["skinIndex"].get<int>();
                EXPECT_NE(std::find(offered.begin(), offered.end(), index), offered.end()) << index;
                EXPECT_TRUE(saved["skinsLockState"][index].get<bool>());
                EXPECT_FALSE(before["skinsLockState"][index].get<bool>());
            } else {
                EXPECT_TRUE(SameAdCharacters(saved, before, offered));
                EXPECT_EQ(saved["skinIndex"], before["skinIndex"]);
            }
            break;
        }
        EXPECT_TRUE(passedOnce) << "the bot passed level 6 on none of the seeds";
    }
}
