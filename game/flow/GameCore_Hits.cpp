// GameCore: every ball the batter returns is reported here, counted, and counted towards the
// zone or, on the onboarding level, towards the level's goal. The streak, fever and slow-motion
// side of a return is not built yet; the calls that lead there are recorded in laterCalls.
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/world/Level.h"

void GameCore::PerfectHit(const engine::Vector3& position) {
    // not yet built: the counter-hit field of view, the perfect sound and pulse, the streak, the
    // fever energy, the streak record, the challenge check and the floating word.
    laterCalls.push_back("PerfectHit");
    BallHit(position);
}

void GameCore::NotPerfectHit(const engine::Vector3& position) {
    // not yet built: the plain-hit count, the streak, the fever energy, the streak record, the
    // challenge check and the floating word.
    laterCalls.push_back("NotPerfectHit");
    BallHit(position);
}

void GameCore::BallHit(const engine::Vector3& /*position*/) {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayBitHit();
    if (gameData->FeverMode) {
        // not yet built: the perfect pulse of the haptics.
    } else if (VibrationManager* haptics = gameData->vibrationManager.Get()) {
        haptics->VibrateHit();
    }
    gameData->HitCount += 1;
    if (gameData->isOnBoardingLevel) {
        gameData->hittedBallsInOnboarding += 1.0f;
        // not yet built: the onboarding bar (hittedBallsInOnboarding / needBallsToPass).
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
        // not yet built: the level bar's progress.
        if (LevelBarShown()) laterCalls.push_back("LevelProgressUI.UpdateProgress");
    }
    // The all-time count reaches the file with the next save.
    gameData->SetBallsHitted(gameData->BallsHitted() + 1);
    // not yet built: the hundred-balls challenge.
    laterCalls.push_back("ChallengesManager.CheckHit100Balls");
}

void GameCore::SlowMotionPerfet() {
    // not yet built: the short slow motion after a perfect return.
    laterCalls.push_back("SlowMotionPerfet");
}

void GameCore::FinalHitCam(engine::Object* /*ball*/, engine::Object* /*target*/) {
    // not yet built: the slight slow motion, the camera's last-hit shot and the fever bar's hiding.
    laterCalls.push_back("FinalHitCam");
}
