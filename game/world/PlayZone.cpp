#include "game/world/PlayZone.h"

#include "engine/core/Object.h"
#include "game/world/Target.h"

void PlayZone::KillTargets() {
    for (auto& t : targets)
        if (Target* target = t.Get()) engine::Destroy(&target->GetObject());
    targets.clear();
}

int PlayZone::AliveTargetCount() const {
    int n = 0;
    for (const auto& t : targets)
        if (const Target* target = t.Get(); target && !target->IsBroken()) ++n;
    return n;
}
