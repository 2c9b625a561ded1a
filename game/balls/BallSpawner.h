#pragma once
// Decides when and from where targets fire. Stand-in: tracks whether spawning runs and how
// often balls were removed; firing is not yet built.
#include "engine/core/Component.h"

class BallSpawner : public engine::Component {
public:
    // Starts the ordinary spawning loop (a zone starts, or the batter revives).
    void StartBallSpawning();
    // Stops the running loop; a burst already firing is not stopped.
    void StopBallSpawning();
    // Every active ball drops.
    void RemoveExistingBalls();
    // Every pooled ball is deactivated at once (between attempts).
    void HardRemoveExistingBalls();
    bool IsSpawning() const { return spawning; }

    // --- recorded for tests ---
    bool spawning = false;
    int starts = 0;
    int removals = 0;
    int hardRemovals = 0;
};
