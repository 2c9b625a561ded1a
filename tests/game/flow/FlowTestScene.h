#pragma once
// A headless game scene for the flow tests: its own data folder, a fixed date, the real wiring.
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/ads/AdManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/NotificationCenter.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Boy.h"
#include "game/batter/GameCamera.h"
#include "game/batter/GameInput.h"
#include "game/characters/ChallengesManager.h"
#include "game/data/GameData.h"
#include "game/flow/FlowKit.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MoneyUI.h"
#include "game/world/Bridge.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "tests/support/TempDir.h"

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Paths::SetDataFolder(dir.Path());
        engine::Device::SetDateOverride(2026, 3, 10);  // day 69 of the year
        FlowKit::ClearReports();
        engine = std::make_unique<engine::Engine>();
    }

    void TearDown() override {
        engine.reset();
        engine::Paths::SetDataFolder({});
        engine::Device::ResetForTests();
        engine::Log::SetStderrEnabled(true);
    }

    // Writes a saved progress file before the scene loads it (members missing keep defaults).
    void WriteSave(const std::string& members) {
        std::filesystem::create_directories(dir.Path() / "data");
        std::ofstream(dir.Path() / "data" / "USER_DATA.json") << "{\"dataVersion\": 8, " << members << "}";
    }
    // A returning player past the onboarding level. His first launch gave him the two launch
    // gifts (35 and 36), so this launch gives nothing and the first character stays selected.
    void WriteReturningPlayer(int level) {
        std::string locks = "\"skinsLockState\": [true";
        for (int i = 1; i < 10000; ++i) locks += i == 35 || i == 36 ? ",true" : ",false";
        WriteSave("\"level\": " + std::to_string(level) + ", \"onBoardingPassed\": true, " + locks + "]");
    }

    void Build(const std::function<void(GameManager&)>& beforeWiring = {}) {
        GameBoot::BuildGameScene(engine->ActiveScene(), beforeWiring);
        gm = GameManager::instance();
        ASSERT_NE(gm, nullptr);
    }

    GameData& Data() { return *gm->GetGameData(); }
    GameCore& Core() { return *gm->GetGameCore(); }
    GameUI& UI() { return *gm->GetGameUI(); }
    GameCamera& Camera() { return *gm->GetGameCamera(); }
    AdManager& Ads() { return *gm->adManager; }
    BallSpawner& Spawner() { return *Data().ballSpawner; }
    ChallengesManager& Challenges() { return *gm->challengesManager; }
    Level& CurrentLevel() { return *Data().CurrentLevel; }
    Boy& TheBoy() { return *Data().boy; }

    // The zone's last ball is returned (the zone change starts), then every target of the zone
    // goes down as returned balls would sink it; runs until the level has counted the zone.
    void ClearCurrentZone() {
        Level& level = CurrentLevel();
        const int zone = level.currentZone;
        Core().LastBallPushed();
        std::vector<engine::Ref<Target>> alive;
        if (PlayZone* playZone = level.CurrentPlayZone()) alive = playZone->AliveTargets();
        for (auto& t : alive)
            if (Target* target = t.Get()) {
                target->SetNeedHitsToDie(0);
                target->ProcessHit(nullptr);
            }
        ASSERT_TRUE(engine->RunUntil([&] { return level.currentZone > zone; }, 60 * 5));
    }
    // Runs frames until the next zone has risen, its bridge is built and the batter has walked
    // over it (all in game time).
    bool CrossBridge() {
        if (!engine->RunUntil([&] { return TheBoy().IsMovingToNextZone(); }, 60 * 6)) return false;
        return engine->RunUntil([&] { return Data().boyIsPlaying; }, 60 * 10);
    }
    // Clears every zone of the current level and waits for the level-passed screen.
    void PassLevel() {
        const int zones = CurrentLevel().finalZone;
        for (int z = 0; z < zones; ++z) {
            ClearCurrentZone();
            if (z + 1 < zones) {
                ASSERT_TRUE(CrossBridge());
            }
        }
        ASSERT_TRUE(engine->RunUntil([&] { return UI().UIState == GameUI::LevelPassedUIState; }, 60 * 3));
    }
    // Runs frames of the fixed frame time for about that many seconds.
    void RunSeconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60.0f) + 1); }

    bool Reported(const std::string& report) const {
        for (const auto& r : FlowKit::Reports())
            if (r == report) return true;
        return false;
    }

    testing_support::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    GameManager* gm = nullptr;
};
