#pragma once
// The desktop ad SDK's clock: a component on a persistent object that advances the SDK's pending
// answers by the real frame time, also while the game scene is held under an ad.
#include <memory>

#include "engine/core/Component.h"

class DesktopAdSdk;

class DesktopAdSdkRunner : public engine::Component {
public:
    std::weak_ptr<DesktopAdSdk> sdk;
    static constexpr const char* kObjectName = "[DesktopAds]";

protected:
    void OnUpdate() override;
};
