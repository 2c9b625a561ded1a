// The shipped tuning content loads, and a broken copy stops with the file and the field named.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"
#include "tests/support/TempDir.h"

namespace {

// Every shipped content file that feeds the tuning record.
const char* const kShippedTuningFiles[] = {TuningLoader::kTuningFile};

TEST(TuningLoader, EveryShippedFileLoadsAndMakesTheGamePlayable) {
    for (const char* file : kShippedTuningFiles) {
        GameData data;
        ASSERT_NO_THROW(TuningLoader::Load(data, file)) << file;
        // The record's unplayable defaults are overridden.
        EXPECT_GT(data.boyRotationSpeed, 90.0f);
        EXPECT_GT(data.boyMoveSpeed, 1.0f);
        EXPECT_GE(data.inputMinFingerDistanceToMove, 4.0f);
        EXPECT_GE(data.lastChanceTimer / 10000.0f, 3.0f);  // seconds of continue countdown
        EXPECT_GE(data.rateModifierOnEasyLevels.back(), 0.5f);
        EXPECT_FALSE(data.DEBUG_menuEnabled);  // testing switches ship off
    }
}

TEST(TuningLoader, AppliesKnownFieldsOfEveryKind) {
    GameData data;
    TuningLoader::Apply(data, R"({
        "boyMoveSpeed": 4, "easyLevelCap": 5, "ContinueEnabled": true, "adIconAndroid": "icon",
        "powerUpQueue": ["clons"], "skinUnlockOnLevel": [0, 5], "bossShipSpawnPoint": [1, 2, 3],
        "feverSkyColor": [0.1, 0.2, 0.3, 1],
        "levelModifiers": [{"levelCap": 3, "enemiesHPMod": 2, "enemiesPerZoneOverriden": [1, 2, 3]}],
        "//": "a note"
    })", "inline.json");
    EXPECT_FLOAT_EQ(data.boyMoveSpeed, 4.0f);
    EXPECT_TRUE(data.ContinueEnabled);
    EXPECT_EQ(data.adIconAndroid, "icon");
    EXPECT_EQ(data.powerUpQueue, std::vector<std::string>{"clons"});
    EXPECT_EQ(data.skinUnlockOnLevel, (std::vector<int>{0, 5}));
    EXPECT_FLOAT_EQ(data.bossShipSpawnPoint.z, 3.0f);
    EXPECT_FLOAT_EQ(data.feverSkyColor.y, 0.2f);
    ASSERT_EQ(data.levelModifiers.size(), 1u);
    EXPECT_EQ(data.levelModifiers[0].levelCap, 3);
    EXPECT_FLOAT_EQ(data.levelModifiers[0].enemiesHPMod, 2.0f);
    EXPECT_FLOAT_EQ(data.levelModifiers[0].enemiesCountMod, 1.0f);
    EXPECT_EQ(data.levelModifiers[0].enemiesPerZoneOverriden, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(data.boyRotationSpeed, 1.0f);  // untouched fields keep their defaults
}

class BrokenTuningCopy : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        shipped = engine::json::parse(engine::Resources::LoadText(TuningLoader::kTuningFile).value());
    }
    void TearDown() override {
        engine::Paths::SetContentFolder({});
        engine::Log::SetStderrEnabled(true);
    }
    // Writes text as the copy's tuning file and loads it; returns the error message ("" if none).
    std::string LoadCopy(const std::string& text) {
        EXPECT_TRUE(engine::Files::WriteTextAtomic(dir.Path() / TuningLoader::kTuningFile, text));
        engine::Paths::SetContentFolder(dir.Path());
        GameData data;
        try {
            TuningLoader::Load(data);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }
    testing_support::TempDir dir;
    engine::json shipped;
};

TEST_F(BrokenTuningCopy, EachBreakageNamesTheFileAndTheField) {
    struct Case {
        const char* field;
        engine::json value;
    };
    const Case cases[] = {
        {"boyRotationSpeed", "fast"},                   // wrong type
        {"lastChanceTimer", 2.5},                       // not an integer
        {"boyRotationSpeedTypo", 200},                  // unknown key
        {"isOnBoardingLevel", true},                    // run state: the flow sets it from the save
        {"bossFightEveryXLevel", 0},                    // a step below 1
        {"bonusLvlEachXLvl", -4},
        {"rateModifierOnEasyLevels", {0.5, 0.6}},       // one factor per easy level
        {"powerUpQueue", {"bigbat", "laser"}},          // not a power-up name
        {"bossShipSpawnPoint", {1, 2}},                 // a position has three numbers
        {"levelModifiers", engine::json::array({{{"levelCap", 5}, {"hpMod", 2}}})},
    };
    for (const auto& c : cases) {
        auto copy = shipped;
        copy[c.field] = c.value;
        const std::string error = LoadCopy(copy.dump());
        EXPECT_NE(error.find("tuning.json"), std::string::npos) << c.field << ": " << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.field << ": " << error;
    }
}

TEST_F(BrokenTuningCopy, BadSyntaxAndMissingFileNameTheFile) {
    std::string error = LoadCopy("{ \"boyMoveSpeed\": 3, ");
    EXPECT_NE(error.find("tuning.json"), std::string::npos) << error;
    EXPECT_NE(error.find("JSON"), std::string::npos) << error;

    engine::Paths::SetContentFolder(dir.Path() / "nowhere");
    GameData data;
    try {
        TuningLoader::Load(data);
        ADD_FAILURE() << "a missing shipped file must stop start-up";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("tuning.json"), std::string::npos) << e.what();
    }
}

TEST(TuningLoader, RunStateIsNotTunable) {
    const auto names = TuningLoader::TunableFields();
    EXPECT_GT(names.size(), 150u);
    // Run state is never tuning.
    for (const char* runState : {"FeverMode", "energyCounter", "BoyCanMove", "Score", "boyCurrentLifes"})
        EXPECT_EQ(std::find(names.begin(), names.end(), runState), names.end()) << runState;
}

}  // namespace
