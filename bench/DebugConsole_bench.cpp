// What the debug console costs while it is closed: heap allocations per steady frame of the real
// game scene idling on the main screen with the console's menu on and the console closed, beside
// the same scene with the menu off, and the closed panel's own draw call per frame.
//   build/<preset>/bench/bench_console --benchmark_format=json
// The goal: the closed console adds no allocation (closed_minus_off_per_frame = 0, and
// closed_panel_draw_allocations = 0).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/BusyZone.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/debug/DebugConsole.h"
#include "game/flow/FlowKit.h"
#include "game/flow/GameBoot.h"

namespace {
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 300;
constexpr int kMeasuredFrames = 600;

// Allocations per frame of the idle game scene; the closed panel's draw runs every frame too,
// as the renderer's hook would run it.
double AllocationsPerFrame(bool menu, unsigned long long* panelAllocations) {
    const char* base = std::getenv("BACKSWING_BENCH_DIR");
    const fs::path folder = fs::path(base ? base : fs::temp_directory_path().string()) / "backswing-bench-console";
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / "USER_DATA.json") << R"({"dataVersion": 8, "level": 3, "onBoardingPassed": true})";
    engine::Paths::SetDataFolder(folder);
    FlowKit::ClearReports();
    DebugConsole::SetMenuSwitch(menu);
    double perFrame = -1.0;
    {
        auto e = bench::MakeHeadlessEngine();
        GameBoot::RegisterScenes(*e);
        std::string error;
        if (GameBoot::Start(*e, &error)) {
            e->RunFrames(kWarmUpFrames);
            unsigned long long panel = 0;
            const unsigned long long before = bench::AllocationCount();
            for (int i = 0; i < kMeasuredFrames; ++i) {
                engine::InputControl::BeginFrame();
                e->Frame(kFrame);
                const unsigned long long drawStart = bench::AllocationCount();
                DebugConsole::DrawActivePanel();
                panel += bench::AllocationCount() - drawStart;
            }
            perFrame = static_cast<double>(bench::AllocationCount() - before) / kMeasuredFrames;
            if (panelAllocations) *panelAllocations = panel;
        } else {
            engine::Log::Error("bench_console: " + error);
        }
    }
    DebugConsole::SetMenuSwitch(false);
    engine::Paths::SetDataFolder({});
    fs::remove_all(folder);
    return perFrame;
}

void BM_ClosedConsoleFrame(benchmark::State& state) {
    double off = 0.0, closed = 0.0;
    unsigned long long panel = 0;
    for (auto _ : state) {
        off = AllocationsPerFrame(false, nullptr);
        closed = AllocationsPerFrame(true, &panel);
    }
    if (off < 0.0 || closed < 0.0) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    state.counters["menu_off_allocations_per_frame"] = off;
    state.counters["console_closed_allocations_per_frame"] = closed;
    state.counters["closed_minus_off_per_frame"] = closed - off;
    state.counters["closed_panel_draw_allocations"] = static_cast<double>(panel);
}
BENCHMARK(BM_ClosedConsoleFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
