// The game's entry: shipped content validation, scene registration and the start.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadCore.h"
#include "tests/support/TempDir.h"

// Checks that shipped content loads, that a start passes from the loading scene to the game scene,
// and that bad or missing scene settings are refused with an error naming the file. Each test gets
// its own temporary data folder. Loaded settings outlive a test, so teardown loads the shipped
// content again for the next one.
class GameBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Paths::SetDataFolder(dir.Path());
    }
    void TearDown() override {
        engine::Paths::SetDataFolder({});
        engine::Log::SetStderrEnabled(true);
        std::string ignored;
        GameBoot::LoadContent(&ignored);  // back to the shipped values
    }
    // Built before SetUp and destroyed after TearDown, so the data folder path never points at a
    // deleted directory.
    testing_support::TempDir dir;
};

TEST_F(GameBootTest, ShippedContentLoadsAndTurnsTheTestingSwitchOff) {
    std::string error;
    ASSERT_TRUE(GameBoot::LoadContent(&error)) << error;
    auto text = engine::Resources::LoadText(GameBoot::kSceneSettingsFile);
    ASSERT_TRUE(text);
    auto parsed = engine::ParseJson(*text);
    ASSERT_TRUE(parsed);
    // Reads the shipped JSON itself, so a switch left on in the content fails here even though it
    // would load.
    EXPECT_FALSE((*parsed)["GameCore"]["cheatInLevel"].get<bool>());
}

TEST_F(GameBootTest, StartLoadsTheLoadingSceneAndTheGameSceneFollows) {
    engine::Engine engine;
    GameBoot::RegisterScenes(engine);
    std::string error;
    ASSERT_TRUE(GameBoot::Start(engine, &error)) << error;
    engine.RunFrames(1);
    EXPECT_EQ(engine.Scenes().ActiveIndex(), GameBoot::kLoadingSceneIndex);
    EXPECT_NE(engine::FindObjectOfType<LoadCore>(), nullptr);
    // The loading scene hands over by itself; the limit of 600 makes a stuck load fail instead of
    // hanging.
    ASSERT_TRUE(engine.RunUntil([&] { return engine.Scenes().ActiveIndex() == GameBoot::kGameSceneIndex; }, 600));
    GameManager* gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
    // Must change together with the 19 names listed in the wiring order test of GameManager.
    EXPECT_EQ(gm->WiringOrder().size(), 19u);
    ASSERT_NE(GameCore::Instance(), nullptr);
    EXPECT_FALSE(GameCore::Instance()->cheatInLevel);
}

struct BadContentCase {
    const char* name;
    const char* text;
    // Text the error must contain. The search is case-sensitive, so "level" is not satisfied by
    // "cheatInLevel".
    const char* mentions;
};

class BadSceneSettingsTest : public GameBootTest, public ::testing::WithParamInterface<BadContentCase> {};

TEST_P(BadSceneSettingsTest, FailsNamingTheFileAndField) {
    std::string error;
    // The settings text is passed in directly; the path only labels the error.
    EXPECT_FALSE(GameBoot::LoadSceneSettings(GetParam().text, "scenes/game.json", &error));
    EXPECT_NE(error.find("scenes/game.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// Each case breaks one thing: "LevelBelowOne" has every field with the right type, and only the
// value 0 is refused.
INSTANTIATE_TEST_SUITE_P(
    Bad, BadSceneSettingsTest,
    ::testing::Values(BadContentCase{"NotJson", "{", "not valid JSON"},
                      BadContentCase{"NoGameCore", "{}", "GameCore"},
                      BadContentCase{"MissingSwitch", R"({"GameCore": {"level": 5, "unlockAllCharatcters": false}})",
                                     "cheatInLevel"},
                      BadContentCase{"WrongType",
                                     R"({"GameCore": {"cheatInLevel": "no", "level": 5, "unlockAllCharatcters": false}})",
                                     "cheatInLevel"},
                      BadContentCase{"LevelBelowOne",
                                     R"({"GameCore": {"cheatInLevel": false, "level": 0, "unlockAllCharatcters": false}})",
                                     "level"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameBootTest, MissingContentStopsTheStart) {
    testing_support::TempDir emptyContent;
    engine::Paths::SetContentFolder(emptyContent.Path());
    engine::Engine engine;
    std::string error;
    EXPECT_FALSE(GameBoot::Start(engine, &error));
    EXPECT_NE(error.find("scenes/game.json"), std::string::npos) << error;
    // Has to come before TearDown, whose reload needs the shipped content folder.
    engine::Paths::SetContentFolder({});
}
