// GameCore: the operations of the hit, boss and reward flows that this flow calls, in the form
// the flow needs today. Each one marks what is still missing.
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/batter/Boy.h"
#include "game/characters/ChallengesManager.h"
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

void GameCore::CoinCollected() {
    // not yet built: the coin reward, its counter and the coin sound.
    laterCalls.push_back("CoinCollected");
}

void GameCore::CoinCollected(int amount) {
    // The coin gain, as the golden chest needs it until the coin flow lands beside CoinCollected().
    gameData->CollectedCoinsOnCurrentLevel += amount;
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayCoinCollectBonusLevel();
    if (VibrationManager* haptics = gameData->vibrationManager.Get()) haptics->VibrateCoin();
    gameData->SetMoney(gameData->Money() + amount);
    if (ChallengesManager* challenges = gameData->challengesManager.Get()) challenges->CheckCollect5000Coins();
    if (gameUI) gameUI->UpdateMoneyPopUp();
}

void GameCore::HideCounterHitOnboarding() {
    // not yet built: the counter-hit explanation.
    laterCalls.push_back("HideCounterHitOnboarding");
}

void GameCore::BossHit() {
    // not yet built: the boss fight's bar and rage; the boss's health drops by one.
    laterCalls.push_back("BossHit");
    gameData->currentBossHealth -= 1;
}

void GameCore::BallBombHit() {
    // not yet built: the level bar's refresh after a bomb.
    laterCalls.push_back("BallBombHit");
}

void GameCore::BonusLevelShipArrived() {
    // not yet built: the bonus level's start once its ship is in place.
    laterCalls.push_back("BonusLevelShipArrived");
}
