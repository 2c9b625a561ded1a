// The figures the game is held to (see docs/performance.md): the steady frame of a busy zone beside
// the bare Bullet step of the same bodies, heap allocations per steady frame, a full save of the
// progress file beside a raw write of the same bytes, and the headless launch to the main screen.
// ./bench.sh runs this program and prints the table and one JSON line of medians.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BusyZone.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/data/GameData.h"
#include "game/flow/FlowKit.h"
#include "game/flow/GameBoot.h"
#include "game/ui/GameUI.h"

namespace {
namespace fs = std::filesystem;
using namespace engine;

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 300;

fs::path ScratchFolder(const std::string& name) {
    const char* base = std::getenv("BACKSWING_BENCH_DIR");
    fs::path p = fs::path(base ? base : fs::temp_directory_path().string()) / ("backswing-bench-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

void HeadlessFrame(Engine& e) {
    InputControl::BeginFrame();
    e.Frame(kFrame);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// --- busy zone -----------------------------------------------------------------------------------

// The engine frame and the bare Bullet frame of the same bodies run in turns, so both see the same
// machine load; each figure is the median of its frames. The reported time is the engine frame.
void BM_BusyFrame(benchmark::State& state) {
    auto e = bench::MakeHeadlessEngine();
    bench::BuildBusyZone(e->ActiveScene());
    bench::BareBusyZone bare;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        HeadlessFrame(*e);
        bare.Frame(kFrame);
    }
    std::vector<double> busyMs, bareMs;
    busyMs.reserve(1 << 20);
    bareMs.reserve(1 << 20);
    unsigned long long allocations = 0;
    for (auto _ : state) {
        const unsigned long long before = bench::AllocationCount();
        const auto t0 = Clock::now();
        HeadlessFrame(*e);
        const auto t1 = Clock::now();
        allocations += bench::AllocationCount() - before;
        bare.Frame(kFrame);
        const auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        busyMs.push_back(Ms(t0, t1));
        bareMs.push_back(Ms(t1, t2));
    }
    state.counters["busy_frame_ms"] = Median(busyMs);
    state.counters["bare_physics_step_ms"] = Median(bareMs);
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

// 1000 boxes resting on the ground: the physics layer's bookkeeping against bare Bullet, one step
// of 1/60 s per frame.
void BM_RestingBoxes(benchmark::State& state) {
    auto e = bench::MakeHeadlessEngine();
    Time::SetPhysicsStep(kFrame);
    bench::BuildRestingBoxes(e->ActiveScene(), 1000);
    bench::BareRestingBoxes bare(1000);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        HeadlessFrame(*e);
        bare.Step(kFrame);
    }
    std::vector<double> engineMs, bareMs;
    engineMs.reserve(1 << 20);
    bareMs.reserve(1 << 20);
    unsigned long long allocations = 0;
    for (auto _ : state) {
        const unsigned long long before = bench::AllocationCount();
        const auto t0 = Clock::now();
        HeadlessFrame(*e);
        const auto t1 = Clock::now();
        allocations += bench::AllocationCount() - before;
        bare.Step(kFrame);
        const auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        engineMs.push_back(Ms(t0, t1));
        bareMs.push_back(Ms(t1, t2));
    }
    int sleeping = 0;
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) sleeping += rb->IsSleeping() ? 1 : 0;
    state.counters["sleeping"] = sleeping;
    state.counters["engine_frame_ms"] = Median(engineMs);
    state.counters["bare_step_ms"] = Median(bareMs);
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RestingBoxes)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

// --- saving --------------------------------------------------------------------------------------

// The same bytes with the same flush policy as Files::WriteTextAtomic, and nothing else.
bool RawWrite(const fs::path& folder, const std::string& bytes) {
    const fs::path path = folder / "USER_DATA.json";
    const fs::path temporary = folder / "USER_DATA.json.tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    return ok;
}

// A full save through GameData (the path every setter takes) and a raw write of the bytes it
// wrote, in turns (alternating which goes first), each the median of its runs. The reported time
// is the save.
void BM_Save(benchmark::State& state) {
    const fs::path folder = ScratchFolder("save");
    const fs::path rawFolder = ScratchFolder("raw");
    Paths::SetDataFolder(folder);
    {
        Engine e;
        GameData& data = e.ActiveScene().CreateObject("GameData").AddComponent<GameData>();
        data.LoadUserData();
        std::vector<double> saveMs, rawMs;
        std::size_t bytes = 0;
        bool first = true;
        for (auto _ : state) {
            data.userData.money += 1;  // a real change, as every setter makes
            const std::string written = data.userData.ToJson().dump();  // outside the timing
            bytes = written.size();
            auto save = [&] {
                const auto t0 = Clock::now();
                if (!data.SaveUserData()) state.SkipWithError("the save failed");
                const double ms = Ms(t0, Clock::now());
                saveMs.push_back(ms);
                state.SetIterationTime(ms / 1000.0);
            };
            auto raw = [&] {
                const auto t0 = Clock::now();
                if (!RawWrite(rawFolder, written)) state.SkipWithError("the raw write failed");
                rawMs.push_back(Ms(t0, Clock::now()));
            };
            if (first) {
                save();
                raw();
            } else {
                raw();
                save();
            }
            first = !first;
        }
        state.counters["save_ms"] = Median(saveMs);
        state.counters["raw_write_ms"] = Median(rawMs);
        state.counters["bytes"] = static_cast<double>(bytes);
    }
    Paths::SetDataFolder({});
    fs::remove_all(folder);
    fs::remove_all(rawFolder);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

// --- launch --------------------------------------------------------------------------------------

// From nothing to the first moment the player can act, headless (frames unpaced), through the real
// boot as the app does it. A returning player's folder holds only the progress file and the launch
// ends on the interactive main screen; a new player's folder is empty and the launch ends when the
// onboarding level plays (a new player gets no main screen).
void Launch(benchmark::State& state, bool returningPlayer) {
    int frames = 0;
    int writes = 0;
    // Counts the atomic writes of one launch (the seam runs just before each rename).
    Files::SetBeforeRenameHookForTests([&writes](const fs::path&) {
        ++writes;
        return true;
    });
    std::vector<double> launchMs;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = ScratchFolder("launch");
        if (returningPlayer) {
            fs::create_directories(folder / "data");
            std::ofstream(folder / "data" / "USER_DATA.json")
                << R"({"dataVersion": 8, "level": 3, "onBoardingPassed": true})";
        }
        Paths::SetDataFolder(folder);
        FlowKit::ClearReports();
        writes = 0;
        state.ResumeTiming();
        const auto t0 = Clock::now();
        {
            auto e = bench::MakeHeadlessEngine();
            GameBoot::RegisterScenes(*e);
            std::string error;
            if (!GameBoot::Start(*e, &error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            frames = 0;
            const bool ready = e->RunUntil(
                [&] {
                    ++frames;
                    if (!returningPlayer) {
                        const GameData* data = FindObjectOfType<GameData>();
                        return data && data->boyIsPlaying;
                    }
                    const GameUI* ui = FindObjectOfType<GameUI>();
                    return ui && ui->UIState == GameUI::MainUIState && ui->mainScreenVisible;
                },
                600);
            if (!ready) {
                state.SkipWithError("the game did not become playable within 600 frames");
                break;
            }
            launchMs.push_back(Ms(t0, Clock::now()));
            state.PauseTiming();
        }
        Paths::SetDataFolder({});
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    Files::SetBeforeRenameHookForTests(nullptr);
    state.counters["frames"] = frames;
    state.counters["atomic_writes"] = writes;
    state.counters["launch_ms"] = Median(launchMs);
}
void BM_LaunchToMainScreen(benchmark::State& state) { Launch(state, true); }
BENCHMARK(BM_LaunchToMainScreen)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();
void BM_FirstLaunchToPlay(benchmark::State& state) { Launch(state, false); }
BENCHMARK(BM_FirstLaunchToPlay)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

// The real game scene idling on the main screen: the frame every launch spends most time in.
void BM_GameSceneFrame(benchmark::State& state) {
    const fs::path folder = ScratchFolder("scene");
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / "USER_DATA.json") << R"({"dataVersion": 8, "level": 3, "onBoardingPassed": true})";
    Paths::SetDataFolder(folder);
    FlowKit::ClearReports();
    {
        auto e = bench::MakeHeadlessEngine();
        GameBoot::RegisterScenes(*e);
        std::string error;
        if (!GameBoot::Start(*e, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        e->RunFrames(kWarmUpFrames);
        const unsigned long long before = bench::AllocationCount();
        for (auto _ : state) HeadlessFrame(*e);
        state.counters["allocations_per_frame"] =
            static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
        state.counters["objects"] = e->ActiveScene().ObjectCount();
    }
    Paths::SetDataFolder({});
    fs::remove_all(folder);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

// The console output as usual, then a short table and, as the last line, one JSON object of the
// medians (of the single run when --benchmark_repetitions is not given).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.error_occurred || (r.run_type == Run::RT_Aggregate && !median)) continue;
            Figure& f = figures_[r.run_name.function_name];
            if (f.fromMedian && !median) continue;
            f.fromMedian = median;
            f.ms = r.GetAdjustedRealTime() * Scale(r.time_unit);
            f.counters.clear();
            for (const auto& [name, counter] : r.counters) f.counters[name] = counter.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        auto ms = [&](const char* name) { return figures_.count(name) ? figures_[name].ms : -1.0; };
        auto counter = [&](const char* name, const char* key) {
            auto it = figures_.find(name);
            if (it == figures_.end() || !it->second.counters.count(key)) return -1.0;
            return it->second.counters[key];
        };
        const double busy = counter("BM_BusyFrame", "busy_frame_ms");
        const double bare = counter("BM_BusyFrame", "bare_physics_step_ms");
        const double allocations = counter("BM_BusyFrame", "allocations_per_frame");
        const double save = counter("BM_Save", "save_ms"), raw = counter("BM_Save", "raw_write_ms");
        const double launch = counter("BM_LaunchToMainScreen", "launch_ms");
        (void)ms;
        std::printf("\n%-44s %12s %s\n", "figure (median)", "value", "goal");
        std::printf("%-44s %12.4f within 2x bare (%.2fx)\n", "busy zone frame, ms", busy, bare > 0 ? busy / bare : 0.0);
        std::printf("%-44s %12.4f\n", "bare Bullet, same bodies and steps, ms", bare);
        std::printf("%-44s %12.2f 0\n", "heap allocations per steady busy frame", allocations);
        std::printf("%-44s %12.4f\n", "1000 resting boxes, engine frame, ms", counter("BM_RestingBoxes", "engine_frame_ms"));
        std::printf("%-44s %12.4f\n", "1000 resting boxes, bare Bullet step, ms", counter("BM_RestingBoxes", "bare_step_ms"));
        std::printf("%-44s %12.2f\n", "heap allocations per resting-boxes frame",
                    counter("BM_RestingBoxes", "allocations_per_frame"));
        std::printf("%-44s %12.4f\n", "game scene frame (main screen), ms", ms("BM_GameSceneFrame"));
        std::printf("%-44s %12.2f\n", "heap allocations per game scene frame",
                    counter("BM_GameSceneFrame", "allocations_per_frame"));
        std::printf("%-44s %12.4f within 1.5x raw (%.2fx)\n", "full save of the progress file, ms", save,
                    raw > 0 ? save / raw : 0.0);
        std::printf("%-44s %12.4f\n", "raw write + rename of the same bytes, ms", raw);
        std::printf("%-44s %12.4f under 300\n", "headless launch to the main screen, ms", launch);
        std::printf("%-44s %12.0f\n", "  its atomic writes", counter("BM_LaunchToMainScreen", "atomic_writes"));
        std::printf("%-44s %12.4f\n", "new player's launch into play, ms", counter("BM_FirstLaunchToPlay", "launch_ms"));
        std::printf("%-44s %12.0f\n", "  its atomic writes", counter("BM_FirstLaunchToPlay", "atomic_writes"));
        std::printf("{\"busy_frame_ms\": %.4f, \"bare_physics_step_ms\": %.4f, \"allocations_per_frame\": %.2f, "
                    "\"save_ms\": %.4f, \"raw_write_ms\": %.4f, \"launch_ms\": %.4f}\n",
                    busy, bare, allocations, save, raw, launch);
        std::fflush(stdout);
    }

private:
    struct Figure {
        bool fromMedian = false;
        double ms = 0.0;
        std::map<std::string, double> counters;
    };
    static double Scale(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1e-6;
            case benchmark::kMicrosecond: return 1e-3;
            case benchmark::kMillisecond: return 1.0;
            default: return 1000.0;
        }
    }
    std::map<std::string, Figure> figures_;
};

int main(int argc, char** argv) {
    // The figures must not include writing log lines to the terminal.
    engine::Log::SetStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
