// GameCore: every ball the batter returns is reported here, counted towards the zone or, on the
// onboarding level, towards the level's goal, and extends the hit streak and the fever energy.
// Also the end of a streak, the counter-hit tutorial and swing, bombs sent back and the feedback
// when a power-up starts and ends.
#include "engine/platform/Log.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/batter/Boy.h"
#include "game/batter/GameCamera.h"
#include "game/characters/ChallengesManager.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/CounterHitExplainControlUI.h"
#include "game/ui/FeverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/world/Level.h"

namespace {

PerfectScoringUI* Words() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->perfectScoringUI.Get() : nullptr;
}

}  // namespace

// --- returned balls ---

void GameCore::PerfectHit(const engine::Vector3& position) {
    Hit("PerfectHit");
    if (gameCamera) gameCamera->CounterHitFov();
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayPerfect();
    if (VibrationManager* haptics = gameData->vibrationManager.Get()) haptics->VibratePerfect();
    gameData->perfect += 1;
    if (gameData->FeverEnabled) UpdateFever(position);
    // The record keeps the counter's value (a fresh streak counts from 1, so its first hit makes 2).
    if (gameData->perfect - 1 > gameData->PerfectsMaxInARow()) gameData->SetPerfectsMaxInARow(gameData->perfect);
    if (ChallengesManager* challenges = gameData->challengesManager.Get()) challenges->Check10PerfectsInARow();
    if (gameData->DEBUG_showPerfects && !gameData->DEBUG_noUI)
        if (PerfectScoringUI* words = Words()) words->SpawnFloatingPerfect(gameData->perfect);
    BallHit(position);
}

void GameCore::NotPerfectHit(const engine::Vector3& position) {
    Hit("NotPerfectHit");
    gameData->PerfectHitCount += 1;
    gameData->perfect += 1;
    if (gameData->FeverEnabled) UpdateFever(position);
    if (gameData->perfect - 1 > gameData->PerfectsMaxInARow()) gameData->SetPerfectsMaxInARow(gameData->perfect);
    if (ChallengesManager* challenges = gameData->challengesManager.Get()) challenges->Check10PerfectsInARow();
    if (gameData->DEBUG_showPerfects && !gameData->DEBUG_noUI)
        if (PerfectScoringUI* words = Words()) words->SpawnFloatingPerfect(gameData->perfect);
    BallHit(position);
}

void GameCore::BallHit(const engine::Vector3& /*position*/) {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayBitHit();
    if (VibrationManager* haptics = gameData->vibrationManager.Get()) {
        if (gameData->FeverMode)
            haptics->VibratePerfect();
        else
            haptics->VibrateHit();
    }
    gameData->HitCount += 1;
    if (gameData->isOnBoardingLevel) {
        gameData->hittedBallsInOnboarding += 1.0f;
        if (LevelBarShown() && gameUI && gameData->needBallsToPass > 0.0f)
            gameUI->ShowOnBoardingBar(gameData->hittedBallsInOnboarding / gameData->needBallsToPass);
        if (gameData->hittedBallsInOnboarding >= gameData->needBallsToPass) {
            // The level's end is decided while the batter still counts as playing: taking the
            // zone down first would clear boyIsPlaying, and the once-per-level check would then
            // never end the onboarding level.
            LevelPassedCheck();
            ZonePassed();
            ChestUnlocking();
        }
    } else {
        if (Level* current = gameData->CurrentLevel.Get()) current->BallHitted();
        if (LevelBarShown()) {
            GameManager* gm = GameManager::instance();
            if (LevelProgressUI* bar = gm ? gm->levelProgressUI.Get() : nullptr) bar->UpdateProgress();
        }
    }
    // The all-time count reaches the file with the next save.
    gameData->SetBallsHitted(gameData->BallsHitted() + 1);
    if (ChallengesManager* challenges = gameData->challengesManager.Get()) challenges->CheckHit100Balls();
}

// --- the end of a streak ---

void GameCore::ResetPerfect() {
    Hit("ResetPerfect");
    const bool wasStreak = gameData->perfect != 1;
    gameData->perfect = 1;
    if (wasStreak)
        if (Boy* boy = gameData->boy.Get()) boy->UpdatePerfect(1);
}

void GameCore::MissHit() {
    Hit("MissHit");
    ResetPerfect();
    if (gameCamera) gameCamera->MissHit();
}

// --- the closing shot ---

void GameCore::FinalHitCam(engine::Object* ball, engine::Object* target) {
    Hit("FinalHitCam");
    SlowMotionSlight();
    if (gameCamera) gameCamera->LastHitCam(ball, target);
    if (gameUI) gameUI->HideFeverBar();
}

// --- counter-hit tutorial and swing ---

void GameCore::ShowCounterHitOnBoarding() {
    if (gameData->CounterHitOnboardingShown) return;
    Hit("ShowCounterHitOnBoarding");
    gameData->CounterHitOnboardingShown = true;
    static const float kScales[] = {0.02f, 0.15f, 0.3f};
    const int stage = gameData->CounterHitOnBoardingStage();
    if (stage < 1 || stage > 3) return;  // the tutorial is done: nothing shown, time untouched
    if (CounterHitExplainControlUI* ui = gameUI ? gameUI->CounterHitExplainControlUI() : nullptr) {
        if (stage == 1) ui->ShowCounterHitOnboardingStageOne();
        if (stage == 2) ui->ShowCounterHitOnboardingStageTwo();
        if (stage == 3) ui->ShowCounterHitOnboardingStageThree();
    }
    SlowMotionCounterHitOnboarding(kScales[stage - 1]);
}

void GameCore::HideCounterHitOnboarding() {
    Hit("HideCounterHitOnboarding");
    gameData->CounterHitOnboardingShown = false;
    NormalTime();
    if (CounterHitExplainControlUI* ui = gameUI ? gameUI->CounterHitExplainControlUI() : nullptr) ui->DeactivateAll();
}

void GameCore::BoyPerformCounterHit() {
    Hit("BoyPerformCounterHit");
    if (Boy* boy = gameData->boy.Get()) boy->PerformCounterHit();
    if (gameCamera) gameCamera->CounterHitFov();
    SlowMotionSlight();
    gameData->BoyPerformsCounterHit = true;
}

// --- bombs sent back ---

void GameCore::BallBombHit() {
    Hit("BallBombHit");
    if (!LevelBarShown()) return;
    GameManager* gm = GameManager::instance();
    if (LevelProgressUI* bar = gm ? gm->levelProgressUI.Get() : nullptr) bar->UpdateProgress();
}

// --- power-up feedback ---

namespace {

void PowerUpFeedback(GameData& data, GameUI* ui) {
    if (AudioManager* audio = data.audioManager.Get()) audio->PlayPowerUp();
    if (VibrationManager* haptics = data.vibrationManager.Get()) haptics->VibratePerfect();
    if (ui) ui->Flash();
}

}  // namespace

void GameCore::SuperBitPowerUp() {
    Hit("SuperBitPowerUp");
    PowerUpFeedback(*gameData, gameUI.Get());
    if (Boy* boy = gameData->boy.Get()) boy->SuperBitPowerUp();
    gameData->powerUpName = "bigbat";
}

void GameCore::SuperSpinPowerUp() {
    Hit("SuperSpinPowerUp");
    PowerUpFeedback(*gameData, gameUI.Get());
    if (Boy* boy = gameData->boy.Get()) boy->SuperSpinPowerUp();
    gameData->powerUpName = "super_spin";
}

void GameCore::SuperClonesPowerUp() {
    Hit("SuperClonesPowerUp");
    PowerUpFeedback(*gameData, gameUI.Get());
    if (Boy* boy = gameData->boy.Get()) boy->SuperClonesPowerUp();
    gameData->powerUpName = "clons";
}

void GameCore::PowerUpOver() {
    Hit("PowerUpOver");
    gameData->powerUpName = GameData::PowerUpNameNull;
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayPowerUpOver();
    if (VibrationManager* haptics = gameData->vibrationManager.Get()) haptics->VibrateHit();
    if (gameUI) gameUI->Flash();
}
