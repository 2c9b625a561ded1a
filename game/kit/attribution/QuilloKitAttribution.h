#pragma once
// The attribution bridge and the offline-time tracker. Not built yet: starting them only says so
// in the log, so the kit's start-up runs through its full order already.
namespace QuilloKitSpace {

class QuilloKitAttribution {
public:
    // Starts the attribution bridge (when the configuration names an attribution app token).
    static void Start();
    // Starts offline-time tracking (when the configuration switches it on).
    static void StartOfflineTracking();
    // Stops offline-time tracking.
    static void CancelOfflineTask();
};

}  // namespace QuilloKitSpace
