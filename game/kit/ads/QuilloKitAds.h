#pragma once
// The rewarded-ad wrapper. Not built yet: no advertisement is ever available, and every show
// answers false at once (the game treats it as a skipped ad).
#include <functional>
#include <string>

namespace QuilloKitSpace {

class QuilloKitAds {
public:
    // Starts the wrapper (after the remote configuration).
    static void Init();
    // True when a rewarded ad can be shown for the placement now.
    static bool RewardedAvailable(const std::string& placement);
    // Shows a rewarded ad, or calls back false at once when none can be shown.
    static void ShowRewarded(const std::string& placement, std::function<void(bool)> onRewardedCallback);
};

}  // namespace QuilloKitSpace
