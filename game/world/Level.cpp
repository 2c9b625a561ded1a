#include "game/world/Level.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/batter/Boy.h"
#include "game/flow/GameCore.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

PlayZone* Level::CurrentPlayZone() const {
    if (playZones.empty()) return nullptr;
    const int k = std::clamp(std::min(currentZone, finalZone - 1), 0, static_cast<int>(playZones.size()) - 1);
    return playZones[static_cast<size_t>(k)].Get();
}

engine::Vector3 Level::CurrentPlayPos() const {
    if (playerPos.empty()) return engine::Vector3(0.0f);
    const int k = std::clamp(currentZone, 0, static_cast<int>(playerPos.size()) - 1);
    return playerPos[static_cast<size_t>(k)];
}

int Level::GetZonesCount() const { return std::min(finalZone, static_cast<int>(playZones.size())); }

void Level::NextZone() {
    if (currentZone < finalZone)
        if (Boy* boy = GetObject().GetComponentInChildren<Boy>()) boy->StopSuperSwing();
}

void Level::RemoveBridge() {
    // not yet built: bridges; only counted.
    ++bridgesRemoved;
}

void Level::BreakAllTargets() {
    ++breakAllCalls;
    for (auto& zone : playZones)
        if (PlayZone* z = zone.Get())
            for (auto& t : z->targets)
                if (Target* target = t.Get(); target && !target->IsBroken()) target->Break();
}

void Level::TargetsDrowned() {
    GameCore* core = GameCore::Instance();
    ++currentZone;
    if (!core) return;
    if (currentZone >= finalZone) {
        core->LevelPassedCheck();
        return;
    }
    core->NextStageBar();
    // not yet built: the bridge and its coins; it is "ready" after bridgeSeconds.
    StopRoutine(bridgeRoutine_);
    bridgeRoutine_ = StartRoutine(BridgeRoutine());
}

engine::Routine Level::BridgeRoutine() {
    co_await engine::WaitGameTime{bridgeSeconds};
    if (GameCore* core = GameCore::Instance()) core->MovePlayerToNextZone(CurrentPlayPos());
}
