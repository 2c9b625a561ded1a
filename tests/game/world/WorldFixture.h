#pragma once
// A small headless scene for the world tests: a physics world, the tuning record and the game
// controller wired through a root GameManager (saved progress in a temporary folder), the
// recording sound, pulse, camera and power-up managers, and a fixture level built in code: zones
// one behind the other along +z, each with its targets (a body with two cannons, two shot points,
// two loose pieces, three fire stages and a live effect), the batter's positions and the bridges.
// Frames run at the fixed headless frame time and the shared generator is seeded.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/batter/Boy.h"
#include "game/batter/GameCamera.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/world/Bridge.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/PowerUpsManager.h"
#include "game/world/Target.h"
#include "tests/support/TempDir.h"

namespace world_test {

// How a fixture target is made.
struct TargetPlan {
    bool car = false;
    bool balloon = false;
    bool castle = false;
    bool boss = false;
    bool bonus = false;
    int cannons = 2;
    int shotPoints = 2;
    engine::Vector3 pushVector{0.05f, 0.0f, 0.0f};
};

// A target as content builds one: a body without gravity, a hull collider, cannons and shot points
// (named points), two loose pieces with bodies (what explosions blow off), three inactive fire
// stages and one live effect.
inline engine::TemplateRef MakeTargetTemplate(const std::string& name, TargetPlan plan = {}) {
    return engine::MakeTemplate(name, [plan](engine::Object& root) {
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.useGravity = false;
        body.constraints = engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY;
        root.AddComponent<engine::BoxCollider>().size = engine::Vector3(3.0f, 1.0f, 1.2f);
        Target& target = root.AddComponent<Target>();
        target.isCar = plan.car;
        target.isBalloon = plan.balloon;
        target.isCastle = plan.castle;
        target.isBossShip = plan.boss;
        target.isBonusShip = plan.bonus;
        target.pushVector = plan.pushVector;
        for (int i = 0; i < 2; ++i) {
            engine::Object& piece = engine::CreateObject("Piece" + std::to_string(i), &root);
            piece.transform.SetLocalPosition(engine::Vector3(-0.8f + 1.6f * static_cast<float>(i), 1.2f, 0.0f));
            auto& pieceBody = piece.AddComponent<engine::Rigidbody>();
            pieceBody.isKinematic = true;
            pieceBody.useGravity = false;
            piece.AddComponent<engine::BoxCollider>().size = engine::Vector3(0.5f);
            // Cannon i sits on piece i: blowing the piece off takes the cannon with it.
            if (i < plan.cannons) {
                engine::Object& cannon = engine::CreateObject("Cannon" + std::to_string(i), &piece);
                cannon.transform.SetLocalPosition(engine::Vector3(0.0f, 0.0f, -0.6f));
                target.ballSpawnPositions.emplace_back(&cannon);
            }
        }
        for (int i = 2; i < plan.cannons; ++i) {
            engine::Object& cannon = engine::CreateObject("Cannon" + std::to_string(i), &root);
            target.ballSpawnPositions.emplace_back(&cannon);
        }
        for (int i = 0; i < plan.shotPoints; ++i) {
            engine::Object& point = engine::CreateObject("ShotPoint" + std::to_string(i), &root);
            point.transform.SetLocalPosition(engine::Vector3(static_cast<float>(i) - 0.5f, 0.5f, 0.0f));
            target.shotPositions.emplace_back(&point);
        }
        engine::Ref<engine::Object>* stages[] = {&target.burnFire1, &target.burnFire2, &target.burnFire3};
        for (int i = 0; i < 3; ++i) {
            engine::Object& fire = engine::CreateObject("Fire" + std::to_string(i + 1), &root);
            fire.SetActive(false);
            *stages[i] = &fire;
        }
        target.liveEffects.emplace_back(&engine::CreateObject("Flag", &root));
        target.deathParticleSpawnPos.emplace_back(&engine::CreateObject("BurstPoint", &root));
    });
}

// How a fixture level is made.
struct LevelPlan {
    LevelPlan() = default;
    LevelPlan(std::vector<int> targets, int final) : targetsPerZone(std::move(targets)), finalZone(final) {}
    std::vector<int> targetsPerZone{3, 3};
    int finalZone = 2;
    bool dragon = false;
    bool festive = false;
    bool skies = false;  // a gradient sky and a one-colour sky
    float zoneSpacing = 40.0f;
    TargetPlan target;
};

// Counts the objects built from a template (effects spawned by targets).
struct SpawnCounter {
    int built = 0;
};

inline engine::TemplateRef MakeCountingTemplate(const std::string& name, std::shared_ptr<SpawnCounter> counter) {
    return engine::MakeTemplate(name, [counter](engine::Object&) { ++counter->built; });
}

// The level template: the Level first on the root, then zones (targets 20 units ahead of the
// batter's place, 4 apart), play positions and bridges.
inline engine::TemplateRef MakeLevelTemplate(const std::string& name, LevelPlan plan) {
    return engine::MakeTemplate(name, [plan](engine::Object& root) {
        Level& level = root.AddComponent<Level>();
        level.finalZone = plan.finalZone;
        level.isDragonLevel = plan.dragon;
        level.IsXMasLevel = plan.festive;
        if (plan.skies) {
            engine::Object& gradient = engine::CreateObject("SkyGradient", &root);
            level.backGradient = &gradient.AddComponent<engine::MeshRenderer>(
                engine::Mesh::Plane(), std::make_shared<engine::Material>(engine::Vector4(0.3f, 0.6f, 0.9f, 1.0f), "Gradient"));
            engine::Object& plain = engine::CreateObject("SkyPlain", &root);
            level.backNotGradient = &plain.AddComponent<engine::MeshRenderer>(
                engine::Mesh::Plane(), std::make_shared<engine::Material>(engine::Vector4(0.2f, 0.4f, 0.8f, 1.0f), "Plain"));
        }
        const engine::TemplateRef targetTemplate = MakeTargetTemplate("FixtureShip", plan.target);
        const int zones = static_cast<int>(plan.targetsPerZone.size());
        for (int k = 0; k < zones; ++k) {
            const float z = plan.zoneSpacing * static_cast<float>(k);
            engine::Object& pos = engine::CreateObject("PlayerPos" + std::to_string(k), &root);
            pos.transform.SetLocalPosition(engine::Vector3(0.0f, 0.0f, z));
            level.playerPos.emplace_back(&pos);
            engine::Object& zoneObject = engine::CreateObject("PlayZone" + std::to_string(k), &root);
            zoneObject.transform.SetLocalPosition(engine::Vector3(0.0f, 0.0f, z + 20.0f));
            PlayZone& zone = zoneObject.AddComponent<PlayZone>();
            zone.riseFromWater = k > 0;
            const int n = plan.targetsPerZone[static_cast<size_t>(k)];
            for (int i = 0; i < n; ++i) {
                const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)) * 4.0f;
                engine::Object& t = engine::Instantiate(targetTemplate, engine::Vector3(x, 0.0f, z + 20.0f + static_cast<float>(i)),
                                                        engine::kIdentity, &zoneObject);
                t.SetName("Target" + std::to_string(k) + "_" + std::to_string(i));
                zone.targets.emplace_back(t.GetComponent<Target>());
            }
            level.playZones.emplace_back(&zone);
            if (k + 1 < zones) {
                engine::Object& bridgeObject = engine::CreateObject("Bridge" + std::to_string(k), &root);
                bridgeObject.transform.SetLocalPosition(engine::Vector3(0.0f, 0.0f, z + 20.0f));
                level.bridges.emplace_back(&bridgeObject.AddComponent<Bridge>());
            }
        }
    });
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Paths::SetDataFolder(dir.Path());
        engine::Random::Seed(20261225);
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem<engine::PhysicsWorld>();
        BuildRoot();
    }

    void TearDown() override {
        engine.reset();
        engine::Paths::SetDataFolder({});
        engine::Log::SetStderrEnabled(true);
    }

    // The root with the tuning record and managers; the controller is wired by hand so the
    // fixture decides which level is built.
    void BuildRoot() {
        engine::Scene& scene = engine->ActiveScene();
        {
            engine::SceneBatch batch(scene);
            engine::Object& root = scene.CreateObject("GameManager");
            gm = &root.AddComponent<GameManager>();
            data = &root.AddComponent<GameData>();
            audio = &root.AddComponent<AudioManager>();
            haptics = &root.AddComponent<VibrationManager>();
            camera = &root.AddComponent<GameCamera>();
            powerUps = &root.AddComponent<PowerUpsManager>();
            core = &scene.CreateObject("GameCore", &root).AddComponent<GameCore>();
            gm->gameData = data;
            gm->audioManager = audio;
            gm->vibrationManager = haptics;
            gm->gameCamera = camera;
            gm->powerUpsManager = powerUps;
            data->audioManager = audio;
            data->vibrationManager = haptics;
            data->powerUpsManager = powerUps;
            data->myCohort = GameData::CohortControl;
            data->myCohortChecked = true;
            data->ParticleParent = &scene.CreateObject("Particles");
            data->inGamePlayers = {MakeBoyTemplate()};
        }
        gm->gameCore = core;
        core->cheatInLevel = false;
        core->Initialize();
        data->userData.level = 4;  // past the short easy levels: a level plays its template's zones
        data->currentLevelModifier.enemiesPerZoneOverriden = {3, 3, 3};  // every fixture target plays
        data->boyMoveToNextZoneTimer = data->boyMoveToNextZoneTimerCurved = 1.0f;  // a short walk over each bridge
        data->currentEnemies = GameData::IsShips;
        data->levelType = GameData::LevelTypeShips;
    }

    // The test character: a kinematic body tagged "Boy" with the batter and its own ball.
    engine::TemplateRef MakeBoyTemplate() {
        myBall = engine::MakeTemplate("FixtureBall", [](engine::Object&) {});
        engine::TemplateRef ball = myBall;
        return engine::MakeTemplate("FixtureBoy", [ball](engine::Object& root) {
            root.SetTag("Boy");
            auto& body = root.AddComponent<engine::Rigidbody>();
            body.isKinematic = true;
            root.AddComponent<engine::BoxCollider>().size = engine::Vector3(1.0f, 2.0f, 0.5f);
            Boy& boy = root.AddComponent<Boy>();
            boy.myBall = ball;
        });
    }

    // Builds the fixture level through the controller, as a scene build does.
    Level& BuildLevel(const LevelPlan& plan = {}) {
        core->BuildLevel(MakeLevelTemplate("FixtureLevel", plan));
        EXPECT_NE(data->CurrentLevel.Get(), nullptr);
        return *data->CurrentLevel;
    }

    // Runs until the current zone's targets have all arrived (TargetsOnPosition).
    bool ArriveAll(int maxSeconds = 10) {
        return engine->RunUntil([&] { return data->targetsReadyToShot; }, maxSeconds * 60);
    }

    // Every alive target of the zone gets a need of 0 and is hit once, as returned balls would.
    void SinkZone(PlayZone& zone) {
        std::vector<Target*> alive;
        for (const auto& t : zone.AliveTargets())
            if (t) alive.push_back(t.Get());
        for (Target* t : alive) {
            t->SetNeedHitsToDie(0);
            t->ProcessHit(nullptr);
        }
    }

    int Count(const std::vector<std::string>& calls, const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    void RunFrames(int n) { engine->RunFrames(n); }
    void RunSeconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60.0f) + 1); }

    testing_support::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    engine::TemplateRef myBall;
    GameManager* gm = nullptr;
    GameData* data = nullptr;
    GameCore* core = nullptr;
    AudioManager* audio = nullptr;
    VibrationManager* haptics = nullptr;
    GameCamera* camera = nullptr;
    PowerUpsManager* powerUps = nullptr;
};

}  // namespace world_test
