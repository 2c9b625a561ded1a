#include "game/kit/attribution/QuilloKitAttribution.h"

#include "engine/platform/Log.h"

namespace QuilloKitSpace {

void QuilloKitAttribution::Start() {
    engine::Log::Info("Kit attribution bridge requested (not built yet)");
}

void QuilloKitAttribution::StartOfflineTracking() {
    engine::Log::Info("Kit offline-time tracking requested (not built yet)");
}

void QuilloKitAttribution::CancelOfflineTask() {}

}  // namespace QuilloKitSpace
