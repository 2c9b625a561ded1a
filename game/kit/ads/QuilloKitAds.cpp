#include "game/kit/ads/QuilloKitAds.h"

#include "engine/platform/Log.h"

namespace QuilloKitSpace {

void QuilloKitAds::Init() {
    engine::Log::Info("Kit rewarded-ad wrapper requested (not built yet: no ads)");
}

bool QuilloKitAds::RewardedAvailable(const std::string& /*placement*/) {
    return false;
}

void QuilloKitAds::ShowRewarded(const std::string& /*placement*/, std::function<void(bool)> onRewardedCallback) {
    if (onRewardedCallback) onRewardedCallback(false);
}

}  // namespace QuilloKitSpace
