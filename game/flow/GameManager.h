#pragma once
// The root object of the game scene: holds the references to every manager and screen and
// wires them at creation in one fixed order.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameData;
class GameCore;
class GameUI;
class MainUI;
class LevelProgressUI;
class ChallengesManager;
class VibrationManager;
class LevelPassedUI;
class GameCamera;
class PerfectScoringUI;
class MoneyUI;
class GameInput;
class GameOverUI;
class AudioManager;
class ScoreUI;
class PowerUpsManager;
class AdManager;

class GameManager : public engine::Component {
public:
    // The root of the running game scene (the first one created, while it lives).
    static GameManager* instance();

    // --- references, set by the scene builder before creation ---
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<GameUI> gameUI;
    engine::Ref<MainUI> mainUI;
    engine::Ref<LevelProgressUI> levelProgressUI;
    engine::Ref<ChallengesManager> challengesManager;
    engine::Ref<VibrationManager> vibrationManager;
    engine::Ref<LevelPassedUI> levelPassedUI;
    engine::Ref<GameCamera> gameCamera;
    engine::Ref<PerfectScoringUI> perfectScoringUI;
    engine::Ref<MoneyUI> moneyUI;
    engine::Ref<GameInput> gameInput;
    engine::Ref<GameOverUI> gameOverUI;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<ScoreUI> scoreUI;
    engine::Ref<PowerUpsManager> powerUpsManager;
    engine::Ref<AdManager> adManager;

    // --- accessors ---
    GameData* GetGameData() const { return gameData.Get(); }
    GameCore* GetGameCore() const { return gameCore.Get(); }
    GameUI* GetGameUI() const { return gameUI.Get(); }
    GameInput* GetGameInput() const { return gameInput.Get(); }
    GameCamera* GetGameCamera() const { return gameCamera.Get(); }

    // --- remote hooks ---
    // Remote settings arrived; they are applied when the next main screen opens.
    void HandleGameSettingsUpdated();
    // An advertising break finished with a coin reward.
    void HandleAdBreakData(long currency);

    // The wiring steps in the order they ran ("GameData.Init", ..., "LevelProgressUI.Initialize").
    const std::vector<std::string>& WiringOrder() const { return wiringOrder_; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Runs one wiring step when its reference is set; a missing one is logged and skipped.
    template <class T, class Fn>
    void Step(const engine::Ref<T>& ref, const char* name, Fn&& fn);

    std::vector<std::string> wiringOrder_;
    static engine::Ref<GameManager> instance_;
};
