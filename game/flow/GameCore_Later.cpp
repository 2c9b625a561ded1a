// GameCore: the operations of the boss and reward flows that this flow calls, in the form the
// flow needs today. Each one marks what is still missing.
#include "game/audio/AudioManager.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/ui/GameUI.h"

void GameCore::NewSkinUnlockedChallengeCheck() {
    if (!gameData->PassThisLevelUnlockScreen()) gameData->NewSkinUnlockedFlag = false;
}

void GameCore::CheckForBossLevel(bool dragonOrSpaceLevel) {
    gameData->isBossLevel = gameData->bossesEnabled &&
                            (gameData->IsReadyForBossFight() || (gameData->IsDragonLevelAvailable() && dragonOrSpaceLevel));
}

void GameCore::CheckForBonusLevel() {
    gameData->isBonusLevel = gameData->MyCohort() == "BonusLevel" && gameData->LevelsTillBonusLevel() == 0 &&
                             gameData->LastBonusLevelWasAt() < gameData->Level();
}

void GameCore::CheckForBossFight() {
    // not yet built: the boss fight (the boss, its health bar and the rage routine). Until it
    // lands a boss level plays its last zone as an ordinary one.
}

void GameCore::FinishBoss() {
    // not yet built: the boss's defeat; the health simply drops to zero.
    gameData->currentBossHealth = 0;
}

void GameCore::StartBonusLevel() {
    // not yet built: the bonus-level spawning and its timer.
}

void GameCore::BossHit() {
    // not yet built: the boss fight's bar and rage; the boss's health drops by one.
    laterCalls.push_back("BossHit");
    gameData->currentBossHealth -= 1;
}

void GameCore::BonusLevelShipArrived() {
    // not yet built: the bonus level's start once its ship is in place.
    laterCalls.push_back("BonusLevelShipArrived");
}
