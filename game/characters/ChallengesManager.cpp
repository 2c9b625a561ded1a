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
void ChallengesManager::CheckContinue3Times() { calls.push_back("CheckContinue3Times"); }
void ChallengesManager::Check10PerfectsInARow() { calls.push_back("Check10PerfectsInARow"); }
void ChallengesManager::CheckHit100Balls() { calls.push_back("CheckHit100Balls"); }
void ChallengesManager::CheckCollect5000Coins() { calls.push_back("CheckCollect5000Coins"); }
std::vector<std::pair<std::string, int>> ChallengesManager::CharacterIndices() const {
    return {{"skinIndex2DaysPlayedInARow", skinIndex2DaysPlayedInARow},
            {"skinIndex7DaysPlayedInARow", skinIndex7DaysPlayedInARow},
            {"skinIndex10PerfectsInARow", skinIndex10PerfectsInARow},
            {"skinIndexHit100Balls", skinIndexHit100Balls},
            {"skinIndexDied10Times", skinIndexDied10Times},
            {"skinIndexCollect5000Coins", skinIndexCollect5000Coins},
            {"skinIndexContinue3Times", skinIndexContinue3Times},
            {"skinIndexPlay15Games", skinIndexPlay15Games},
            {"skinIndexScore10000", skinIndexScore10000},
            {"skinIndexGiftAtLaunch1", skinIndexGiftAtLaunch1},
            {"skinIndexGiftAtLaunch2", skinIndexGiftAtLaunch2}};
}
