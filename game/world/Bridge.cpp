#include "game/world/Bridge.h"

#include "engine/core/Object.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/world/Level.h"

// not yet built: the slide in, the unfolding halves, their coins and the power-up on the bridge.
// The stand-in keeps the real bridge's timing: the batter starts walking when the first half would
// be down, and the level hears of the removal when the slide away would be over.

void Bridge::OnEnable() {
    calls.push_back("Build");
    StopRoutine(buildRoutine_);
    buildRoutine_ = StartRoutine(BuildRoutine());
}

engine::Routine Bridge::BuildRoutine() {
    float seconds = 1.3f;
    if (GameManager* gm = GameManager::instance())
        if (GameData* data = gm->gameData.Get()) seconds = data->bridgeSpawnTimer + data->bridgePartOneTuneTimer;
    co_await engine::WaitGameTime{seconds};
    calls.push_back("BridgeSpawned");
    if (Level* level = GetObject().GetComponentInParent<Level>()) level->BridgeSpawned();
}

void Bridge::RemoveBridge() {
    calls.push_back("RemoveBridge");
    if (!GetObject().ActiveInHierarchy()) {
        if (Level* level = GetObject().GetComponentInParent<Level>()) level->BridgeRemoved();
        return;
    }
    StopRoutine(removeRoutine_);
    removeRoutine_ = StartRoutine(RemoveRoutine());
}

engine::Routine Bridge::RemoveRoutine() {
    co_await engine::WaitGameTime{removingTimer};
    calls.push_back("BridgeRemoved");
    if (Level* level = GetObject().GetComponentInParent<Level>()) level->BridgeRemoved();
}
