/*
 * Brings the game scene up and gives other code one static way to reach it. On creation the root
 * registers itself, then passes each reference through the same helper, which runs the call or
 * logs the gap and goes on. Later steps can therefore count on earlier ones having run only if
 * those references were set. After start-up it merely takes two outside events, new settings and
 * an ad-break payout, and passes them to the game data.
 */
#include "game/flow/GameManager.h"

#include "engine/platform/Log.h"
#include "game/ads/AdManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/batter/GameCamera.h"
#include "game/batter/GameInput.h"
#include "game/characters/ChallengesManager.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"
#include "game/world/PowerUpsManager.h"

engine::Ref<GameManager> GameManager::instance_;

// Null before the first root is created and after the registered one is destroyed, so callers
// check the result.
GameManager* GameManager::instance() { return instance_.Get(); }

template <class T, class Fn>
void GameManager::Step(const engine::Ref<T>& ref, const char* name, Fn&& fn) {
    if (T* target = ref.Get()) {
        fn(*target);
        // Recorded only after the call returns, so a skipped step leaves no entry here.
        wiringOrder_.emplace_back(name);
    } else {
        engine::Log::Error(std::string("GameManager wiring: missing reference for ") + name);
    }
}

void GameManager::OnCreate() {
    // Registered before the steps, so code they call can already use instance(). A second root
    // leaves the first registered but still wires its own references.
    if (!instance_) instance_ = this;
    // The order matters: the saved progress first, then each manager, and the level-progress bar
    // only after Launch built the first level.
    Step(gameData, "GameData.Init", [](GameData& d) { d.Init(); });
    Step(gameData, "GameData.ProccessGameSettings", [](GameData& d) { d.ProccessGameSettings(); });
    Step(gameCore, "GameCore.Initialize", [](GameCore& c) { c.Initialize(); });
    Step(gameUI, "GameUI.Initialize", [](GameUI& c) { c.Initialize(); });
    Step(mainUI, "MainUI.Initialize", [](MainUI& c) { c.Initialize(); });
    Step(challengesManager, "ChallengesManager.Initialize", [](ChallengesManager& c) { c.Initialize(); });
    Step(vibrationManager, "VibrationManager.Initialize", [](VibrationManager& c) { c.Initialize(); });
    Step(levelPassedUI, "LevelPassedUI.Initialize", [](LevelPassedUI& c) { c.Initialize(); });
    Step(gameCamera, "GameCamera.Initialize", [](GameCamera& c) { c.Initialize(); });
    Step(perfectScoringUI, "PerfectScoringUI.Initialize", [](PerfectScoringUI& c) { c.Initialize(); });
    Step(moneyUI, "MoneyUI.Initialize", [](MoneyUI& c) { c.Initialize(); });
    Step(gameInput, "GameInput.Initialize", [](GameInput& c) { c.Initialize(); });
    Step(gameOverUI, "GameOverUI.Initialize", [](GameOverUI& c) { c.Initialize(); });
    Step(audioManager, "AudioManager.Initialize", [](AudioManager& c) { c.Initialize(); });
    Step(scoreUI, "ScoreUI.Initialize", [](ScoreUI& c) { c.Initialize(); });
    Step(adManager, "AdManager.Initialize", [](AdManager& c) { c.Initialize(); });
    Step(powerUpsManager, "PowerUpsManager.Initialize", [](PowerUpsManager& c) { c.Initialize(); });
    // GameCore is stepped twice: Initialize runs early, while Launch waits until the managers and
    // screens above have had their turn.
    Step(gameCore, "GameCore.Launch", [](GameCore& c) { c.Launch(); });
    Step(levelProgressUI, "LevelProgressUI.Initialize", [](LevelProgressUI& c) { c.Initialize(); });
}

void GameManager::OnDestroy() {
    // Destroying an unregistered root must not clear the registered one.
    if (instance_.Get() == this) instance_.Reset();
}

void GameManager::HandleGameSettingsUpdated() {
    // Only raises a flag; nothing is applied at this point.
    if (GameData* data = gameData.Get()) data->settingsUpdated = true;
}

void GameManager::HandleAdBreakData(long currency) {
    engine::Log::Info("[ads_break_popup] ON Finish Currency + " + std::to_string(currency));
    GameData* data = gameData.Get();
    if (!data) return;
    // The reward adds to the balance: with 120 coins and a currency of 50, SetMoney receives 170.
    // This happens even when no MoneyUI is set.
    data->SetMoney(data->Money() + static_cast<int>(currency));
    if (MoneyUI* money = moneyUI.Get()) money->UpdateMoneyNOPOP();
    engine::Log::Info("[ads_break_popup] ON Finish Total + " + std::to_string(data->Money()));
}
