// GameCore: the operations of the hit and reward flows that this flow calls, in the form the
// flow needs today. Each one marks what is still missing.
#include "game/audio/AudioManager.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/ui/GameUI.h"

void GameCore::ResetPerfect() {
    const bool wasStreak = gameData->perfect != 1;
    gameData->perfect = 1;
    if (wasStreak)
        if (Boy* boy = gameData->boy.Get()) boy->UpdatePerfect(1);
}

void GameCore::PowerUpOver() {
    gameData->powerUpName = GameData::PowerUpNameNull;
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayPowerUpOver();
    // not yet built: the hit pulse of the haptics.
    if (gameUI) gameUI->Flash();
}

void GameCore::StopFeverMode() {
    StopRoutine(feverRoutine);
    if (gameUI) gameUI->HideFeverBar();
    gameData->energyCounter = 0;
    if (gameData->FeverMode) {
        if (gameUI) gameUI->Flash();
        // not yet built: the sky colour and the camera's field of view after fever.
        gameData->FeverMode = false;
    }
}

void GameCore::NewSkinUnlockedChallengeCheck() {
    if (!gameData->PassThisLevelUnlockScreen()) gameData->NewSkinUnlockedFlag = false;
}

void GameCore::CoinCollected() {
    // not yet built: the coin reward, its counter and the coin sound.
    laterCalls.push_back("CoinCollected");
}

void GameCore::HideCounterHitOnboarding() {
    // not yet built: the counter-hit explanation.
    laterCalls.push_back("HideCounterHitOnboarding");
}

void GameCore::BallBombHit() {
    // not yet built: the level bar's refresh after a bomb.
    laterCalls.push_back("BallBombHit");
}

void GameCore::ChestUnlocking() {
    // not yet built: the golden chest.
    laterCalls.push_back("ChestUnlocking");
}

