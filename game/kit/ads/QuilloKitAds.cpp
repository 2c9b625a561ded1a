/*
 * Runs rewarded ads on top of a plugged-in mediation SDK, with static state shared by the SDK
 * handlers and two routines. Init creates one engine object whose SetupRoutine waits for the
 * remote configuration, the SDK and the manager in turn, then hooks the handlers and starts
 * LoadRoutine. That routine requests an ad until one is loaded and ends; ShowRewarded uses the ad
 * up, and the hidden or display-failed handler answers the caller and starts loading again. The
 * flags rewardedFetching, rewardedFetched and rewardedShowing keep requests from overlapping.
 * SetSdk has to come before set-up reaches its SDK check, because set-up ends there without one.
 */
#include "game/kit/ads/QuilloKitAds.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/attribution/QuilloKitAttributionSdk.h"
#include "game/kit/platform/QuilloKitCrashReporter.h"
#include "game/kit/remote_config/QuilloKitRemoteConfig.h"

namespace QuilloKitSpace {

namespace {

std::string Millis(long long ms) { return std::to_string(ms); }

// The shortest decimal text that reads back to the same double (what the platform prints).
std::string NumberText(double value) {
    char buffer[64];
    // Without a format argument std::to_chars picks the shorter of plain and scientific notation.
    // As RevenueCpmText multiplies by 100000, a revenue of 0.01 gives "1000" while 1.0 gives
    // "1e+05". No terminating zero is written, so the string is built up to result.ptr; 64 bytes
    // are more than any double needs in this form.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// --- texts ---

std::string QuilloKitAds::RevenueCpmText(double revenue) { return NumberText(revenue * 100.0 * 1000.0); }

std::string QuilloKitAds::LoadedText(const QuilloKitAdInfo& info) {
    return "{\"waterfall_info_name\": \" " + info.waterfall.name + "\", \"waterfall_info_latency\": \"" +
           Millis(info.waterfall.latencyMillis) + "\", \"network\": \"" + info.networkName +
           "\", \"ad_unit_identifier\": \" " + info.adUnitIdentifier + "\" , \"network_placement\":\"" +
           info.networkPlacement + "\", \"creative_identifier\":\"" + info.creativeIdentifier +
           "\", \"placement\": \"" + info.placement + "\", \"revenue_cpm\": \"" + RevenueCpmText(info.revenue) +
           "\"}";
}

// Goes out as the context of "rew_not_loaded"; the responses of the single networks follow in a
// separate event built by WaterfallText.
std::string QuilloKitAds::FailureText(const QuilloKitAdsError& error) {
    return "{\"error_info\": \"" + error.text + "\", \"waterfall_info_name\": \" " + error.waterfall.name +
           "\", \"waterfall_info_latency\": \"" + Millis(error.waterfall.latencyMillis) + "\" }";
}

std::string QuilloKitAds::AdText(const std::string& kitPlacement, const QuilloKitAdInfo& info) {
    return "{\"placement\": \" " + kitPlacement + "\", \"network\": \"" + info.networkName +
           "\", \"ad_unit_identifier\": \" " + info.adUnitIdentifier + "\" , \"network_placement\":\"" +
           info.networkPlacement + "\", \"creative_identifier\":\"" + info.creativeIdentifier +
           "\", \"placement\": \"" + info.placement + "\", \"revenue_cpm\": \"" + RevenueCpmText(info.revenue) +
           "\"}";
}

std::string QuilloKitAds::WaterfallText(const QuilloKitAdsWaterfall& waterfall) {
    std::string text = "[";
    for (std::size_t i = 0; i < waterfall.networkResponses.size(); ++i) {
        // One object per network response. The error keys are present for every network but stay
        // empty unless it failed, so each entry has the same shape; without responses the text is
        // "[]".
        const QuilloKitAdsNetworkResponse& n = waterfall.networkResponses[i];
        if (i > 0) text += ",";
        text += "{\"network_name\":\"" + n.name + "\",\"ad_load_state\":\"" + n.loadState + "\", \"latency\":\"" +
                Millis(n.latencyMillis) + "\", \"error_code\":\"" + (n.failed ? n.errorCode : std::string()) +
                "\", \"error_message\":\"" + (n.failed ? n.errorMessage : std::string()) + "\"}";
    }
    return text + "]";
}

std::string QuilloKitAds::NetworksText(const std::vector<QuilloKitMediatedNetwork>& networks) {
    std::string text = "[";
    for (std::size_t i = 0; i < networks.size(); ++i) {
        if (i > 0) text += ",";
        text += "{\"network\": \"" + networks[i].name + "\", \"AdapterVersion\": \"" + networks[i].adapterVersion +
                "\", \"SdkVersion\": \"" + networks[i].sdkVersion + "\"}";
    }
    return text + "]";
}

// --- set-up ---

void QuilloKitAds::SetSdk(std::shared_ptr<QuilloKitAdsSdk> adsSdk) { sdk = std::move(adsSdk); }

void QuilloKitAds::Init() {
    // A second call changes nothing and does not restart set-up, even if the first set-up ended
    // early.
    if (adsInstance != nullptr) return;
    if (engine::Engine::Current() == nullptr) {
        engine::Log::Error("The ad wrapper cannot start without a running engine");
        return;
    }
    engine::Object& object = engine::CreateObject(kObjectName);
    object.MakePersistent();
    // The pointer is set before the routine starts, because StartLoadRoutine does nothing while it
    // is null.
    adsInstance = &object.AddComponent<QuilloKitAds>();
    adsInstance->StartRoutine(adsInstance->SetupRoutine());
}

void QuilloKitAds::OnDestroy() {
    // Only the registered instance clears the pointer. After that StartLoadRoutine has no effect
    // until Init creates a new object.
    if (adsInstance == this) adsInstance = nullptr;
}

engine::Routine QuilloKitAds::SetupRoutine() {
    while (!QuilloKitRemoteConfig::initialized) co_await engine::NextFrame{};
    // The ad unit is chosen once, after the remote configuration is ready; every later load and
    // show uses this stored text.
    _rewardedVideoAdUnits = QuilloKitRemoteConfig::adsConfig.test_ads
                                ? std::string(kTestAdUnit)
                                : QuilloKitRemoteConfig::adsInternalSettings.rewarded_id;
    if (!sdk) {
        engine::Log::Warning("No ad mediation SDK is plugged in: rewarded ads are unavailable");
        co_return;
    }
    // Hooked up before InitializeSdk, so a notification that arrives during that call is not
    // missed. The wait below needs both this flag and the SDK's own answer.
    sdk->onSdkInitialized = [] { adsSdkInitialized = true; };
    sdk->SetSdkKey(QuilloKitManager::adSdkKey);
    sdk->InitializeSdk();
    while (!(adsSdkInitialized && sdk->IsInitialized())) co_await engine::NextFrame{};
    QuilloKitManager::CrashReportCustomKey(kSdkStartedKey, "");
    while (!QuilloKitManager::initialized) co_await engine::NextFrame{};
    if (QuilloKitRemoteConfig::mediation_debugger) sdk->ShowMediationDebugger();
    // Comes after the wait for the manager, since QuilloKitPlatformManager::SendEvent drops what
    // arrives before the kit is initialized.
    QuilloKitManager::SendEvent("networks_info", NetworksText(sdk->GetAvailableMediatedNetworks()));
    // When rewarded ads are switched off, neither the handlers nor the load routine are set up, so
    // this class never requests an ad.
    if (QuilloKitRemoteConfig::gameInternalSettings.rewarded_enabled) SetupRewarded();
    revenueToCrashReporter = QuilloKitRemoteConfig::gameInternalSettings.firebase_ads_events_enabled;
}

void QuilloKitAds::SetupRewarded() {
    // All handlers are in place before the first request goes out; without the loaded and
    // load-failed ones, rewardedFetching would stay true and block every later request.
    sdk->onRewardedAdLoaded = OnRewardedAdLoaded;
    sdk->onRewardedAdLoadFailed = OnRewardedAdLoadFailed;
    sdk->onRewardedAdDisplayFailed = OnRewardedAdDisplayFailed;
    sdk->onRewardedAdReceivedReward = OnRewardedAdReceivedReward;
    sdk->onRewardedAdHidden = OnRewardedAdHidden;
    sdk->onRewardedAdRevenuePaid = OnRewardedAdRevenuePaid;
    sdk->onRewardedAdClicked = OnRewardedAdClicked;
    StartLoadRoutine();
}

void QuilloKitAds::StartLoadRoutine() {
    if (adsInstance == nullptr) return;
    // The previous routine is stopped first, so that two loops never request ads side by side.
    adsInstance->StopRoutine(adsInstance->loadRoutine_);
    adsInstance->loadRoutine_ = adsInstance->StartRoutine(adsInstance->LoadRoutine());
}

engine::Routine QuilloKitAds::LoadRoutine() {
    for (;;) {
        if (rewardedFetched) co_return;
        if (_rewardedVideoAdUnits.empty()) {
            // Nothing can ever load: the routine would only spin.
            if (!noAdUnitLogged) engine::Log::Warning("No rewarded ad unit is configured: no ad will load");
            noAdUnitLogged = true;
            co_return;
        }
        // The wait grows by 5 seconds with each request made since the last loaded ad: none before
        // the first request, 5 before the second, 10 before the third. With timeBetweenFetch at 35
        // it grows no further than 35.
        if (fetchRewardDelay < timeBetweenFetch) fetchRewardDelay = rewardedFetchCount * 5.0f;
        // The first request of a routine goes out at once; a wait always lasts a frame at least.
        if (fetchRewardDelay > 0.0f) co_await engine::WaitRealTime{fetchRewardDelay};
        const float requestsBefore = rewardedFetchCount;
        FetchRewarded();
        // An unchanged count usually means FetchRewarded refused, for example while an ad is
        // showing. With a delay of 0 the loop would then never yield and the game would hang, so
        // it waits a frame.
        if (rewardedFetchCount == requestsBefore) co_await engine::NextFrame{};
    }
}

void QuilloKitAds::FetchRewarded() {
    // One request at a time, and none while an ad is loaded or on screen. LoadRoutine recognizes a
    // refusal by the unchanged rewardedFetchCount.
    if (!sdk || _rewardedVideoAdUnits.empty() || rewardedFetched || rewardedFetching || rewardedShowing) return;
    QuilloKitManager::SendAdEvent("rew_fetch", "", "", true);
    rewardedFetchCount += 1.0f;
    // The flags are set before the SDK call, so a handler that runs inside LoadRewardedAd has the
    // last word on them.
    rewardedFetching = true;
    rewardedFetched = false;
    sdk->LoadRewardedAd(_rewardedVideoAdUnits);
}

// --- showing ---

bool QuilloKitAds::IsPlacementBlocked(const std::string& placement) {
    const auto& list = QuilloKitRemoteConfig::adsPlacmentSettings;
    if (!list) return false;
    // A placement that is not listed is open. Only the exact text "on" keeps a listed one open,
    // and if it is listed twice, a single entry with another status blocks it.
    for (const QuilloKitAdsPlacments& entry : *list)
        if (entry.placement == placement && entry.status != "on") return true;
    return false;
}

bool QuilloKitAds::RewardedAvailable(const std::string& placement) {
    if (!sdk || !adsSdkInitialized || !sdk->IsInitialized()) return false;
    if (rewardedFetching || IsPlacementBlocked(placement) || _rewardedVideoAdUnits.empty()) return false;
    return sdk->IsRewardedAdReady(_rewardedVideoAdUnits);
}

void QuilloKitAds::ShowRewarded(const std::string& placement, std::function<void(bool)> onRewardedCallback) {
    if (sdk && adsSdkInitialized && sdk->IsInitialized() && RewardedAvailable(placement)) {
        // Everything the handlers read is set before ShowRewardedAd, which may report back during
        // the call. rewardedShowing holds off new requests, and clearing rewarded keeps the reward
        // of an earlier ad from counting for this one.
        rewardedShowing = true;
        rewarded_placement = placement;
        QuilloKitManager::SendAdEvent("rew_start", placement, placement, false);
        rewarded = false;
        rewardedFetched = false;
        ShowRewardedCallback = std::move(onRewardedCallback);
        sdk->ShowRewardedAd(_rewardedVideoAdUnits, placement);
        return;
    }
    // A refused show answers at once, inside this call, and leaves the state of any ad in progress
    // untouched.
    if (onRewardedCallback) onRewardedCallback(false);
}

// --- notifications ---

void QuilloKitAds::SendAdEventWithInfo(const std::string& eventName, const std::string& placement,
                                       const QuilloKitAdInfo& info, const std::string& context) {
    QuilloKitManager::SendAdEvent(eventName, placement, info.networkName, info.networkPlacement, info.revenue,
                                  context, false);
}

// Ends the search for an ad: rewardedFetched makes LoadRoutine return on its next pass, and the
// request count starts again from zero.
void QuilloKitAds::OnRewardedAdLoaded(const std::string& /*adUnit*/, const QuilloKitAdInfo& info) {
    rewardedFetching = false;
    rewardedFetched = true;
    rewardedFetchCount = 0.0f;
    SendAdEventWithInfo("rew_loaded", "", info, LoadedText(info));
    QuilloKitManager::SendEvent("waterfall_info_rew_loaded", WaterfallText(info.waterfall));
}

void QuilloKitAds::OnRewardedAdLoadFailed(const std::string& /*adUnit*/, const QuilloKitAdsError& error) {
    // No new routine is started here. The running LoadRoutine still sees rewardedFetched as false
    // and makes the next request after its wait.
    rewardedFetching = false;
    rewardedFetched = false;
    QuilloKitManager::SendAdEvent("rew_not_loaded", "", FailureText(error), false);
    QuilloKitManager::SendEvent("waterfall_info_rew_not_loaded", WaterfallText(error.waterfall));
    rewarded_placement.clear();
}

void QuilloKitAds::OnRewardedAdDisplayFailed(const std::string& /*adUnit*/, const QuilloKitAdsError& /*error*/,
                                             const QuilloKitAdInfo& /*info*/) {
    // Taken out first, so a callback that shows the next ad keeps its own.
    std::function<void(bool)> callback = std::move(ShowRewardedCallback);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    ShowRewardedCallback = nullptr;
    rewardedFetched = false;
    rewardedShowing = false;
    if (callback) callback(false);
    // Runs after the callback. If that already started another ad, FetchRewarded refuses while it
    // is showing and the routine keeps waiting.
    StartLoadRoutine();
}

void QuilloKitAds::OnRewardedAdReceivedReward(const std::string& /*adUnit*/, const QuilloKitAdInfo& info) {
    // Only notes the reward; the caller hears of it when the ad is hidden.
    rewarded = true;
    SendAdEventWithInfo("rew_shown", rewarded_placement, info, rewarded_placement);
}

void QuilloKitAds::OnRewardedAdHidden(const std::string& /*adUnit*/, const QuilloKitAdInfo& info) {
    // Sent before the callback, which may call ShowRewarded and so overwrite rewarded_placement
    // with that of the next ad.
    SendAdEventWithInfo("rew_closed", "", info, AdText(rewarded_placement, info));
    std::function<void(bool)> callback = std::move(ShowRewardedCallback);
    ShowRewardedCallback = nullptr;
    // Taken before the callback for the same reason: showing another ad resets rewarded to false.
    const bool earned = rewarded;
    rewardedShowing = false;
    if (callback) callback(earned);
    StartLoadRoutine();
}

void QuilloKitAds::OnRewardedAdRevenuePaid(const std::string& /*adUnit*/, const QuilloKitAdInfo& info) {
    // Attribution gets the revenue unscaled and the placement the SDK reported, while the event
    // below is sent under the kit's own placement.
    QuilloKitAttributionSdk::TrackAdRevenue(kAttributionSource, info.revenue, "USD", info.networkName,
                                            info.placement);
    SendAdEventWithInfo("rew_paid", rewarded_placement, info, AdText(rewarded_placement, info));
    if (revenueToCrashReporter)
        QuilloKitCrashReporter::ReportAdRevenue(info.adFormat, info.revenue, info.networkName, info.adUnitIdentifier);
}

void QuilloKitAds::OnRewardedAdClicked(const std::string& /*adUnit*/, const QuilloKitAdInfo& info) {
    // The event's own placement stays empty; the kit's placement appears only inside the context
    // text.
    SendAdEventWithInfo("rew_clicked", "", info, AdText(rewarded_placement, info));
}

void QuilloKitAds::ResetForTests() {
    // The handlers go first, so a late SDK notification cannot change the values reset below. The
    // SDK itself stays plugged in.
    if (sdk) {
        sdk->onSdkInitialized = nullptr;
        sdk->onRewardedAdLoaded = nullptr;
        sdk->onRewardedAdLoadFailed = nullptr;
        sdk->onRewardedAdDisplayFailed = nullptr;
        sdk->onRewardedAdReceivedReward = nullptr;
        sdk->onRewardedAdHidden = nullptr;
        sdk->onRewardedAdRevenuePaid = nullptr;
        sdk->onRewardedAdClicked = nullptr;
    }
    // Only the pointer is dropped; the engine object is not destroyed here. Init can then create a
    // new one.
    adsInstance = nullptr;
    adsSdkInitialized = false;
    _rewardedVideoAdUnits.clear();
    rewardedFetching = false;
    rewardedFetched = false;
    rewardedShowing = false;
    rewarded = false;
    rewarded_placement.clear();
    ShowRewardedCallback = nullptr;
    rewardedFetchCount = 0.0f;
    fetchRewardDelay = 0.0f;
    timeBetweenFetch = 35.0f;
    revenueToCrashReporter = false;
    noAdUnitLogged = false;
}

}  // namespace QuilloKitSpace
