#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include <imgui.h>

#include "app/DemoScene.h"
#include "app/GalleryScene.h"
#include "app/WorldDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/audio/AudioSystem.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RumbleHaptics.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/DesktopAdSdk.h"
#include "game/bot/Bot.h"
#include "game/bot/BotShopPolicy.h"
#include "game/data/GameData.h"
#include "game/debug/DebugConsole.h"
#include "game/kit/ads/QuilloKitAds.h"
#include "game/flow/GameBoot.h"

using namespace engine;

namespace {

// Seconds of the engine's real-time clock in which an attempt of the bot must begin, end or close.
constexpr double kBotStuckSeconds = 300.0;

unsigned ClockSeed() {
    return static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu);
}

bool SetUpDataFolder(const AppOptions& o) {
    if (!o.dataDir.empty()) Paths::SetDataFolder(o.dataDir);
    auto folder = Paths::DataFolder();
    if (folder.empty()) {
        Log::Error("No persistent data folder is available");
        return false;
    }
    Log::OpenFile((folder / "backswing.log").string());
    return true;
}

// Sleeps away what is left of a windowed frame (see Window::PacedFrameRate).
void Pace(std::chrono::steady_clock::time_point frameStart, int displayRefreshRate) {
    const int fps = Window::PacedFrameRate(Time::TargetFrameRate(), displayRefreshRate);
    auto budget = std::chrono::duration<double>(1.0 / fps);
    auto spent = std::chrono::steady_clock::now() - frameStart;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
}

// Frame timing and the game clock for testers, drawn over the game.
void AddTesterPanel(Renderer& renderer) {
    renderer.AddDebugPanel([&renderer] {
        ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
        ImGui::Begin("Tester", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        ImGui::Text("frame %llu, %.1f ms", Time::FrameCount(), Time::UnscaledDeltaTime() * 1000.0f);
        ImGui::Text("game %.2f s, real %.2f s", Time::TimeSinceStart(), Time::RealTimeSinceStart());
        ImGui::Text("draw calls %d, objects %d", renderer.LastDrawCalls(), renderer.LastRenderedObjects());
        float scale = Time::TimeScale();
        if (ImGui::SliderFloat("time scale", &scale, 0.0f, 2.0f)) {
            Time::SetTimeScale(scale);
            Time::SetPhysicsStep(0.02f * scale);
        }
        ImGui::End();
    });
}

}  // namespace

int RunApp(AppOptions o) {
    // A replay file is checked whole before anything runs: a half-played script proves nothing.
    std::optional<PointerReplay> replay;
    if (!o.replayInputPath.empty()) {
        auto text = Files::ReadText(o.replayInputPath);
        if (!text) {
            std::fprintf(stderr, "--replay-input: cannot read '%s'\n", o.replayInputPath.c_str());
            return 2;
        }
        std::string error;
        auto events = ParsePointerScript(*text, &error);
        if (!events) {
            std::fprintf(stderr, "--replay-input '%s' refused: %s\n", o.replayInputPath.c_str(), error.c_str());
            return 2;
        }
        replay.emplace(std::move(*events));
    }

    if (!SetUpDataFolder(o)) return 1;

    unsigned seed = o.seed ? *o.seed : ClockSeed();
    Random::Seed(seed);
    Log::Info("Backswing " + Device::AppVersion() + " starting, seed " + std::to_string(seed) +
              (o.headless ? ", headless" : ""));
    Log::Info("Content folder " + Paths::ContentFolder().string());

    if (!o.date.empty()) {
        auto date = Device::ParseDate(o.date);
        if (!date || !Device::SetDateOverride(date->year, date->month, date->day)) {
            std::fprintf(stderr, "--date wants a real day as YYYY-MM-DD, got '%s'\n", o.date.c_str());
            return 2;
        }
    }

    std::unique_ptr<Window> window;
    if (!o.headless) {
        WindowOptions wo;
        wo.width = o.width;
        wo.height = o.height;
        std::string error;
        window = Window::Open(wo, error);
        if (!window) {
            Log::Warning("No window could be opened (" + error + "): running headless instead");
            o.headless = true;
        }
    }
    // Testing and QA only: the whole run plays as this cohort (the name was checked with the flags).
    GameData::SetCohortOverride(o.cohort);
    if (!o.cohort.empty()) Log::Info("Playing as cohort " + o.cohort + " (--cohort)");
    // Testers only: every game scene shows the debug console's open control.
    DebugConsole::SetMenuSwitch(o.debugConsole);
    if (o.debugConsole) Log::Info("Debug console enabled (--debug-console)");

    int frame = 0;
    PointerRecorder recorder;
    if (!o.recordInputPath.empty()) {
        std::string error;
        if (!recorder.Start(o.recordInputPath, [&frame] { return static_cast<long long>(frame); }, &error)) {
            std::fprintf(stderr, "--record-input: %s\n", error.c_str());
            return 2;
        }
        Log::Info("Recording pointer events to " + o.recordInputPath);
    }

    if (o.headless && !o.screenshotPath.empty())
        Log::Warning("--screenshot needs a window; run without --headless (SDL_VIDEODRIVER=offscreen works too)");

    EngineOptions eo;
    eo.headless = o.headless;
    Engine engine(eo);
    Device::SetClock([] { return Time::RealTimeSinceStart(); });

    // Systems run in this order within each pass: the interface takes the pointer before the
    // renderer draws its list.
    AudioSystemOptions audioOptions;
    audioOptions.openDevice = !o.headless;
    engine.AddSystem<AudioSystem>(audioOptions);
    engine.AddSystem<HapticsSystem>();
    if (!o.headless) Haptics::SetBackend(std::make_unique<RumbleHaptics>());
    engine.AddSystem<PhysicsWorld>();
    UiSystem& ui = engine.AddSystem<UiSystem>();
    Renderer* renderer = nullptr;
    if (window) {
        renderer = &engine.AddSystem<Renderer>(*window);
        if (!renderer->Ready()) Log::Error("Renderer set-up failed: " + renderer->Error());
        renderer->SetUiDrawListSource([&ui] { return &ui.DrawList(); });
        if (o.tester) AddTesterPanel(*renderer);
        // The console's panel, drawn while it is open (it draws nothing while closed).
        renderer->AddDebugPanel([] { DebugConsole::DrawActivePanel(); });
        renderer->SetCaptureDebugPanels(o.screenshotPanels);
    } else {
        InputControl::SetScreenSize(Vector2(static_cast<float>(o.width), static_cast<float>(o.height)));
    }

    if (o.scene == "demo") {
        RegisterDemoScene(engine, 0);
        engine.Scenes().Load(0);
    } else if (o.scene == "gallery") {
        RegisterGalleryScene(engine, 0);
        engine.Scenes().Load(0);
    } else {
        GameBoot::RegisterScenes(engine);
        // The desktop's ad SDK: a window lets the player watch or close each ad; a headless run
        // watches every ad to its end unless --ads says otherwise; so does a fixed-step window, which
        // plays the headless run frame for frame.
        DesktopAdSdk::Mode adMode = UsesFixedStep(o) ? DesktopAdSdk::Mode::Watch : DesktopAdSdk::Mode::Player;
        if (!o.ads.empty()) DesktopAdSdk::ParseMode(o.ads, adMode);
        QuilloKitSpace::QuilloKitAds::SetSdk(std::make_shared<DesktopAdSdk>(DesktopAdSdk::ForMode(adMode)));
        std::string error;
        if (!GameBoot::Start(engine, &error)) {
            // Our own shipped content is broken: stop with the file and field named.
            Log::Error("Start-up failed: " + error);
            std::fprintf(stderr, "backswing: start-up failed: %s\n", error.c_str());
            return 1;
        }
    }

    // The autoplay bot feeds the pointer like a script does, after the frame's own events.
    std::unique_ptr<Bot> bot;
    if (o.bot) {
        BotShopPolicy::Set(o.botShop == "buy" ? BotShopPolicy::Buy : BotShopPolicy::Leave);
        bot = std::make_unique<Bot>(engine, o.attempts);
        bot->onAttempt = [](const BotAttempt& attempt) {
            std::printf("%s\n", BotReport::SummaryLine(attempt).c_str());
            std::fflush(stdout);
        };
        Log::Info(o.attempts > 0 ? "The autoplay bot plays " + std::to_string(o.attempts) + " attempts"
                                 : std::string("The autoplay bot plays"));
    }
    bool botStuck = false;
    bool reportFailed = false;

    const int refreshRate = window ? window->RefreshRate() : 0;
    if (window) Log::Info("Windowed frames are paced to " + std::to_string(Window::PacedFrameRate(-1, refreshRate)) +
                          " per second until the game asks for its own rate");
    // A window aimed at a frame number advances as a headless run does (AppOptions.h, UsesFixedStep).
    const bool fixedStep = UsesFixedStep(o);
    if (window && fixedStep) Log::Info("Windowed frames advance by the fixed frame time of headless runs");
    auto last = std::chrono::steady_clock::now();
    while (o.frames < 0 || frame < o.frames) {
        if (o.headless) {
            InputControl::BeginFrame();
            if (replay) replay->Feed(frame);
            if (bot) bot->BeforeFrame();
            engine.Frame(eo.fixedFrameTime);
        } else {
            auto start = std::chrono::steady_clock::now();
            if (!window->PollEvents()) break;
            if (replay) replay->Feed(frame);
            if (bot) bot->BeforeFrame();
            float dt = std::chrono::duration<float>(start - last).count();
            last = start;
            engine.Frame(frame == 0 || fixedStep ? eo.fixedFrameTime : dt);
            if (!renderer->Ready()) window->SwapBuffers();
            Pace(start, refreshRate);
        }
        ++frame;
        if (engine.QuitRequested()) break;
        if (bot && bot->Done()) break;
        if (bot && bot->SecondsWithoutProgress() > kBotStuckSeconds) {
            botStuck = true;
            break;
        }
        // An hour of frames at most; the bot's attempts end it instead, and its own watchdog.
        if (o.headless && o.frames < 0 && !(bot && o.attempts > 0) && frame >= 60 * 60 * 60) break;
    }
    if (!o.screenshotPath.empty() && renderer) {
        std::string error;
        if (renderer->SaveScreenshot(o.screenshotPath, &error)) {
            Log::Info("Screenshot written to " + o.screenshotPath);
        } else {
            Log::Error("Screenshot failed: " + error);
        }
    }
    if (!o.uiDumpPath.empty()) {
        std::string error;
        if (!Files::WriteTextAtomic(o.uiDumpPath, ui.DumpJson(), &error)) Log::Error("Interface dump failed: " + error);
    }
    if (!o.worldDumpPath.empty()) {
        std::string error;
        if (!Files::WriteTextAtomic(o.worldDumpPath, WorldDumpJson(engine.ActiveScene()), &error))
            Log::Error("World dump failed: " + error);
    }
    if (bot && !o.reportPath.empty()) {
        const LocalDateTime today = Device::LocalNow();
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year, today.month, today.day);
        std::string error;
        if (!Files::WriteTextAtomic(o.reportPath, bot->Report().ToJson(seed, date), &error)) {
            // The report was what the run was for: a run without it does not end as a success.
            Log::Error("Bot report failed: " + error);
            std::fprintf(stderr, "--report: %s\n", error.c_str());
            reportFailed = true;
        }
    }
    if (botStuck) {
        const std::string why = "the autoplay bot made no progress for " + std::to_string(int(kBotStuckSeconds)) +
                                " s after " + std::to_string(bot->Report().Attempts().size()) + " attempts";
        Log::Error("Stopped: " + why + " (" + bot->Describe() + ")");
        std::fprintf(stderr, "backswing: stopped: %s\n", why.c_str());
    }
    if (replay) Log::Info("Replayed " + std::to_string(replay->FedCount()) + " pointer events");
    recorder.Stop();
    if (!o.recordInputPath.empty()) Log::Info("Recorded " + std::to_string(recorder.RecordedCount()) + " pointer events");
    Log::Info("Backswing stopped after " + std::to_string(frame) + " frames");
    Log::CloseFile();
    if (botStuck) return 3;
    return reportFailed ? 1 : 0;
}
