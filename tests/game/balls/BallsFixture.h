#pragma once
// A small headless scene for the ball tests: a physics world, the tuning record wired through a
// root GameManager (saved progress in a temporary folder), the game controller, the recording
// sound and pulse managers, a spawner with a small pool, and a batter. Frames run at the fixed
// headless frame time and the shared generator is seeded, so every run is the same.
#include <memory>
#include <string>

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
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "tests/support/TempDir.h"

namespace balls_test {

// Counts the objects built from a template (effects and tokens spawned by balls).
struct SpawnCounter {
    int built = 0;
};

// A ball template as content builds one: tag "Ball", layer 9, a sphere body without gravity.
inline engine::TemplateRef MakeBallTemplate(const std::string& name, bool bomb = false, bool bonus = false,
                                            bool bossRage = false) {
    return engine::MakeTemplate(name, [=](engine::Object& root) {
        root.SetTag("Ball");
        root.SetLayer(Ball::kLayerInPlay);
        root.AddComponent<engine::SphereCollider>().radius = 0.25f;
        auto& rb = root.AddComponent<engine::Rigidbody>();
        rb.useGravity = false;
        rb.collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
        auto& ball = root.AddComponent<Ball>();
        ball.isBomb = bomb;
        ball.isBonusBall = bonus;
        ball.isBossRageBall = bossRage;
    });
}

// An effect template that only counts how often it was built.
inline engine::TemplateRef MakeCountingTemplate(const std::string& name, std::shared_ptr<SpawnCounter> counter) {
    return engine::MakeTemplate(name, [counter](engine::Object&) { ++counter->built; });
}

class BallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Paths::SetDataFolder(dir.Path());
        engine::Random::Seed(20261225);
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem<engine::PhysicsWorld>();
        ballTemplate = MakeBallTemplate("Ball");
        bombTemplate = MakeBallTemplate("Bomb", true);
        coinTemplate = MakeBallTemplate("CoinBall", false, true);
        BuildRoot();
    }

    void TearDown() override {
        engine.reset();
        engine::Paths::SetDataFolder({});
        engine::Log::SetStderrEnabled(true);
    }

    // The root with the tuning record, managers and spawner, then the controller and the batter.
    void BuildRoot() {
        engine::Scene& scene = engine->ActiveScene();
        {
            engine::SceneBatch batch(scene);
            engine::Object& root = scene.CreateObject("GameManager");
            gm = &root.AddComponent<GameManager>();
            data = &root.AddComponent<GameData>();
            audio = &root.AddComponent<AudioManager>();
            haptics = &root.AddComponent<VibrationManager>();
            core = &scene.CreateObject("GameCore", &root).AddComponent<GameCore>();
            engine::Object& spawnerObject = scene.CreateObject("BallSpawner", &root);
            spawner = &spawnerObject.AddComponent<BallSpawner>();
            spawner->poolSize = kPoolSize;
            spawner->ballParent = &scene.CreateObject("Balls");
            gm->gameData = data;
            gm->audioManager = audio;
            gm->vibrationManager = haptics;
            data->audioManager = audio;
            data->vibrationManager = haptics;
            data->ballSpawner = spawner;
            data->ballTemplate = ballTemplate;
            data->bombTemplate = bombTemplate;
            data->bonusLevelCoinBall = coinTemplate;
            data->myCohort = GameData::CohortControl;
            data->myCohortChecked = true;
            data->ParticleParent = &scene.CreateObject("Particles");
        }
        // The controller is wired by hand so that no level is built (the fixture has none).
        gm->gameCore = core;
        core->Initialize();
        boyObject = &MakeBoy("Boy", engine::Vector3(0.0f));
        boy = boyObject->GetComponent<Boy>();
        data->boy = boy;
        data->boyIsAlive = true;
    }

    // A batter body: a static box tagged "Boy" with the batter component.
    engine::Object& MakeBoy(const std::string& name, const engine::Vector3& position) {
        engine::Object& o = engine->ActiveScene().CreateObject(name);
        o.SetTag("Boy");
        o.transform.SetPosition(position);
        o.AddComponent<engine::BoxCollider>().size = engine::Vector3(1.0f, 2.0f, 0.5f);
        o.AddComponent<Boy>();
        return o;
    }

    // A static box with a tag, standing across the ball's path.
    engine::Object& Wall(const std::string& tag, const engine::Vector3& position,
                         const engine::Vector3& size = engine::Vector3(4.0f, 4.0f, 0.4f)) {
        engine::Object& o = engine->ActiveScene().CreateObject(tag);
        o.SetTag(tag);
        o.transform.SetPosition(position);
        o.AddComponent<engine::BoxCollider>().size = size;
        return o;
    }

    // Sets the saved level (saves, in the temporary folder).
    void SavedLevel(int level) { data->SetLevel(level); }
    void Cohort(const std::string& name) { data->myCohort = name; }

    // Fixed draws: every uniform range used by a launch collapses to one value.
    void FixDraws() {
        data->ballSpawnMinWidth = data->ballSpawnMaxWidth = 3.0f;
        data->ballStartPushForceMin = data->ballStartPushForceMax = 10.0f;
        data->ballSpawnTimerMin = data->ballSpawnTimerMax = 1.0f;
    }

    void RunFrames(int n) { engine->RunFrames(n); }
    void RunSeconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60.0f) + 1); }

    static constexpr int kPoolSize = 4;

    testing_support::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    engine::TemplateRef ballTemplate, bombTemplate, coinTemplate;
    GameManager* gm = nullptr;
    GameData* data = nullptr;
    GameCore* core = nullptr;
    AudioManager* audio = nullptr;
    VibrationManager* haptics = nullptr;
    BallSpawner* spawner = nullptr;
    engine::Object* boyObject = nullptr;
    Boy* boy = nullptr;
};

}  // namespace balls_test
