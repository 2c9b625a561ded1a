// Heap allocations per frame of the cosmetic behaviours and the counter-hit watch, in the real game
// scene at play in each environment: the decorations run (pulses, waves, campfires, rotators,
// arrow hints, far backdrops), balls beside the batter are watched every frame (one marked, its
// marker spinning) and the explanation's finger taps. The spawner is stopped, so no ball is
// launched or lost in the measured frames; what is counted is what runs every steady frame.
//   build/<preset>/bench/bench_game --benchmark_filter=BM_CosmeticFrame
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BusyZone.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Paths.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/CounterHitExplainControlUI.h"
#include "game/ui/GameUI.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Watches the balls it is given every frame, as their own routine does while they fly.
struct Watcher : Component {
    std::vector<Ref<Ball>> balls;
    void OnUpdate() override {
        for (const auto& b : balls)
            if (Ball* ball = b.Get()) ball->CounterHitCheck();
    }
};

void Frame(Engine& e) {
    InputControl::BeginFrame();
    e.Frame(kFrame);
}

// Levels 2, 5, 10, 15 and 20: sea, city, desert, space and forest in the shipped rotation.
void BM_CosmeticFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const char* base = std::getenv("BACKSWING_BENCH_DIR");
    const fs::path folder = fs::path(base ? base : fs::temp_directory_path().string()) /
                            ("backswing-bench-cosmetic-" + std::to_string(level));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / "USER_DATA.json")
        << "{\"dataVersion\": 8, \"level\": " << level << ", \"onBoardingPassed\": true, \"counterHitOnBoardingStage\": 4}";
    Paths::SetDataFolder(folder);
    {
        auto e = bench::MakeHeadlessEngine();
        GameBoot::RegisterScenes(*e);
        std::string error;
        if (!GameBoot::Start(*e, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        GameManager* gm = nullptr;
        for (int i = 0; i < 60 * 20 && !(gm = GameManager::instance()); ++i) Frame(*e);
        if (!gm) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        for (int i = 0; i < 60; ++i) Frame(*e);
        GameData& data = *gm->GetGameData();
        gm->GetGameCore()->PlayButton();
        for (int i = 0; i < 60 * 8 && !data.boyIsPlaying; ++i) Frame(*e);
        if (BallSpawner* spawner = data.ballSpawner.Get()) spawner->StopBallSpawning();
        for (int i = 0; i < 60 * 4; ++i) Frame(*e);  // the balls in flight are gone
        Boy* boy = data.boy.Get();
        if (!boy) {
            state.SkipWithError("no batter");
            return;
        }
        // Turned left, with balls standing beside him: one in the window (marked), two outside.
        boy->GetTransform().SetRotation(AngleAxis(-60.0f, axis::up));
        Object& holder = e->ActiveScene().CreateObject("Watcher");
        Watcher& watcher = holder.AddComponent<Watcher>();
        const Vector3 at = boy->GetTransform().Position();
        const float inWindow = 0.5f * (data.distanceXMinForCounterHit + data.distanceXMaxForCounterHit);
        for (const float dx : {inWindow, -inWindow, 2.0f * data.distanceXMaxForCounterHit}) {
            Object& ball = Instantiate(data.ballTemplate, at + Vector3(dx, 0.5f, 0.3f));
            ball.SetActive(false);  // not launched: it stands where it is put
            ball.SetActive(true);
            if (Ball* b = ball.GetComponent<Ball>()) {
                b->StopAllBallRoutines();
                watcher.balls.emplace_back(b);
            }
        }
        Frame(*e);
        for (const auto& b : watcher.balls)
            if (Ball* ball = b.Get())
                if (Rigidbody* rb = ball->RigidBody()) rb->isKinematic = true;
        if (::CounterHitExplainControlUI* ui = gm->GetGameUI()->CounterHitExplainControlUI())
            ui->ShowCounterHitOnboardingStageOne();
        for (int i = 0; i < 300; ++i) Frame(*e);
        const unsigned long long before = bench::AllocationCount();
        for (auto _ : state) Frame(*e);
        state.counters["allocations_per_frame"] =
            static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
        state.counters["marked"] = data.BallForCounterHit ? 1.0 : 0.0;
    }
    Paths::SetDataFolder({});
    fs::remove_all(folder);
}
BENCHMARK(BM_CosmeticFrame)->Arg(2)->Arg(5)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
