#include "game/flow/GameBoot.h"

#include "engine/core/Engine.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/ads/AdManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/NotificationCenter.h"
#include "game/audio/VibrationManager.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/GameCamera.h"
#include "game/batter/GameInput.h"
#include "game/characters/ChallengesManager.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"
#include "game/flow/FlowKit.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadCore.h"
#include "game/flow/StandInLevels.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"
#include "game/world/PowerUpsManager.h"

namespace {

// The flow's scene values, as the shipped content sets them.
struct SceneSettings {
    bool cheatInLevel = false;
    int level = 5;
    bool unlockAllCharatcters = false;
};

SceneSettings& Settings() {
    static SceneSettings settings;
    return settings;
}

template <class T>
T& AddManager(engine::Scene& scene, engine::Object& root, const char* name) {
    return scene.CreateObject(name, &root).AddComponent<T>();
}

}  // namespace

bool GameBoot::LoadSceneSettings(const std::string& text, const std::string& fileName, std::string* error) {
    std::string why;
    auto fail = [&](const std::string& message) {
        if (error) *error = fileName + ": " + message;
        return false;
    };
    auto parsed = engine::ParseJson(text, &why);
    if (!parsed) return fail(why);
    if (!parsed->is_object() || !parsed->contains("GameCore")) return fail("\"GameCore\" is missing");
    const engine::json& core = (*parsed)["GameCore"];
    SceneSettings next;
    if (!engine::ReadField(core, "cheatInLevel", next.cheatInLevel, &why)) return fail("GameCore." + why);
    if (!engine::ReadField(core, "level", next.level, &why)) return fail("GameCore." + why);
    if (next.level < 1) return fail("GameCore.\"level\" must be 1 or more");
    if (!engine::ReadField(core, "unlockAllCharatcters", next.unlockAllCharatcters, &why))
        return fail("GameCore." + why);
    Settings() = next;
    return true;
}

bool GameBoot::LoadContent(std::string* error) {
    auto text = engine::Resources::LoadText(kSceneSettingsFile);
    if (!text) {
        if (error) *error = std::string(kSceneSettingsFile) + ": missing";
        return false;
    }
    if (!LoadSceneSettings(*text, kSceneSettingsFile, error)) return false;
    if (!StandInLevels::LoadShipped(error)) return false;
    try {
        GameData scratch;  // validates the tuning file without a scene
        TuningLoader::Load(scratch);
    } catch (const ContentError& e) {
        if (error) *error = e.what();
        return false;
    }
    return true;
}

void GameBoot::BuildLoadingScene(engine::Scene& scene) {
    engine::SceneBatch batch(scene);
    scene.CreateObject("LoadCore").AddComponent<LoadCore>();
}

void GameBoot::BuildGameScene(engine::Scene& scene, const std::function<void(GameManager&)>& beforeWiring) {
    engine::SceneBatch batch(scene);
    engine::Object& root = scene.CreateObject("GameManager");
    GameManager& gm = root.AddComponent<GameManager>();

    GameData& data = AddManager<GameData>(scene, root, "GameData");
    try {
        TuningLoader::Load(data);
    } catch (const ContentError& e) {
        // Start validates the shipped tuning first, so this only happens when a scene is built
        // without it; the record keeps its defaults.
        engine::Log::Error(std::string("Tuning not applied: ") + e.what());
    }
    data.ParticleParent = &scene.CreateObject("Particles");
    data.coinsParent = &scene.CreateObject("Coins");

    GameCore& core = AddManager<GameCore>(scene, root, "GameCore");
    core.cheatInLevel = Settings().cheatInLevel;
    core.level = Settings().level;
    core.unlockAllCharatcters = Settings().unlockAllCharatcters;

    gm.gameData = &data;
    gm.gameCore = &core;
    gm.gameUI = &AddManager<GameUI>(scene, root, "GameUI");
    gm.mainUI = &AddManager<MainUI>(scene, root, "MainUI");
    gm.levelProgressUI = &AddManager<LevelProgressUI>(scene, root, "LevelProgressUI");
    gm.challengesManager = &AddManager<ChallengesManager>(scene, root, "ChallengesManager");
    gm.vibrationManager = &AddManager<VibrationManager>(scene, root, "VibrationManager");
    gm.levelPassedUI = &AddManager<LevelPassedUI>(scene, root, "LevelPassedUI");
    gm.gameCamera = &AddManager<GameCamera>(scene, root, "GameCamera");
    gm.perfectScoringUI = &AddManager<PerfectScoringUI>(scene, root, "PerfectScoringUI");
    gm.moneyUI = &AddManager<MoneyUI>(scene, root, "MoneyUI");
    gm.gameInput = &AddManager<GameInput>(scene, root, "GameInput");
    gm.gameOverUI = &AddManager<GameOverUI>(scene, root, "GameOverUI");
    gm.audioManager = &AddManager<AudioManager>(scene, root, "AudioManager");
    gm.scoreUI = &AddManager<ScoreUI>(scene, root, "ScoreUI");
    gm.powerUpsManager = &AddManager<PowerUpsManager>(scene, root, "PowerUpsManager");
    gm.adManager = &AddManager<AdManager>(scene, root, "AdManager");

    data.audioManager = gm.audioManager;
    data.vibrationManager = gm.vibrationManager;
    data.challengesManager = gm.challengesManager;
    data.notificationCenter = &AddManager<NotificationCenter>(scene, root, "NotificationCenter");
    data.powerUpsManager = gm.powerUpsManager;
    data.ballSpawner = &AddManager<BallSpawner>(scene, root, "BallSpawner");

    if (beforeWiring) beforeWiring(gm);
}

void GameBoot::RegisterScenes(engine::Engine& engine) {
    engine.Scenes().Register(kLoadingSceneIndex, "Loading", [](engine::Scene& scene) { BuildLoadingScene(scene); });
    engine.Scenes().Register(kGameSceneIndex, "Game", [](engine::Scene& scene) { BuildGameScene(scene); });
}

bool GameBoot::Start(engine::Engine& engine, std::string* error) {
    if (!LoadContent(error)) {
        if (error) engine::Log::Error("Shipped content is broken: " + *error);
        return false;
    }
    if (!engine.Scenes().Has(kLoadingSceneIndex) || !engine.Scenes().Has(kGameSceneIndex)) RegisterScenes(engine);
    FlowKit::Start();
    engine.Scenes().Load(kLoadingSceneIndex);
    return true;
}
