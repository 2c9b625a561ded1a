// GameCore: bonus levels - the decision at the scene build, the start once both the player and
// the bonus ship are ready, the timer that ends the level, and the resume after a revive.
#include "engine/core/Time.h"
#include "game/balls/BallSpawner.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/ui/GameUI.h"

void GameCore::CheckForBonusLevel() {
    gameData->isBonusLevel = gameData->MyCohort() == "BonusLevel" && gameData->LevelsTillBonusLevel() == 0 &&
                             gameData->LastBonusLevelWasAt() < gameData->Level();
}

void GameCore::BonusLevelShipArrived() {
    ++bonusShipArrivals;
    if (!gameData->isBonusLevel) return;
    // The player's press and the ship's arrival: the second of the two starts the level.
    if (gameData->isBonusLevelShipArrived)
        StartBonusLevel();
    else
        gameData->isBonusLevelShipArrived = true;
}

void GameCore::StartBonusLevel() {
    if (BallSpawner* spawner = gameData->ballSpawner.Get()) spawner->StartBonusLevelBallSpawning();
    // One timer per attempt: a second start replaces the first instead of running beside it.
    StopRoutine(bonusLevelTimerRoutine);
    bonusLevelTime = 0.0f;
    ++bonusLevelTimersStarted;
    bonusLevelTimerRoutine = StartRoutine(BonusLevelTimer());
}

engine::Routine GameCore::BonusLevelTimer() {
    bonusLevelTime = 0.0f;
    const float length = gameData->bonusLevelTimer;
    for (;;) {
        co_await engine::NextFrame{};
        // The bonus time runs only while the batter plays: it waits while he lies dead and the
        // continue offer is up, so a revived bonus level still has its end.
        if (gameData->boyIsPlaying) bonusLevelTime += engine::Time::DeltaTime();
        if (gameUI) gameUI->UpdateBonusLevelBar(length > 0.0f ? bonusLevelTime / length : 1.0f);
        if (bonusLevelTime >= length) break;
    }
    if (gameUI) gameUI->UpdateBonusLevelBar(1.0f);
    // The fire ends with the time: no ball may reach a batter who has just passed the level.
    gameData->targetsReadyToShot = false;
    if (BallSpawner* spawner = gameData->ballSpawner.Get()) {
        spawner->StopBallSpawning();
        spawner->RemoveExistingBalls();
    }
    LevelPassedCheck();
    ChestUnlocking();
}

bool GameCore::IsBonusLevelTimerRunning() const { return bonusLevelTimerRoutine.Running(); }

void GameCore::ResumeBonusLevel() {
    // A revive restarts the ordinary fire, which finds no target in a bonus zone: the bonus ship
    // takes the fire up again while the bonus time is still running.
    if (!gameData->isBonusLevel || !bonusLevelTimerRoutine.Running()) return;
    gameData->targetsReadyToShot = true;
    if (BallSpawner* spawner = gameData->ballSpawner.Get()) spawner->StartBonusLevelBallSpawning();
}
