// GameCore: the operations of the reward flows that this flow calls, in the form the flow needs
// today. Each one marks what is still missing.
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"

void GameCore::NewSkinUnlockedChallengeCheck() {
    if (!gameData->PassThisLevelUnlockScreen()) gameData->NewSkinUnlockedFlag = false;
}
