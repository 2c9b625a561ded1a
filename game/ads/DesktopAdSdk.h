#pragma once
// The desktop stand-in for the ad mediation SDK. Its "network" loads an ad after a short real-time
// latency (or fails to, when set to no fill) and shows it as a full-screen in-game overlay with a
// countdown and a close control (DesktopAdOverlay). While the overlay is up the game scene is
// held: its components and routines wait, the time scale stays as it is.
//
// How a shown ad ends is the mode: the player watches and closes it (windowed runs), it plays to
// its end and closes itself (watch), it closes itself at once (skip); nofill fails every load,
// fail fails every show. Headless runs count the countdown on the engine's fixed-frame clock, so
// a seed gives the same run.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/kit/ads/QuilloKitAdsSdk.h"

class DesktopAdOverlay;
class DesktopAdSdkRunner;

class DesktopAdSdk : public QuilloKitSpace::QuilloKitAdsSdk, public std::enable_shared_from_this<DesktopAdSdk> {
public:
    enum class Mode { Player, Watch, Skip, NoFill, Fail };

    struct Settings {
        Mode mode = Mode::Player;
        bool fill = true;                 // false: every load fails ("No Fill")
        bool displayFails = false;        // true: every show fails to display
        float loadLatencySeconds = 0.5f;  // real time from a load request to its answer
        float countdownSeconds = 5.0f;    // real time until the reward is earned
        double revenue = 0.0125;          // USD paid per shown ad
        std::string networkName = "Desktop";
    };

    // The settings a mode stands for.
    static Settings ForMode(Mode mode);
    // "watch", "skip", "nofill", "fail" -> the mode; false for any other name.
    static bool ParseMode(const std::string& name, Mode& mode);
    static const char* ModeName(Mode mode);

    DesktopAdSdk();
    explicit DesktopAdSdk(Settings s) : settings(std::move(s)) {}
    Settings settings;

    // --- the SDK's operations ---
    void SetSdkKey(const std::string& key) override { hasKey_ = !key.empty(); }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadRewardedAd(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) const override { return ready_ && adUnit == adUnit_; }
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement) override;
    void ShowMediationDebugger() override;
    std::vector<QuilloKitSpace::QuilloKitMediatedNetwork> GetAvailableMediatedNetworks() const override;

    // --- the overlay's reports ---
    void OverlayClicked();
    void OverlayRewardEarned();
    void OverlayClosed();

    // Advances the pending load and the pending display failure (the runner calls it each frame).
    void Tick(float realSeconds);
    // The overlay while an ad is up, else nullptr.
    DesktopAdOverlay* Overlay() const;
    // Ads shown so far (tests and logs).
    int shownCount = 0;

private:
    QuilloKitSpace::QuilloKitAdInfo Info() const;
    bool initialized_ = false;
    bool hasKey_ = false;
    bool ready_ = false;
    bool loading_ = false;
    float loadLeft_ = 0.0f;
    bool displayFailPending_ = false;
    std::string adUnit_;
    std::string placement_;
    int loadedCount_ = 0;
    engine::Ref<DesktopAdOverlay> overlay_;
    engine::Ref<DesktopAdSdkRunner> runner_;
};
