// GameCore: damage to the batter, death and the continue offer.
#include "engine/core/Object.h"
#include "game/ads/AdManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Boy.h"
#include "game/batter/GameCamera.h"
#include "game/batter/GameInput.h"
#include "game/characters/ChallengesManager.h"
#include "game/data/GameData.h"
#include "game/flow/FlowKit.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/PerfectScoringUI.h"

// Turns hits on the batter into lost lives, a death and then either the continue offer or the
// game-over screen. Ordinary and bomb hits lower boyCurrentLifes outside fever, and GameOver runs
// once it is at zero or below; the onboarding hit leaves the lives alone. GameOver shuts the play
// state down at once, while the choice of screen waits in a routine.
void GameCore::BoyHit() {
    if (gameCamera) gameCamera->PlayerHit();
    Boy* boy = gameData->boy.Get();
    if (gameData->FeverMode) {
        // Fever protects the batter: only the tint shows the hit.
        if (boy) boy->StaggerColor();
    } else {
        gameData->boyCurrentLifes -= 1.0f;
        GameManager* gm = GameManager::instance();
        if (PerfectScoringUI* words = gm ? gm->perfectScoringUI.Get() : nullptr)
            words->SpawnFloatingScore("Miss:(", boy ? boy->GetTransform().Position() : engine::Vector3(0.0f));
        ResetPerfect();
        StopFeverMode();
        if (boy) boy->Stagger();
    }
    ++gameData->UserHitCount;
    if (AudioManager* audio = gameData->audioManager.Get()) {
        audio->PlayPlayerHurt();
        audio->PlayBitHit();
    }
    HurtFeedback();
    // With 1 life left an ordinary hit gives 0 and ends the attempt; with 2 it leaves 1 and play
    // goes on.
    if (gameData->boyCurrentLifes <= 0.0f) GameOver();
}

void GameCore::BombBoyHit() {
    ResetPerfect();
    if (gameCamera) gameCamera->PlayerHit();
    // A bomb takes all the lives at once, so 3 go straight to 0; fever leaves them as they are.
    if (!gameData->FeverMode) gameData->boyCurrentLifes = 0.0f;
    ++gameData->UserHitCount;
    if (AudioManager* audio = gameData->audioManager.Get()) {
        audio->PlayPlayerHurt();
        audio->PlayBombExplosion();
    }
    HurtFeedback();
    if (gameData->boyCurrentLifes <= 0.0f) {
        // Outside fever the lives were just set to zero, so the stagger below is for a batter whom
        // fever kept alive.
        GameOver();
    } else if (Boy* boy = gameData->boy.Get()) {
        boy->Stagger();
    }
}

void GameCore::BoyHitOnBoarding() {
    ResetPerfect();
    ++gameData->UserHitCount;
    if (gameCamera) gameCamera->PlayerHit();
    if (AudioManager* audio = gameData->audioManager.Get()) {
        audio->PlayPlayerHurt();
        audio->PlayBitHit();
    }
    HurtFeedback();
    if (Boy* boy = gameData->boy.Get()) boy->StaggerColor();
}

void GameCore::GameOver() {
    gameData->DEBUG_noUI = false;
    ShowDebugConsoleObject();
    gameData->SetDiedTimes(gameData->DiedTimes() + 1);
    if (ChallengesManager* challenges = gameData->challengesManager.Get()) challenges->CheckDied10Times();
    gameData->boyIsAlive = false;
    gameData->boyWasKilled = true;
    gameData->targetsReadyToShot = false;
    if (BallSpawner* spawner = gameData->ballSpawner.Get()) {
        spawner->StopBallSpawning();
        spawner->RemoveExistingBalls();
    }
    if (VibrationManager* haptics = gameData->vibrationManager.Get()) haptics->VibrateLevelFail();
    // The delayed screen waits in game time, so normal speed must be back first: at half speed its
    // 2 seconds would last 4.
    RestoreNormalTime();
    if (Boy* boy = gameData->boy.Get()) boy->DeathAnim();
    if (gameCamera) gameCamera->DeathRotation();
    // BonusLevelTimer adds time only while this flag is set, so clearing it also holds the bonus
    // clock.
    gameData->boyIsPlaying = false;
    gameData->BoyCanMove = false;
    if (gameInput) gameInput->DisconnectController();
    EnableShopButtonOnMainScreen();
    FlowKit::LevelFail(SavedLevel(), "");
    delayedDeathRoutine = StartRoutine(DelayedDeathUIRoutine());
}

engine::Routine GameCore::DelayedDeathUIRoutine() {
    co_await engine::WaitGameTime{2.0f};
    DelayedDeathUI();
}

void GameCore::DelayedDeathUI() {
    ++delayedDeathUIRuns;
    // Clearing the used mark before the test below lets the offer come up again on a later death.
    if (gameData->lastChanceUnlimited) gameData->continueUsed = false;
    GameManager* gm = GameManager::instance();
    AdManager* ads = gm ? gm->adManager.Get() : nullptr;
    // One failed condition, such as no loaded ad or a continue already used, leads to the
    // game-over screen instead.
    if (gameData->ContinueEnabled && !gameData->continueUsed && ads && ads->IsLastChanceRVLoaded() &&
        gameData->lastChanceRVenabled && gameData->DEBUG_showAds) {
        if (gameUI) gameUI->ShowContinue();
        return;
    }
    if (ChallengesManager* challenges = gameData->challengesManager.Get()) challenges->CheckPlay15Games();
    if (gameUI) gameUI->ShowGameOver();
    NewSkinUnlockedChallengeCheck();
}

// Skips the continue conditions, so this path cannot lead back to the offer.
void GameCore::ShowGameOverTabAfterContinue() {
    if (gameUI) gameUI->ShowGameOver();
    NewSkinUnlockedChallengeCheck();
}
