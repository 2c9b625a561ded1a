#include "game/world/PowerUpsManager.h"

void PowerUpsManager::Initialize() { initialized_ = true; }

void PowerUpsManager::PowerUpAfterDeath() {
    // not yet built: the power-up offer after a death.
    calls.push_back("PowerUpAfterDeath");
}

void PowerUpsManager::CheckForStartPowerUp() {
    // not yet built: power-ups granted at fixed levels.
    calls.push_back("CheckForStartPowerUp");
}

void PowerUpsManager::CheckForNextStagePowerUp() {
    // not yet built: the power-up offered on the next bridge.
    calls.push_back("CheckForNextStagePowerUp");
}
