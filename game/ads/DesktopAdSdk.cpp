/*
 * Plays the part of an ad network in a cycle of load, show and close, raising the SDK callbacks
 * along the way. LoadRewardedAd starts a timer that Tick runs down; a filled load sets ready_, and
 * ShowRewardedAd uses it up and opens an overlay, which reports back through the Overlay methods.
 * One ad unit, one loaded ad and one overlay are tracked at a time, so each show needs a fresh
 * load. The instance must be owned by a shared_ptr, because the runner and the overlay receive
 * weak pointers to it.
 */
#include "game/ads/DesktopAdSdk.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/ads/DesktopAdOverlay.h"
#include "game/ads/DesktopAdSdkRunner.h"

DesktopAdSdk::DesktopAdSdk() : settings(ForMode(Mode::Player)) {}

DesktopAdSdk::Settings DesktopAdSdk::ForMode(Mode mode) {
    Settings s;
    s.mode = mode;
    // Only NoFill and Fail change these two flags. Watch and Skip differ from Player in the mode
    // alone, which ShowRewardedAd turns into an ending.
    s.fill = mode != Mode::NoFill;
    s.displayFails = mode == Mode::Fail;
    return s;
}

// On an unknown name mode is left untouched, so a caller can preset a default.
bool DesktopAdSdk::ParseMode(const std::string& name, Mode& mode) {
    if (name == "watch") mode = Mode::Watch;
    else if (name == "skip") mode = Mode::Skip;
    else if (name == "nofill") mode = Mode::NoFill;
    else if (name == "fail") mode = Mode::Fail;
    else return false;
    return true;
}

const char* DesktopAdSdk::ModeName(Mode mode) {
    switch (mode) {
        case Mode::Watch: return "watch";
        case Mode::Skip: return "skip";
        case Mode::NoFill: return "nofill";
        case Mode::Fail: return "fail";
        default: return "player";
    }
}

void DesktopAdSdk::InitializeSdk() {
    // The runner object needs an engine. Without one nothing changes and no initialized event is
    // raised.
    if (engine::Engine::Current() == nullptr) {
        engine::Log::Error("The desktop ad SDK cannot start without a running engine");
        return;
    }
    // A new launch (tests run several in one process) starts from nothing.
    ready_ = loading_ = displayFailPending_ = false;
    overlay_.Reset();
    engine::Object& object = engine::CreateObject(DesktopAdSdkRunner::kObjectName);
    object.MakePersistent();
    DesktopAdSdkRunner& runner = object.AddComponent<DesktopAdSdkRunner>();
    // Weak, so the persistent runner does not keep the SDK alive.
    runner.sdk = weak_from_this();
    runner_ = &runner;
    // Set before the event, so a listener that checks IsInitialized already gets true.
    initialized_ = true;
    engine::Log::Info(std::string("Desktop ad SDK started (") + ModeName(settings.mode) + ")" +
                      (hasKey_ ? "" : ", without an SDK key"));
    RaiseSdkInitialized();
}

void DesktopAdSdk::LoadRewardedAd(const std::string& adUnit) {
    adUnit_ = adUnit;
    // A new request drops an ad that is already loaded and restarts any load still pending, which
    // then gets no answer of its own.
    ready_ = false;
    loading_ = true;
    loadLeft_ = settings.loadLatencySeconds;
    // With no latency the answer comes before this call returns.
    if (loadLeft_ <= 0.0f) Tick(0.0f);
}

void DesktopAdSdk::Tick(float realSeconds) {
    if (displayFailPending_) {
        // Cleared before the callback, so a show that fails inside it can queue its own failure. A
        // load requested there is already charged with this frame: 0.5 s of latency and a 0.1 s
        // frame leave 0.4 s.
        displayFailPending_ = false;
        QuilloKitSpace::QuilloKitAdsError error;
        error.text = "Display failed";
        error.waterfall.name = "Desktop";
        if (onRewardedAdDisplayFailed) onRewardedAdDisplayFailed(adUnit_, error, Info());
    }
    if (!loading_) return;
    loadLeft_ -= realSeconds;
    if (loadLeft_ > 0.0f) return;
    // Cleared before the callbacks, so a listener may request the next load at once without losing
    // it.
    loading_ = false;
    // The configured latency, not a measured one, rounded to whole milliseconds: 0.5 s gives
    // 500.5, cut to 500.
    const long long latency = static_cast<long long>(settings.loadLatencySeconds * 1000.0f + 0.5f);
    if (settings.fill) {
        ready_ = true;
        ++loadedCount_;
        QuilloKitSpace::QuilloKitAdInfo info = Info();
        info.waterfall.latencyMillis = latency;
        info.waterfall.networkResponses = {{settings.networkName, "AdLoaded", latency, false, "", ""}};
        Raise(onRewardedAdLoaded, adUnit_, info);
        return;
    }
    QuilloKitSpace::QuilloKitAdsError error;
    error.text = "No Fill";
    error.waterfall.name = "Desktop";
    error.waterfall.latencyMillis = latency;
    error.waterfall.networkResponses = {{settings.networkName, "FailedToLoad", latency, true, "NoFill", "No Fill"}};
    // ready_ has been false since the request, so shows keep failing until a later load succeeds.
    if (onRewardedAdLoadFailed) onRewardedAdLoadFailed(adUnit_, error);
}

QuilloKitSpace::QuilloKitAdInfo DesktopAdSdk::Info() const {
    QuilloKitSpace::QuilloKitAdInfo info;
    info.networkName = settings.networkName;
    info.networkPlacement = "desktop-rewarded";
    info.revenue = settings.revenue;
    info.adUnitIdentifier = adUnit_;
    // Numbered by successful loads: after the third, reports carry "desktop-3" until another load
    // succeeds. The placement below is that of the latest show request, so a load report can carry
    // the previous one.
    info.creativeIdentifier = "desktop-" + std::to_string(loadedCount_);
    info.placement = placement_;
    info.adFormat = "REWARDED";
    info.waterfall.name = "Desktop";
    return info;
}

void DesktopAdSdk::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    placement_ = placement;
    // Any of these refuses the show and also discards the loaded ad, even when only the ad unit
    // differs.
    if (!ready_ || adUnit != adUnit_ || settings.displayFails || Overlay() != nullptr) {
        ready_ = false;
        // Answered on the next frame, as a device's SDK answers after the call returned.
        displayFailPending_ = true;
        return;
    }
    ready_ = false;
    ++shownCount;
    DesktopAdOverlay::Ending ending = DesktopAdOverlay::Ending::Player;
    if (settings.mode == Mode::Watch) ending = DesktopAdOverlay::Ending::AtEnd;
    if (settings.mode == Mode::Skip) ending = DesktopAdOverlay::Ending::AtOnce;
    overlay_ = &DesktopAdOverlay::Open(*this, settings.countdownSeconds, ending, placement);
    // Raised once the overlay is open and stored, so a listener finds it through Overlay().
    Raise(onRewardedAdRevenuePaid, adUnit_, Info());
}

DesktopAdOverlay* DesktopAdSdk::Overlay() const { return overlay_.Get(); }

void DesktopAdSdk::OverlayClicked() { Raise(onRewardedAdClicked, adUnit_, Info()); }

// Comes before the hidden event of the same ad; a hidden event without it means no reward was
// earned.
void DesktopAdSdk::OverlayRewardEarned() { Raise(onRewardedAdReceivedReward, adUnit_, Info()); }

void DesktopAdSdk::OverlayClosed() {
    // Cleared before the event, so a listener that shows the next ad is not refused for an open
    // overlay, and the new one is not wiped afterwards.
    overlay_.Reset();
    Raise(onRewardedAdHidden, adUnit_, Info());
}

void DesktopAdSdk::ShowMediationDebugger() { engine::Log::Info("Desktop ad SDK: the mediation debugger has no view here"); }

std::vector<QuilloKitSpace::QuilloKitMediatedNetwork> DesktopAdSdk::GetAvailableMediatedNetworks() const {
    return {{settings.networkName, "1.0.0", "1.0.0"}};
}
