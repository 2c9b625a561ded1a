#pragma once
// A level: up to three play zones, the batter's position in each, and the bridges between them.
// Stand-in: counts zones and reports to the game controller in the order the flow expects; bridges,
// hit counting and zone rising are not yet built.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class PlayZone;

class Level : public engine::Component {
public:
    // --- template fields ---
    std::vector<engine::Ref<PlayZone>> playZones;
    // The batter's play position in each zone (world units).
    std::vector<engine::Vector3> playerPos;
    // Number of zones played in this level.
    int finalZone = 2;
    bool isDragonLevel = false;
    bool IsXMasLevel = false;
    // Seconds of game time from a cleared zone to the bridge being ready.
    float bridgeSeconds = 1.0f;

    // --- run state ---
    // The zone whose targets are being fought.
    int currentZone = 0;
    // The zone in which the batter stands.
    int realCurrentZone = 0;

    // --- accessors ---
    PlayZone* CurrentPlayZone() const;
    bool isFinalZone() const { return currentZone + 1 >= finalZone; }
    bool AllStagesPassed() const { return currentZone >= finalZone; }
    engine::Vector3 CurrentPlayPos() const;
    int GetZonesCount() const;

    // --- operations the game controller calls ---
    // A zone is done: stops the batter's super swing while zones remain.
    void NextZone();
    // The batter has crossed a bridge.
    void NextStage() { ++realCurrentZone; }
    // The level is over.
    void FinalStage() { realCurrentZone = finalZone; }
    // Takes away the bridge just crossed.
    void RemoveBridge();
    // Sinks every remaining target, so a zone can always end.
    void BreakAllTargets();

    // --- what the play zone reports ---
    // The current zone's last target sank: advance the zone counter and report a new stage or
    // the level's end; a new stage brings in its bridge.
    void TargetsDrowned();

    // --- recorded for tests ---
    int bridgesRemoved = 0;
    int breakAllCalls = 0;

private:
    engine::Routine BridgeRoutine();
    engine::RoutineHandle bridgeRoutine_;
};
