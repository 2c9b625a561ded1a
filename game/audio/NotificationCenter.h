#pragma once
// The push-notification hook. Both operations have no effect on the desktop; the stand-in counts them.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class NotificationCenter : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // Saved level from which a passed level asks for notification permission.
    int authorizeOnLevel = 2;
    // Schedules the reminders (at launch).
    void SendScheduledNotification();
    // Asks for permission once the player is far enough (after a passed level).
    void RequestAuthorizationIfShould();
    int scheduled = 0;
    int authorizationRequests = 0;

private:
    bool initialized_ = false;
};
