#pragma once
// A scripted ad mediation SDK: it answers loads as the test says (at once, or when the test
// raises the answer) and raises the show notifications when the test asks for them, recording
// every operation with the real time it came at.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/kit/ads/QuilloKitAdsSdk.h"

namespace ads_test {

class ScriptedAdsSdk : public QuilloKitSpace::QuilloKitAdsSdk {
public:
    enum class LoadAnswer { Loaded, Failed, Held };

    void SetSdkKey(const std::string& key) override { calls.push_back("SetSdkKey(" + key + ")"); }
    void InitializeSdk() override {
        calls.push_back("InitializeSdk");
        initialized = true;
        RaiseSdkInitialized();
    }
    bool IsInitialized() const override { return initialized; }
    void LoadRewardedAd(const std::string& adUnit) override {
        calls.push_back("LoadRewardedAd(" + adUnit + ")");
        loadTimes.push_back(engine::Time::RealTimeSinceStart());
        lastAdUnit = adUnit;
        if (loadAnswer == LoadAnswer::Loaded) AnswerLoaded();
        if (loadAnswer == LoadAnswer::Failed) AnswerLoadFailed();
    }
    bool IsRewardedAdReady(const std::string& adUnit) const override { return ready && adUnit == lastAdUnit; }
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement) override {
        calls.push_back("ShowRewardedAd(" + adUnit + ", " + placement + ")");
        ready = false;
        info.placement = placement;
    }
    void ShowMediationDebugger() override { calls.push_back("ShowMediationDebugger"); }
    std::vector<QuilloKitSpace::QuilloKitMediatedNetwork> GetAvailableMediatedNetworks() const override {
        return networks;
    }

    // --- what the test raises ---
    void AnswerLoaded() {
        ready = true;
        Raise(onRewardedAdLoaded, lastAdUnit, info);
    }
    void AnswerLoadFailed() {
        ready = false;
        if (onRewardedAdLoadFailed) onRewardedAdLoadFailed(lastAdUnit, error);
    }
    void DisplayFailed() {
        if (onRewardedAdDisplayFailed) onRewardedAdDisplayFailed(lastAdUnit, error, info);
    }
    void Pay() { Raise(onRewardedAdRevenuePaid, lastAdUnit, info); }
    void Reward() { Raise(onRewardedAdReceivedReward, lastAdUnit, info); }
    void Hide() { Raise(onRewardedAdHidden, lastAdUnit, info); }
    void Click() { Raise(onRewardedAdClicked, lastAdUnit, info); }

    LoadAnswer loadAnswer = LoadAnswer::Loaded;
    bool initialized = false;
    bool ready = false;
    std::string lastAdUnit;
    QuilloKitSpace::QuilloKitAdInfo info;
    QuilloKitSpace::QuilloKitAdsError error;
    std::vector<QuilloKitSpace::QuilloKitMediatedNetwork> networks;
    std::vector<std::string> calls;
    std::vector<double> loadTimes;

    // How many of the calls start with prefix.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

}  // namespace ads_test
