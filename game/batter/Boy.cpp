#include "game/batter/Boy.h"

#include "engine/core/Object.h"
#include "game/flow/GameCore.h"

void Boy::ResetMovement() { calls.push_back("ResetMovement"); }

void Boy::FreezeBit(bool frozen) {
    bitFrozen = frozen;
    calls.push_back(frozen ? "FreezeBit" : "UnfreezeBit");
}

void Boy::MoveToNextZone(const engine::Vector3& position) {
    calls.push_back("MoveToNextZone");
    StopRoutine(walkRoutine_);
    walkRoutine_ = StartRoutine(WalkRoutine(position));
}

engine::Routine Boy::WalkRoutine(engine::Vector3 position) {
    // not yet built: the walk along the bridge with its coins; the batter arrives in one step.
    co_await engine::WaitGameTime{walkSeconds};
    GetTransform().SetPosition(position);
    if (GameCore* core = GameCore::Instance()) core->PlayerMovedToNextStage();
}

void Boy::Stagger() { calls.push_back("Stagger"); }
void Boy::StaggerColor() { calls.push_back("StaggerColor"); }
void Boy::DeathAnim() { calls.push_back("DeathAnim"); }
void Boy::StopPowerUps() { calls.push_back("StopPowerUps"); }
void Boy::StopSuperSwing() { calls.push_back("StopSuperSwing"); }

void Boy::DestroyClones() {
    // not yet built: clones are never created yet, so there is nothing to destroy.
    calls.push_back("DestroyClones");
}

void Boy::DestroyClone(Boy* /*clone*/) {
    // not yet built: the clone's removal and its sounds.
    calls.push_back("DestroyClone");
}

int Boy::Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
}
