/*
 * Passes the unscaled frame time on to the SDK, and does nothing once the weakly held SDK is gone.
 */
#include "game/ads/DesktopAdSdkRunner.h"

#include "engine/core/Time.h"
#include "game/ads/DesktopAdSdk.h"

void DesktopAdSdkRunner::OnUpdate() {
    if (auto s = sdk.lock()) s->Tick(engine::Time::UnscaledDeltaTime());
}
