#pragma once
// The bridge between two zones. Stand-in (not yet built: sliding in, unfolding, coins and the
// power-up on it): when enabled it reports Level.BridgeSpawned after the time the real bridge
// takes to bring its first half down, and Level.BridgeRemoved after its slide away.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class Bridge : public engine::Component {
public:
    // Seconds of game time the slide away lasts.
    float removingTimer = 1.0f;

    // Slides away; the level makes it inactive when it is gone.
    void RemoveBridge();

    // --- recorded for tests ---
    std::vector<std::string> calls;

protected:
    void OnEnable() override;

private:
    engine::Routine BuildRoutine();
    engine::Routine RemoveRoutine();
    engine::RoutineHandle buildRoutine_;
    engine::RoutineHandle removeRoutine_;
};
