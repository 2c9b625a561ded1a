#include "game/balls/BallSpawner.h"

void BallSpawner::StartBallSpawning() {
    // not yet built: the spawning loop and its pools.
    spawning = true;
    ++starts;
}

void BallSpawner::StopBallSpawning() { spawning = false; }

void BallSpawner::RemoveExistingBalls() {
    // not yet built: balls falling out of play.
    ++removals;
}

void BallSpawner::HardRemoveExistingBalls() { ++hardRemovals; }
