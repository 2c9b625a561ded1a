#include "game/flow/LoadCore.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/FlowKit.h"

std::string LoadCore::CaptionFor(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    switch (language) {
        case L::Chinese:
        case L::ChineseSimplified:
        case L::ChineseTraditional: return "載入中";
        case L::Danish: return "INDLÆSER";
        case L::French: return "CHARGEMENT";
        case L::German: return "LÄDT";
        case L::Italian: return "CARICAMENTO";
        case L::Japanese: return "ロード中";
        case L::Korean: return "불러오는 중";
        case L::Norwegian: return "LADEN";
        case L::Polish: return "ŁADOWANIE";
        case L::Portuguese: return "CARREGANDO";
        case L::Russian: return "ЗАГРУЗКА";
        case L::Spanish: return "CARGANDO";
        case L::Swedish: return "LADDAR";
        case L::Turkish: return "YÜKLENİYOR";
        default: return "LOADING";
    }
}

void LoadCore::OnEnable() {
    if (firstEnableDone_) return;
    firstEnableDone_ = true;
    if (engine::Text* caption = loadingText.Get()) caption->text = CaptionFor(engine::Device::GetSystemLanguage());
    ShowFill();
    loadRoutine_ = StartRoutine(LoadRoutine());
}

engine::Routine LoadCore::LoadRoutine() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) co_return;
    engine->Scenes().SetBackgroundLoadingPriority(engine::LoadPriority::High);
    co_await engine::WaitGameTime{0.1f};
    load_ = engine->Scenes().LoadAsync(sceneIndex);
    load_->allowSceneActivation = false;
    float maxProgress = 0.0f;
    bool kitAsked = false;
    bool shownFull = false;
    while (load_->Progress() < 1.0f) {
        co_await engine::EndOfFrame{};
        const float value = std::max(maxProgress, load_->Progress() / 0.9f);
        maxProgress = value;
        float& fill = fill_;
        if (value > fill || fill < 0.89f) fill = std::max(0.0f, std::min(value, fill + smoothLoadingBarModifier));
        if (fill >= 0.89f && !load_->allowSceneActivation) {
            fill += smoothLoadingBarModifierAfter90Percent;
            ShowFill();
            if (!kitAsked) {
                kitAsked = true;
                co_await WaitForKit();
            }
            // The engine swaps a released scene in at the end of the same frame, so the scene is
            // released only after a frame has shown the bar full: the last fill steps are seen.
            if (shownFull) load_->allowSceneActivation = true;
        }
        ShowFill();
        shownFull = fill_ >= 1.0f;
    }
    fill_ = 1.0f;
    ShowFill();
}

double LoadCore::WallNow() const {
    if (wallClock) return wallClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

engine::Routine LoadCore::WaitForKit() {
    // The kit gates the game; a kit that never reports ready must not hold the player on this
    // screen forever, so the wait has a generous limit on both clocks.
    std::function<bool()> ready = kitInitialized;
    if (!ready) ready = [] { return FlowKit::Initialized(); };
    engine::Engine* engine = engine::Engine::Current();
    const bool headless = engine != nullptr && engine->Options().headless;
    const double frameSeconds = engine != nullptr ? engine->Options().fixedFrameTime : 1.0 / 60.0;
    const double realStart = engine::Time::RealTimeSinceStart();
    const double wallStart = WallNow();
    double frameWallStart = wallStart;
    while (!ready()) {
        const bool realPassed = engine::Time::RealTimeSinceStart() - realStart >= kitWaitLimitSeconds;
        const bool wallPassed = WallNow() - wallStart >= kitWaitLimitSeconds;
        if (realPassed && wallPassed) {
            kitWaitTimedOut_ = true;
            engine::Log::Error("Service kit not initialized after " +
                               std::to_string(static_cast<int>(kitWaitLimitSeconds)) +
                               " s; starting the game without it");
            co_return;
        }
        if (headless) {
            // A kit that is ready in time costs no pause at all, so runs without a server keep
            // their frames and reproduce exactly.
            const double left = frameSeconds - (WallNow() - frameWallStart);
            if (left > 0.0) {
                if (pauseWallClock) {
                    pauseWallClock(left);
                } else {
                    std::this_thread::sleep_for(std::chrono::duration<double>(left));
                }
            }
            frameWallStart = WallNow();
        }
        co_await engine::NextFrame{};
    }
}

void LoadCore::ShowFill() {
    if (engine::Image* bar = loadBar.Get()) bar->fillAmount = std::clamp(fill_, 0.0f, 1.0f);
}
