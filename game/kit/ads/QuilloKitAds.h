#pragma once
// The rewarded-ad wrapper: starts the ad mediation SDK, keeps one rewarded ad loaded with a
// growing retry delay, says whether an ad can be shown for a placement, shows it, hands the
// outcome back to the caller as one bool (exactly once per show), and reports every step as an
// analytics event with the ad's network, revenue and waterfall. Each paid ad's revenue goes to the
// attribution service and, when enabled, to the analytics-and-crash reporter.
//
// The state is static (one wrapper per process); its routines run on a component of the
// persistent object "[Ads]". The SDK is plugged in with SetSdk before the kit starts; without one
// no ad is ever available.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/kit/ads/QuilloKitAdsSdk.h"

namespace QuilloKitSpace {

class QuilloKitAds : public engine::Component {
public:
    // --- the game's side (through QuilloKit) ---
    // Creates "[Ads]" and starts the set-up routine (the kit's start-up calls it once).
    static void Init();
    // True when an ad can be shown for the placement now.
    static bool RewardedAvailable(const std::string& placement);
    // Shows an ad, or calls back false at once when none can be shown. The callback gets true
    // when the reward was earned; it is called exactly once.
    static void ShowRewarded(const std::string& placement, std::function<void(bool)> onRewardedCallback);
    // One load attempt (does nothing while an ad is loaded, loading or showing, or without an ad unit).
    static void FetchRewarded();

    // --- the SDK ---
    // The mediation SDK the wrapper drives (set before Init; a later call replaces it for the
    // next launch only).
    static void SetSdk(std::shared_ptr<QuilloKitAdsSdk> adsSdk);
    static QuilloKitAdsSdk* Sdk() { return sdk.get(); }
    // Back to a fresh process (tests); the SDK stays plugged in.
    static void ResetForTests();

    // --- context texts (also what the tests compare letter for letter) ---
    static std::string LoadedText(const QuilloKitAdInfo& info);
    static std::string FailureText(const QuilloKitAdsError& error);
    static std::string AdText(const std::string& kitPlacement, const QuilloKitAdInfo& info);
    static std::string WaterfallText(const QuilloKitAdsWaterfall& waterfall);
    static std::string NetworksText(const std::vector<QuilloKitMediatedNetwork>& networks);
    // revenue x 100 x 1000 in the shortest decimal form that reads back to the same number.
    static std::string RevenueCpmText(double revenue);

    // The attribution service's source name for revenue of this mediation.
    static constexpr const char* kAttributionSource = "ad_mediation";
    // Crash-report key set once the SDK has started.
    static constexpr const char* kSdkStartedKey = "ads_sdk_init";
    static constexpr const char* kObjectName = "[Ads]";
    static constexpr const char* kTestAdUnit = "testId";

    // --- state ---
    static inline QuilloKitAds* adsInstance = nullptr;
    static inline bool adsSdkInitialized = false;
    static inline std::string _rewardedVideoAdUnits;
    static inline bool rewardedFetching = false;
    static inline bool rewardedFetched = false;
    static inline bool rewardedShowing = false;
    static inline bool rewarded = false;
    static inline std::string rewarded_placement;
    static inline std::function<void(bool)> ShowRewardedCallback;
    static inline float rewardedFetchCount = 0.0f;
    static inline float fetchRewardDelay = 0.0f;   // seconds of real time
    static inline float timeBetweenFetch = 35.0f;  // seconds: ceiling of the growing wait

protected:
    void OnDestroy() override;

private:
    engine::Routine SetupRoutine();
    engine::Routine LoadRoutine();
    static void SetupRewarded();
    // Starts the load routine, stopping a running one (one load routine at a time).
    static void StartLoadRoutine();
    static bool IsPlacementBlocked(const std::string& placement);
    static void SendAdEventWithInfo(const std::string& eventName, const std::string& placement,
                                    const QuilloKitAdInfo& info, const std::string& context);

    // The notifications.
    static void OnRewardedAdLoaded(const std::string& adUnit, const QuilloKitAdInfo& info);
    static void OnRewardedAdLoadFailed(const std::string& adUnit, const QuilloKitAdsError& error);
    static void OnRewardedAdDisplayFailed(const std::string& adUnit, const QuilloKitAdsError& error,
                                          const QuilloKitAdInfo& info);
    static void OnRewardedAdReceivedReward(const std::string& adUnit, const QuilloKitAdInfo& info);
    static void OnRewardedAdHidden(const std::string& adUnit, const QuilloKitAdInfo& info);
    static void OnRewardedAdRevenuePaid(const std::string& adUnit, const QuilloKitAdInfo& info);
    static void OnRewardedAdClicked(const std::string& adUnit, const QuilloKitAdInfo& info);

    static inline std::shared_ptr<QuilloKitAdsSdk> sdk;
    static inline bool revenueToCrashReporter = false;
    static inline bool noAdUnitLogged = false;
    engine::RoutineHandle loadRoutine_;
};

}  // namespace QuilloKitSpace
