#pragma once
// The static facade through which the game reaches the service kit. Every operation forwards to
// the kit manager; nothing here holds state of its own.
#include <functional>
#include <string>

#include "game/kit/RemoteGameConfig.h"

namespace QuilloKitSpace {

class QuilloKit {
public:
    // --- state ---
    // True once the kit's start-up has finished (stays true for the life of the process).
    static bool initialized();
    // The app version the kit reports (the configuration's version once one was fetched).
    static std::string appVersion();
    // The game part of the remote configuration.
    static const RemoteGameConfig& remoteConfig();
    // The remote configuration's debug switch.
    static bool debug();

    // --- start-up ---
    // Starts the kit (once; later calls return at once).
    static void Init();

    // --- analytics events ---
    // An event carrying the saved level and stage.
    static void SendEvent(const std::string& eventName, const std::string& context);
    // An event carrying the given level and stage.
    static void SendEvent(const std::string& eventName, int level, int stage,
                          const std::string& context);
    // Promotion events: the promoted app's name and the placement it was shown in.
    static void SendEventPromoShow(const std::string& promoTargetAppName, const std::string& placement);
    static void SendEventPromoClick(const std::string& promoTargetAppName, const std::string& placement);
    // Level events (stage 0). LevelStart also makes level the saved level of later events.
    static void LevelStart(int level, const std::string& context);
    static void LevelComplete(int level, const std::string& context);
    static void LevelFail(int level, const std::string& context);
    // Stage events. StageStart also makes stage the saved stage of later events.
    static void StageStart(int level, int stage, const std::string& context);
    static void StageComplete(int level, int stage, const std::string& context);
    static void StageFail(int level, int stage, const std::string& context);
    // Currency events: the amount moved, the total afterwards and where it happened.
    static void SoftIncome(int amount, int total, const std::string& place);
    static void SoftOutcome(int amount, int total, const std::string& place);
    static void HardIncome(int amount, int total, const std::string& place);
    static void HardOutcome(int amount, int total, const std::string& place);
    // Sends "game_start" with the load time, once per process.
    static void LogGameLoadTime();

    // --- rewarded advertisements ---
    // True when a rewarded ad can be shown for the placement now.
    static bool RewardedAvailable(const std::string& placement);
    // Reports whether a rewarded ad is ready for a button that offers one ("rew_pre"/"rew_nofill").
    static void RewardedButtonActive(const std::string& placement);
    // Shows a rewarded ad; onRewarded gets true when the player earned the reward, false when the
    // ad could not be shown or was closed early. Called exactly once.
    static void ShowRewarded(const std::string& placement, std::function<void(bool)> onRewarded);

    // --- other services ---
    // Asks the maker's server clock (up to 3 s). onServerTime gets Unix seconds, or -1 when the
    // server cannot be asked or gives no usable answer; it runs on the main thread on a later frame
    // (at once when no server address is set), and play goes on meanwhile.
    static void GetServerTime(std::function<void(int)> onServerTime);
    // Asks the platform to show the store-rating prompt.
    static void ShowRatePopup();
    // Opens the consent dialog over the current scene.
    static void ShowGDPRPopup();
    // Sets a custom key of the crash reporter.
    static void CrashReportCustomKey(const std::string& key, const std::string& value);
};

}  // namespace QuilloKitSpace
