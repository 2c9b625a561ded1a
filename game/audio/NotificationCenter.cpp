#include "game/audio/NotificationCenter.h"

void NotificationCenter::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
}

void NotificationCenter::SendScheduledNotification() { ++scheduled; }
void NotificationCenter::RequestAuthorizationIfShould() { ++authorizationRequests; }
