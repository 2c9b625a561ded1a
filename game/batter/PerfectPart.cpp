/*
 * Trigger entry and exit both resolve the collider to the ball's object and end in Mark, which
 * updates the list behind Marks and the flag on the ball together. Entry depends on the game's
 * state, while exit checks the tag alone.
 */
#include "game/batter/PerfectPart.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/balls/Ball.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/world/Level.h"

namespace {
// The body's object when the collider has a body: the mark belongs to the ball, not its shape.
engine::Object& BodyObject(engine::Collider& collider) {
    engine::Rigidbody* body = collider.AttachedRigidbody();
    return body ? body->GetObject() : collider.GetObject();
}
}  // namespace

void PerfectPart::OnCreate() {
    if (GameManager* gm = GameManager::instance()) {
        // A reference that is already set is kept; if gameData stays empty, OnTriggerEnter marks
        // nothing.
        if (!gameData) gameData = gm->GetGameData();
        if (!gameCore) gameCore = gm->GetGameCore();
    }
}

bool PerfectPart::Marks(const engine::Object& ball) const {
    return std::any_of(marked_.begin(), marked_.end(), [&ball](const engine::Ref<engine::Object>& m) {
        return m.Get() == &ball;
    });
}

void PerfectPart::OnTriggerEnter(engine::Collider& other) {
    engine::Object& ball = BodyObject(other);
    if (!ball.CompareTag("Ball")) return;
    GameData* data = gameData.Get();
    if (!data || !data->boyIsAlive) return;
    if (const Level* level = data->CurrentLevel.Get(); level && level->IsXMasLevel) return;
    Mark(ball, true);
}

void PerfectPart::OnTriggerExit(engine::Collider& other) {
    engine::Object& ball = BodyObject(other);
    // No alive or level check here, so a ball marked before the batter died still loses its mark
    // on leaving.
    if (ball.CompareTag("Ball")) Mark(ball, false);
}

void PerfectPart::Mark(engine::Object& ball, bool marked) {
    // Erasing before adding keeps one entry per ball: two entries in a row leave one, and a single
    // exit removes it. Empty references are dropped in the same pass.
    marked_.erase(std::remove_if(marked_.begin(), marked_.end(),
                                 [&ball](const engine::Ref<engine::Object>& m) { return !m || m.Get() == &ball; }),
                  marked_.end());
    if (marked) marked_.emplace_back(&ball);
    // The ball's own flag: its return reads it at the bat's contact.
    if (Ball* component = ball.GetComponent<Ball>()) component->wasHittedByPerfect = marked;
}
