/*
 * Brings the game up in two stages: Start checks the shipped content and loads the loading scene,
 * and the registered builders create each scene's objects in code. Scene settings read by
 * LoadContent wait in a file-local record until BuildGameScene copies them into GameCore, so the
 * content has to be loaded before the game scene is built. Tuning is loaded twice, first into a
 * scratch record for the checks and later into the scene's own GameData. Both builders hold a
 * SceneBatch open until their references are set.
 */
#include "game/flow/GameBoot.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/audio/AudioContent.h"
#include "game/audio/AudioManager.h"
#include "game/audio/NotificationCenter.h"
#include "game/audio/VibrationManager.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/GameCamera.h"
#include "game/batter/GameInput.h"
#include "game/characters/ChallengesManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/data/ContentLoader.h"
#include "game/effects/CosmeticContent.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"
#include "game/flow/FlowKit.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadCore.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/debug/DebugConsole.h"
#include "game/ui/HudContent.h"
#include "game/characters/ShopContent.h"
#include "game/ui/UnlockContent.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"
#include "game/ui/ScreenParts.h"
#include "game/world/ContentRules.h"
#include "game/world/PowerUpsManager.h"

namespace {

// The flow's scene values, as the shipped content sets them.
struct SceneSettings {
    // These values apply when a scene is built without LoadSceneSettings. They replace GameCore's
    // own defaults, where both switches are true.
    bool cheatInLevel = false;
    int level = 5;
    bool unlockAllCharatcters = false;
};

SceneSettings& Settings() {
    static SceneSettings settings;
    return settings;
}

// A calm sky blue: the loading screen's background and its camera's clear colour.
const engine::Vector4 kLoadingSky{0.45f, 0.72f, 0.93f, 1.0f};

engine::Object& AddCanvas(engine::Scene& scene, const char* name, int sortOrder) {
    engine::Object& object = scene.CreateObject(name);
    object.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    object.AddComponent<engine::RectTransform>().Stretch();
    return object;
}

// The game scene's world: sky, light, camera and the ground the levels are built on.
void BuildGameWorld(engine::Scene& scene) {
    using engine::RenderSettings;
    using engine::Vector3;
    using engine::Vector4;
    // Render settings are static and outlive a scene, so what the loading scene left is cleared
    // before the new values go in.
    RenderSettings::Reset();
    RenderSettings::skyMode = engine::SkyMode::Gradient;
    RenderSettings::skyTopColor = Vector4(0.22f, 0.5f, 0.9f, 1.0f);
    RenderSettings::skyHorizonColor = Vector4(0.8f, 0.92f, 1.0f, 1.0f);
    RenderSettings::skyBottomColor = Vector4(0.55f, 0.75f, 0.9f, 1.0f);
    RenderSettings::ambientColor = Vector4(0.45f, 0.5f, 0.6f, 1.0f);
    RenderSettings::fog = true;
    // The same colour as the horizon, so distant ground fades into the sky without a visible edge.
    RenderSettings::fogColor = RenderSettings::skyHorizonColor;
    RenderSettings::fogStartDistance = 45.0f;
    RenderSettings::fogEndDistance = 140.0f;

    engine::Object& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();  // GameCamera drives it from the wiring on
    camera.AddComponent<engine::AudioListener>();  // the game's sounds play where the camera is

    engine::Object& sun = scene.CreateObject("Sun");
    sun.AddComponent<engine::DirectionalLight>();
    sun.transform.SetRotation(engine::Euler(50.0f, 30.0f, 0.0f));

    // One long strip of shore under every zone; each zone's water lies on it.
    engine::Object& ground = scene.CreateObject("Ground");
    ground.AddComponent<engine::MeshRenderer>(engine::Mesh::Plane(),
                                              std::make_shared<engine::Material>(Vector4(0.5f, 0.76f, 0.38f, 1.0f), "Ground"));
    ground.transform.SetPosition(Vector3(0.0f, -0.1f, 60.0f));
    ground.transform.SetLocalScale(Vector3(120.0f, 1.0f, 300.0f));
}

// Gives each manager a child object of its own under root and returns the component, so the caller
// can wire its address.
template <class T>
T& AddManager(engine::Scene& scene, engine::Object& root, const char* name) {
    return scene.CreateObject(name, &root).AddComponent<T>();
}

}  // namespace

bool GameBoot::LoadSceneSettings(const std::string& text, const std::string& fileName, std::string* error) {
    std::string why;
    // Always returns false, so a check can report and leave in one statement. A level of 0 gives:
    // scenes/game.json: GameCore."level" must be 1 or more.
    auto fail = [&](const std::string& message) {
        if (error) *error = fileName + ": " + message;
        return false;
    };
    auto parsed = engine::ParseJson(text, &why);
    if (!parsed) return fail(why);
    if (!parsed->is_object() || !parsed->contains("GameCore")) return fail("\"GameCore\" is missing");
    const engine::json& core = (*parsed)["GameCore"];
    // Fields are read into this copy, so a bad one leaves the stored settings as they were.
    SceneSettings next;
    if (!engine::ReadField(core, "cheatInLevel", next.cheatInLevel, &why)) return fail("GameCore." + why);
    if (!engine::ReadField(core, "level", next.level, &why)) return fail("GameCore." + why);
    if (next.level < 1) return fail("GameCore.\"level\" must be 1 or more");
    if (!engine::ReadField(core, "unlockAllCharatcters", next.unlockAllCharatcters, &why))
        return fail("GameCore." + why);
    // This section may be absent. It is read after the GameCore fields, so an error in those stops
    // the load before the power-up settings are touched.
    if (parsed->contains("PowerUpsManager") && !PowerUpsManager::LoadSceneSettings((*parsed)["PowerUpsManager"], &why))
        return fail(why);
    Settings() = next;
    return true;
}

// Stops at the first problem and reports that one alone. The text files come first, each with its
// own message when missing; the content and tuning checks follow.
bool GameBoot::LoadContent(std::string* error) {
    auto text = engine::Resources::LoadText(kSceneSettingsFile);
    if (!text) {
        if (error) *error = std::string(kSceneSettingsFile) + ": missing";
        return false;
    }
    if (!LoadSceneSettings(*text, kSceneSettingsFile, error)) return false;
    auto cameraText = engine::Resources::LoadText(GameCamera::kPosesFile);
    if (!cameraText) {
        if (error) *error = std::string(GameCamera::kPosesFile) + ": missing";
        return false;
    }
    if (!GameCamera::LoadPoses(*cameraText, GameCamera::kPosesFile, error)) return false;
    auto debugNames = engine::Resources::LoadText(DebugConsole::kNamesFile);
    if (!debugNames) {
        if (error) *error = std::string(DebugConsole::kNamesFile) + ": missing";
        return false;
    }
    if (!DebugConsole::LoadNames(*debugNames, DebugConsole::kNamesFile, error)) return false;
    // From here the checks report by throwing ContentError, and the catch below turns it into the
    // same false and message as above. Exceptions of other types pass through to the caller.
    try {
        // Scene builds call Apply without loading again, so they depend on this step having run.
        ContentLoader::Load();
        GameData scratch;  // validates the tuning file and what the rotation reads, without a scene
        TuningLoader::Load(scratch);
        for (size_t i = 0; i < scratch.levelModifiers.size(); ++i) {
            std::string why;
            // The index goes into the message, so a fault in the third modifier is reported as
            // levelModifiers[2].
            if (!ContentRules::ValidateLevelModifier(scratch.levelModifiers[i], "levelModifiers[" + std::to_string(i) + "]", &why))
                throw ContentError(std::string(TuningLoader::kTuningFile) + ": " + why);
        }
        // The checks below need tuning and content together in scratch, so this stands between the
        // tuning load and them.
        ContentLoader::Apply(scratch);
        ContentLoader::CheckRotation(scratch, TuningLoader::kTuningFile);
        // A default-built ChallengesManager is enough for the check, so no scene has to exist yet.
        ContentLoader::CheckCharacters(scratch, ChallengesManager(), TuningLoader::kTuningFile);
        std::string why;
        if (!DebugConsole::CheckNames(scratch, DebugConsole::kNamesFile, &why)) throw ContentError(why);
        CosmeticContent::Check(scratch, ContentLoader::kIndexFile);
        AudioContent::Shipped();  // every sound effect renders, or start-up stops naming the clip
        HudContent::Shipped();    // the in-play interface's words, colours, timers and bar layouts
        ShopContent::Shipped().Check(scratch, ChallengesManager(), ShopContent::kFile);  // the shop's buttons
        UnlockContent::Shipped().CheckCovers(scratch.skinUnlockOnLevel, TuningLoader::kTuningFile);  // a row of points between every two unlock levels
    } catch (const ContentError& e) {
        if (error) *error = e.what();
        return false;
    }
    return true;
}

void GameBoot::BuildLoadingScene(engine::Scene& scene) {
    using engine::Vector2;
    using engine::Vector4;
    // Stays open until the function returns, so LoadCore has its bar and caption before its
    // start-up runs.
    engine::SceneBatch batch(scene);
    engine::RenderSettings::Reset();
    engine::Object& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    engine::Camera& view = camera.AddComponent<engine::Camera>();
    view.clearFlags = engine::CameraClear::SolidColor;
    view.backgroundColor = kLoadingSky;

    engine::Object& canvas = AddCanvas(scene, "LoadingCanvas", 0);
    ScreenParts::Backdrop(canvas, "Background", kLoadingSky);
    // Bands from a deeper blue at the top to a pale horizon below read as a soft sky gradient.
    constexpr int kBands = 64;
    const Vector4 top{0.3f, 0.58f, 0.9f, 1.0f};
    const Vector4 bottom{0.78f, 0.9f, 0.98f, 1.0f};
    for (int i = 0; i < kBands; ++i) {
        // Dividing by kBands - 1 makes the last band, i = 63, reach t = 1 and so exactly the
        // bottom colour.
        const float t = static_cast<float>(i) / static_cast<float>(kBands - 1);
        engine::Image& band = ScreenParts::Fill(canvas, "Sky band " + std::to_string(i)).GetObject().AddComponent<engine::Image>();
        engine::RectTransform& rect = *band.GetObject().GetComponent<engine::RectTransform>();
        // Anchors are fractions of the canvas height, counted from the bottom. Band 0 covers 63/64
        // to 1 and band 63 covers 0 to 1/64; each lower edge is the next band's upper edge, so no
        // gap shows at any screen size.
        rect.anchorMin = Vector2(0.0f, 1.0f - static_cast<float>(i + 1) / kBands);
        rect.anchorMax = Vector2(1.0f, 1.0f - static_cast<float>(i) / kBands);
        band.color = top + (bottom - top) * t;
        band.raycastTarget = false;
    }

    engine::Text& caption = ScreenParts::Caption(canvas, "LoadingText", "", Vector2(0.5f, 0.5f),
                                                 Vector2(1040.0f, 220.0f), Vector2(0.0f, 90.0f), 130.0f);
    engine::Image& plate = ScreenParts::Panel(canvas, "LoadBarBack", Vector2(0.5f, 0.5f), Vector2(780.0f, 84.0f),
                                              Vector2(0.0f, -90.0f), Vector4(0.07f, 0.13f, 0.27f, 0.55f), 42.0f);
    // A child of the plate, so the bar follows the plate's place and size.
    engine::Image& bar = ScreenParts::Fill(plate.GetObject(), "LoadBar").GetObject().AddComponent<engine::Image>();
    engine::RectTransform& barRect = *bar.GetObject().GetComponent<engine::RectTransform>();
    barRect.sizeDelta = Vector2(-20.0f, -20.0f);  // a 10-unit rim of the plate shows around the bar
    bar.color = ScreenParts::Sunflower();
    // Half the bar's height, (84 - 20) / 2 = 32, which rounds its ends fully; the plate's 42 is
    // half of 84 in the same way. A change of height or rim needs a new radius.
    bar.cornerRadius = 32.0f;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillOrigin = engine::Image::kOriginLeft;
    // Starts empty, and LoadCore receives the bar below to fill it.
    bar.fillAmount = 0.0f;

    LoadCore& load = scene.CreateObject("LoadCore").AddComponent<LoadCore>();
    load.loadBar = &bar;
    load.loadingText = &caption;
}

// The order matters: the world supplies the camera, the data record is filled before the managers
// are made, the references are set once their targets exist, and the interface comes last because
// the managers build it.
void GameBoot::BuildGameScene(engine::Scene& scene, const std::function<void(GameManager&)>& beforeWiring) {
    // Closes when the function returns, after beforeWiring. Until then the wiring waits, so the
    // fields of GameManager and GameData can be filled in step by step.
    engine::SceneBatch batch(scene);
    BuildGameWorld(scene);
    engine::Object& root = scene.CreateObject("GameManager");
    GameManager& gm = root.AddComponent<GameManager>();

    GameData& data = AddManager<GameData>(scene, root, "GameData");
    try {
        // The earlier check filled a scratch record, so the scene's own record has to be loaded
        // here.
        TuningLoader::Load(data);
    } catch (const ContentError& e) {
        // Start validates the shipped tuning first, so this only happens when a scene is built
        // without it; the record keeps its defaults.
        engine::Log::Error(std::string("Tuning not applied: ") + e.what());
    }
    try {
        ContentLoader::Apply(data);
    } catch (const ContentError& e) {
        // As above: start has checked the shipped content; the record keeps no templates.
        engine::Log::Error(std::string("Content not applied: ") + e.what());
    }
    // Without a current physics world the layer rules are left out and the build goes on.
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Current()) ContentLoader::ApplyLayers(*world);
    // Testers' switch of the executable (--debug-console); the shipped tuning keeps the menu off.
    if (DebugConsole::MenuSwitch()) data.DEBUG_menuEnabled = true;
    // Created without a parent, so particles and coins sit at the top of the scene instead of
    // under the managers.
    data.ParticleParent = &scene.CreateObject("Particles");
    data.coinsParent = &scene.CreateObject("Coins");

    GameCore& core = AddManager<GameCore>(scene, root, "GameCore");
    // The stored settings replace GameCore's defaults before its wiring runs. Level has an effect
    // while cheatInLevel is on.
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
    // The camera was made by BuildGameWorld, so it can be found by now. FarBackground also takes
    // its camera from this field when it starts.
    gm.gameCamera->view = engine::Camera::Main();
    GameCamera::ApplyPoses(*gm.gameCamera);
    gm.perfectScoringUI = &AddManager<PerfectScoringUI>(scene, root, "PerfectScoringUI");
    gm.moneyUI = &AddManager<MoneyUI>(scene, root, "MoneyUI");
    gm.gameInput = &AddManager<GameInput>(scene, root, "GameInput");
    gm.gameOverUI = &AddManager<GameOverUI>(scene, root, "GameOverUI");
    gm.audioManager = &AddManager<AudioManager>(scene, root, "AudioManager");
    gm.scoreUI = &AddManager<ScoreUI>(scene, root, "ScoreUI");
    gm.powerUpsManager = &AddManager<PowerUpsManager>(scene, root, "PowerUpsManager");
    gm.adManager = &AddManager<AdManager>(scene, root, "AdManager");

    // GameData points at the same managers as GameManager, so users of either reach one shared
    // instance. The addresses are copied from gm and must therefore be set there first.
    data.audioManager = gm.audioManager;
    data.vibrationManager = gm.vibrationManager;
    data.challengesManager = gm.challengesManager;
    // This reference is kept in GameData and not in GameManager, as is the ball spawner below.
    data.notificationCenter = &AddManager<NotificationCenter>(scene, root, "NotificationCenter");
    data.powerUpsManager = gm.powerUpsManager;
    // Hands over the power-up settings that LoadSceneSettings read before this manager existed.
    gm.powerUpsManager->ApplySceneSettings();
    data.ballSpawner = &AddManager<BallSpawner>(scene, root, "BallSpawner");
    // The pools' balls live under one node, so a world dump and the scene read "Balls/ball".
    data.ballSpawner->ballParent = &scene.CreateObject("Balls");

    // The screens' interface, drawn over the scene. Later siblings draw on top: the bar under
    // the full screens.
    engine::Object& canvas = AddCanvas(scene, "Interface", 10);
    gm.levelProgressUI->BuildInterface(canvas);
    gm.perfectScoringUI->BuildInterface(canvas);  // floating words over the play, under the screens
    gm.scoreUI->BuildInterface(canvas);
    // GameUI builds in two parts: these overlays lie under the main, level-passed and game-over
    // screens, while its BuildInterface call further down adds parts above them.
    gm.gameUI->BuildOverlays(canvas);
    gm.mainUI->BuildInterface(canvas);
    gm.levelPassedUI->BuildInterface(canvas);
    gm.gameOverUI->BuildInterface(canvas);
    // Comes after the full screens, so the money display stays visible while one of them is open.
    gm.moneyUI->BuildInterface(canvas);
    gm.gameUI->BuildInterface(canvas);
    // Built last, so the power-up interface is drawn over everything else on this canvas.
    gm.powerUpsManager->BuildInterface(canvas);

    // An empty function is skipped. At this point the managers, references and interface exist but
    // the batch is still open, so changed fields are in place before the wiring reads them.
    if (beforeWiring) beforeWiring(gm);
}

void GameBoot::RegisterScenes(engine::Engine& engine) {
    engine.Scenes().Register(kLoadingSceneIndex, "Loading", [](engine::Scene& scene) { BuildLoadingScene(scene); });
    // The lambda is needed because BuildGameScene has a second parameter, whose default a function
    // pointer could not supply.
    engine.Scenes().Register(kGameSceneIndex, "Game", [](engine::Scene& scene) { BuildGameScene(scene); });
}

// The content check comes first, so on failure no scene is registered or loaded and the kit is not
// started.
bool GameBoot::Start(engine::Engine& engine, std::string* error) {
    if (!LoadContent(error)) {
        // The message is read through error, so a caller that passes null gets false without this
        // log line.
        if (error) engine::Log::Error("Shipped content is broken: " + *error);
        return false;
    }
    // Scenes registered beforehand are kept when both indices are taken; if either is missing,
    // both are registered here. This has to come before the Load below, which needs the loading
    // scene's index.
    if (!engine.Scenes().Has(kLoadingSceneIndex) || !engine.Scenes().Has(kGameSceneIndex)) RegisterScenes(engine);
    FlowKit::Start();
    engine.Scenes().Load(kLoadingSceneIndex);
    return true;
}
