#pragma once
// The ad mediation SDK as the rewarded-ad wrapper sees it: the operations it calls and the
// notifications it listens to. The real SDK is a platform component outside the game; the desktop
// build plugs in an in-game stand-in (game/ads/DesktopAdSdk) and tests plug in a scripted one.
// Notifications are raised on the main thread.
#include <functional>
#include <string>
#include <vector>

namespace QuilloKitSpace {

// One mediated network's answer within a waterfall.
struct QuilloKitAdsNetworkResponse {
    std::string name;
    std::string loadState;       // the load state's name ("AdLoaded", "FailedToLoad", ...)
    long long latencyMillis = 0;
    bool failed = false;         // an error code and message come with a failed network
    std::string errorCode;       // the error code's name
    std::string errorMessage;
};

// The waterfall that served (or failed to serve) a load.
struct QuilloKitAdsWaterfall {
    std::string name;
    long long latencyMillis = 0;
    std::vector<QuilloKitAdsNetworkResponse> networkResponses;
};

// What the SDK tells about an ad.
struct QuilloKitAdInfo {
    std::string networkName;
    std::string networkPlacement;
    double revenue = 0.0;  // USD
    std::string adUnitIdentifier;
    std::string creativeIdentifier;
    std::string placement;
    std::string adFormat;
    QuilloKitAdsWaterfall waterfall;
};

// What the SDK tells about a failure.
struct QuilloKitAdsError {
    std::string text;  // the error's text form
    QuilloKitAdsWaterfall waterfall;
};

// A network the mediation serves, with its adapter's and SDK's versions.
struct QuilloKitMediatedNetwork {
    std::string name;
    std::string adapterVersion;
    std::string sdkVersion;
};

class QuilloKitAdsSdk {
public:
    using AdCallback = std::function<void(const std::string& adUnit, const QuilloKitAdInfo&)>;
    using ErrorCallback = std::function<void(const std::string& adUnit, const QuilloKitAdsError&)>;
    using DisplayFailedCallback =
        std::function<void(const std::string& adUnit, const QuilloKitAdsError&, const QuilloKitAdInfo&)>;

    virtual ~QuilloKitAdsSdk() = default;

    // --- operations ---
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    // Asks for one rewarded ad; answered later by a loaded or load-failed notification.
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    // Shows the loaded ad; answered by display failed, or by reward received / hidden.
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement) = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual std::vector<QuilloKitMediatedNetwork> GetAvailableMediatedNetworks() const = 0;

    // --- notifications (the wrapper subscribes by setting them; unset ones are not raised) ---
    std::function<void()> onSdkInitialized;
    AdCallback onRewardedAdLoaded;
    ErrorCallback onRewardedAdLoadFailed;
    DisplayFailedCallback onRewardedAdDisplayFailed;
    AdCallback onRewardedAdReceivedReward;
    AdCallback onRewardedAdHidden;
    AdCallback onRewardedAdRevenuePaid;
    AdCallback onRewardedAdClicked;

protected:
    // Raise a notification if someone listens.
    void RaiseSdkInitialized() {
        if (onSdkInitialized) onSdkInitialized();
    }
    static void Raise(const AdCallback& callback, const std::string& adUnit, const QuilloKitAdInfo& info) {
        if (callback) callback(adUnit, info);
    }
};

}  // namespace QuilloKitSpace
