// Pool counters, not timings: while a zone runs with no more balls in the air than the pool holds,
// no ball object is created or destroyed and the scene's object count stays put; across 100 zones
// (the ordinary pool rebuilt at each start, some balls returned by a bat and destroyed) the live
// objects stay flat.
//
// BM_ZoneWithinPoolSize and BM_HundredZones run on a fixture built in code: the tuning record,
// the controller, the spawner with its pools, a one-zone level with three targets and their
// cannons, a batter body, side borders, a kill zone behind the batter and, for the zone series, a
// bat that returns part of the balls. BM_WholeLoop plays the shipped game scene instead: the real
// content, the controller's zone flow, bridges and level changes, with each zone ended the way the
// last returned ball ends it (the batter's own strokes are not built yet).
// Run: build/<preset>/bench/bench_balls --benchmark_format=json
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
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
#include "game/batter/Border.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Shrederer.h"
#include "game/world/Target.h"
#include "game/ui/GameUI.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A temporary data folder, so the saved progress of the fixture never touches the user's.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "backswing-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

engine::TemplateRef BallTemplate(const std::string& name, bool bomb) {
    return engine::MakeTemplate(name, [bomb](engine::Object& root) {
        root.SetTag("Ball");
        root.SetLayer(Ball::kLayerInPlay);
        root.AddComponent<engine::SphereCollider>().radius = 0.25f;
        auto& rb = root.AddComponent<engine::Rigidbody>();
        rb.useGravity = false;
        rb.collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
        root.AddComponent<Ball>().isBomb = bomb;
    });
}

engine::Object& Box(engine::Scene& scene, const std::string& name, const std::string& tag, const engine::Vector3& at,
                    const engine::Vector3& size, bool trigger = false) {
    engine::Object& o = scene.CreateObject(name);
    o.SetTag(tag);
    o.transform.SetPosition(at);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

struct PlayFixture {
    TempFolder folder;
    std::unique_ptr<engine::Engine> engine;
    GameData* data = nullptr;
    BallSpawner* spawner = nullptr;

    explicit PlayFixture(bool withBat) {
        engine::Log::SetStderrEnabled(false);
        engine::Paths::SetDataFolder(folder.Path());
        engine::Random::Seed(8);
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem<engine::PhysicsWorld>();
        engine::Scene& scene = engine->ActiveScene();
        GameManager* gm = nullptr;
        GameCore* core = nullptr;
        {
            engine::SceneBatch batch(scene);
            engine::Object& root = scene.CreateObject("GameManager");
            gm = &root.AddComponent<GameManager>();
            data = &root.AddComponent<GameData>();
            auto* audio = &root.AddComponent<AudioManager>();
            auto* haptics = &root.AddComponent<VibrationManager>();
            core = &scene.CreateObject("GameCore", &root).AddComponent<GameCore>();
            spawner = &scene.CreateObject("BallSpawner", &root).AddComponent<BallSpawner>();
            spawner->ballParent = &scene.CreateObject("Balls");
            gm->gameData = data;
            data->audioManager = audio;
            data->vibrationManager = haptics;
            data->ballSpawner = spawner;
            data->ballTemplate = BallTemplate("Ball", false);
            data->bombTemplate = BallTemplate("Bomb", true);
            data->bonusLevelCoinBall = BallTemplate("CoinBall", false);
            data->myCohort = GameData::CohortControl;
            data->myCohortChecked = true;
        }
        gm->gameCore = core;
        core->Initialize();
        data->SetLevel(30);
        data->currentEnemies = GameData::IsShips;
        // Fever keeps the batter alive whatever hits him, so the zones can run on.
        data->FeverMode = true;
        BuildLevel(scene);
        Box(scene, "BoyBody", "Boy", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 0.5f}).AddComponent<Boy>();
        Box(scene, "BorderLeft", "Untagged", {-9.0f, 1.0f, 10.0f}, {0.5f, 6.0f, 40.0f}).AddComponent<Border>();
        Box(scene, "BorderRight", "Untagged", {9.0f, 1.0f, 10.0f}, {0.5f, 6.0f, 40.0f})
            .AddComponent<Border>()
            .isItRightBorder = true;
        Box(scene, "KillZone", "Untagged", {0.0f, 0.0f, -4.0f}, {40.0f, 20.0f, 2.0f}, true).AddComponent<Shrederer>();
        if (withBat) Box(scene, "Bat", "Bit", {2.5f, 1.0f, 0.5f}, {2.0f, 3.0f, 0.2f});
        data->boyIsPlaying = true;
        data->targetsReadyToShot = true;
    }
    ~PlayFixture() {
        engine.reset();
        engine::Paths::SetDataFolder({});
    }

    void BuildLevel(engine::Scene& scene) {
        engine::SceneBatch batch(scene);
        engine::Object& root = scene.CreateObject("FixtureLevel");
        auto& level = root.AddComponent<Level>();
        level.finalZone = 1;
        engine::Object& zoneObject = scene.CreateObject("Zone0", &root);
        auto& zone = zoneObject.AddComponent<PlayZone>();
        level.playZones.emplace_back(&zone);
        for (int i = 0; i < 3; ++i) {
            engine::Object& t = scene.CreateObject("Target" + std::to_string(i), &zoneObject);
            t.transform.SetPosition({-5.0f + 5.0f * static_cast<float>(i), 0.0f, 30.0f});
            auto& target = t.AddComponent<Target>();
            engine::Object& cannon = scene.CreateObject("Cannon", &t);
            cannon.transform.SetLocalPosition({0.0f, 1.0f, -1.0f});
            target.ballSpawnPositions.emplace_back(&cannon);
            zone.targets.emplace_back(&target);
        }
    }

    int LiveObjects() const { return engine->ActiveScene().ObjectCount(); }
    int BallsInAir() const {
        int n = 0;
        for (Ball* b : engine::FindObjectsOfType<Ball>(false)) n += b->GetObject().ActiveInHierarchy() ? 1 : 0;
        return n;
    }
};

int FlowCalls(const char* name) {
    GameCore* core = GameCore::Instance();
    if (!core) return 0;
    return static_cast<int>(std::count(core->zoneFlowCalls.begin(), core->zoneFlowCalls.end(), name));
}

int TreeSize(const engine::Object& o) {
    int n = 1;
    for (const engine::Object* c : o.transform.Children()) n += TreeSize(*c);
    return n;
}

std::set<const Ball*> AllBalls() {
    std::set<const Ball*> out;
    for (Ball* b : engine::FindObjectsOfType<Ball>(true)) out.insert(b);
    return out;
}

int PooledBalls(const BallSpawner& spawner) {
    return static_cast<int>(spawner.balls.size() + spawner.bombs.size() + spawner.coinBalls.size() +
                            spawner.xmasBalls.size());
}

// Ball objects that appeared and went from one frame to the next. A ball returned by the bat
// leaves its pool and is destroyed by design, within the same frame, so the pools' shrinkage is
// counted apart from any other destruction.
struct BallTurnover {
    int created = 0, destroyed = 0, returnedDestroyed = 0;
    std::set<const Ball*> known;
    int pooled = 0;
    void Start(const BallSpawner& spawner) {
        known = AllBalls();
        pooled = PooledBalls(spawner);
    }
    void Frame(const BallSpawner& spawner) {
        std::set<const Ball*> now = AllBalls();
        int appeared = 0, vanished = 0;
        for (const Ball* b : now) appeared += known.count(b) ? 0 : 1;
        for (const Ball* b : known) vanished += now.count(b) ? 0 : 1;
        const int pooledNow = PooledBalls(spawner);
        const int returned = std::max(0, pooled + appeared - pooledNow);
        created += appeared;
        returnedDestroyed += std::min(returned, vanished);
        destroyed += vanished - std::min(returned, vanished);
        known = std::move(now);
        pooled = pooledNow;
    }
};

// One zone of 20 s of game time after the level's opening walk: ball objects created or destroyed
// and the change of the scene's object count from frame to frame.
void BM_ZoneWithinPoolSize(benchmark::State& state) {
    PlayFixture f(false);
    // The level's opening (the batter's walk onto zone 0) ends with a zone start of its own.
    for (int i = 0; i < 60 * 8 && FlowCalls("PlayerMovedToNextStage") == 0; ++i) f.engine->Frame(kFrame);
    f.spawner->StartBallSpawning();
    f.engine->Frame(kFrame);  // the rebuilt pool's old objects go at the end of the start frame
    const int zoneStartsBefore = FlowCalls("PlayerMovedToNextStage");
    const int startObjects = f.LiveObjects();
    BallTurnover turnover;
    turnover.Start(*f.spawner);
    int objectDelta = 0, maxInAir = 0, frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60 * 20; ++i) {
            const int before = f.LiveObjects();
            f.engine->Frame(kFrame);
            objectDelta = std::max(objectDelta, std::abs(f.LiveObjects() - before));
            turnover.Frame(*f.spawner);
            maxInAir = std::max(maxInAir, f.BallsInAir());
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    state.counters["pool_size"] = f.spawner->poolSize;
    state.counters["balls_fired"] = f.data->BallsSpawned + f.data->BombsSpawned;
    state.counters["max_balls_in_air"] = maxInAir;
    state.counters["zone_starts_while_measuring"] = FlowCalls("PlayerMovedToNextStage") - zoneStartsBefore;
    state.counters["ball_objects_created"] = turnover.created;
    state.counters["ball_objects_destroyed"] = turnover.destroyed;
    state.counters["returned_balls_destroyed"] = turnover.returnedDestroyed;
    state.counters["max_object_count_change_per_frame"] = objectDelta;
    state.counters["object_count_start"] = startObjects;
    state.counters["object_count_end"] = f.LiveObjects();
}
BENCHMARK(BM_ZoneWithinPoolSize)->Iterations(1)->Unit(benchmark::kMillisecond);

// 100 zones of 4 s each, ended the way the game ends them (balls drop, the loop stops), with a bat
// that returns part of the balls. A returned ball leaves its pool for good and is destroyed, so
// the bomb and coin pools (created once) shrink while the ordinary pool is rebuilt at every start:
// the count may fall, and must never grow.
void BM_HundredZones(benchmark::State& state) {
    PlayFixture f(true);
    for (int i = 0; i < 60 * 8 && FlowCalls("PlayerMovedToNextStage") == 0; ++i) f.engine->Frame(kFrame);
    int first = 0, last = 0, high = 0;
    int returned = 0;
    for (auto _ : state) {
        for (int zone = 0; zone < 100; ++zone) {
            f.spawner->StartBallSpawning();
            const int pools = static_cast<int>(f.spawner->balls.size() + f.spawner->bombs.size() + f.spawner->coinBalls.size());
            for (int i = 0; i < 60 * 4; ++i) f.engine->Frame(kFrame);
            returned += std::max(0, pools - static_cast<int>(f.spawner->balls.size() + f.spawner->bombs.size() +
                                                             f.spawner->coinBalls.size()));
            f.spawner->RemoveExistingBalls();
            f.spawner->StopBallSpawning();
            for (int i = 0; i < 60; ++i) f.engine->Frame(kFrame);
            const int live = f.LiveObjects();
            if (zone == 0) first = live;
            last = live;
            high = std::max(high, live);
        }
    }
    state.counters["zones"] = 100;
    state.counters["balls_fired"] = f.data->BallsSpawned + f.data->BombsSpawned;
    state.counters["balls_returned_and_destroyed"] = returned;
    state.counters["live_objects_after_first_zone"] = first;
    state.counters["live_objects_after_last_zone"] = last;
    state.counters["live_objects_growth_max"] = high - first;
    state.counters["bomb_pool_left"] = static_cast<double>(f.spawner->bombs.size());
}
BENCHMARK(BM_HundredZones)->Iterations(1)->Unit(benchmark::kMillisecond);


// The whole loop: the shipped game scene (content, controller, levels, bridges) played for 100
// zones. Each zone runs 4 s of fire; then it ends the way the last returned ball ends it (the
// last-ball report, every target of the zone sinking), the batter crosses the bridge, and after a
// level's last zone the next level is built. A death restarts the attempt. Counted at every zone
// start: the ball objects, and the scene's objects per (level, zone), which must be the same
// whenever that zone comes round again.
void BM_WholeLoop(benchmark::State& state) {
    TempFolder folder;
    engine::Log::SetStderrEnabled(false);
    engine::Paths::SetDataFolder(folder.Path());
    std::filesystem::create_directories(folder.Path() / "data");
    std::ofstream(folder.Path() / "data" / "USER_DATA.json") << R"({"dataVersion": 8, "level": 12, "onBoardingPassed": true})";
    engine::Random::Seed(8);
    auto engine = std::make_unique<engine::Engine>();
    engine->AddSystem<engine::PhysicsWorld>();
    std::string error;
    if (!GameBoot::LoadContent(&error)) {
        state.SkipWithError(("shipped content: " + error).c_str());
        return;
    }
    GameBoot::BuildGameScene(engine->ActiveScene());
    GameManager* gm = GameManager::instance();
    GameData& data = *gm->GetGameData();
    GameCore& core = *gm->GetGameCore();
    auto run = [&](float seconds) { for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine->Frame(kFrame); };
    auto ballObjects = [] { return static_cast<int>(engine::FindObjectsOfType<Ball>(true).size()); };

    int zones = 0, levels = 0, deaths = 0, outsideFirst = 0, outsideLast = 0, outsideHigh = 0, fired = 0;
    // The attempt's shot counters start again with every attempt.
    BallTurnover turnover;
    auto bank = [&] { fired += data.BallsSpawned + data.BombsSpawned; };
    int ballsLow = 1 << 30, ballsHigh = 0, samples = 0;
    // Everything outside the level's own tree: managers, interface, pools, effects, coins. The
    // level's tree differs from build to build (random enemies); this part must not grow.
    auto SampleOutside = [&](const ::Level& level) {
        const int outside = engine->ActiveScene().ObjectCount() - TreeSize(level.GetObject());
        if (samples++ == 0) outsideFirst = outside;
        outsideLast = outside;
        outsideHigh = std::max(outsideHigh, outside);
    };
    for (auto _ : state) {
        core.PlayButton();
        while (zones < 100) {
            run(1.0f);
            ::Level* level = data.CurrentLevel.Get();
            if (!level) break;
            const int balls = ballObjects();
            ballsLow = std::min(ballsLow, balls);
            ballsHigh = std::max(ballsHigh, balls);
            // The rest of the zone's fire: ball objects created or destroyed from frame to frame.
            turnover.Start(*data.ballSpawner);
            for (int i = 0; i < 60 * 3; ++i) {
                engine->Frame(kFrame);
                turnover.Frame(*data.ballSpawner);
            }
            ++zones;
            if (!data.boyIsAlive) {
                ++deaths;
                run(2.5f);  // the game-over screen; the falling balls have burst
                SampleOutside(*level);
                bank();
                core.ResetGame(false, true, false);
                core.PlayButton();
                continue;
            }
            // The zone's last ball: the zone change starts and every target goes down.
            const int zone = level->currentZone;
            core.LastBallPushed();
            std::vector<engine::Ref<Target>> alive;
            if (PlayZone* playZone = level->CurrentPlayZone()) alive = playZone->AliveTargets();
            for (auto& t : alive)
                if (Target* target = t.Get()) {
                    target->SetNeedHitsToDie(0);
                    target->ProcessHit(nullptr);
                }
            for (int i = 0; i < 60 * 5 && level->currentZone <= zone; ++i) engine->Frame(kFrame);
            if (level->AllStagesPassed()) {
                for (int i = 0; i < 60 * 4 && gm->GetGameUI()->UIState != GameUI::LevelPassedUIState; ++i)
                    engine->Frame(kFrame);
                run(2.0f);  // the last effects fade out
                SampleOutside(*level);
                ++levels;
                bank();
                core.ResetGame(false, true, false);
                core.PlayButton();
            } else {
                // Over the bridge: the next zone starts when the walk ends.
                const int walks = FlowCalls("PlayerMovedToNextStage");
                for (int i = 0; i < 60 * 30 && FlowCalls("PlayerMovedToNextStage") == walks; ++i) engine->Frame(kFrame);
            }
        }
    }
    state.counters["zones"] = zones;
    state.counters["levels_passed"] = levels;
    state.counters["deaths"] = deaths;
    bank();
    state.counters["balls_fired"] = fired;
    state.counters["ball_objects_created_in_zones"] = turnover.created;
    state.counters["ball_objects_destroyed_in_zones"] = turnover.destroyed;
    state.counters["returned_balls_destroyed_in_zones"] = turnover.returnedDestroyed;
    state.counters["ball_objects_min"] = ballsLow;
    state.counters["ball_objects_max"] = ballsHigh;
    state.counters["attempt_ends_sampled"] = samples;
    state.counters["objects_outside_level_first_attempt_end"] = outsideFirst;
    state.counters["objects_outside_level_last_attempt_end"] = outsideLast;
    state.counters["objects_outside_level_max_attempt_end"] = outsideHigh;
    engine.reset();
    engine::Paths::SetDataFolder({});
}
BENCHMARK(BM_WholeLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
