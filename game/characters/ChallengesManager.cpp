#include "game/characters/ChallengesManager.h"

void ChallengesManager::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
}

void ChallengesManager::CheckChallenges() { calls.push_back("CheckChallenges"); }
void ChallengesManager::Check2DaysInARow() { calls.push_back("Check2DaysInARow"); }
void ChallengesManager::Check7DaysInARow() { calls.push_back("Check7DaysInARow"); }
void ChallengesManager::CheckDied10Times() { calls.push_back("CheckDied10Times"); }
void ChallengesManager::CheckPlay15Games() { calls.push_back("CheckPlay15Games"); }