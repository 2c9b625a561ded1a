#pragma once
// The batter. Stand-in: records what the flow asks of him and walks over a bridge by
// teleporting after the walk time; steps, turns, the bat and power-ups are not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

class Boy : public engine::Component {
public:
    // Clones (the two-clone power-up) are further batters marked as clones.
    bool isClone = false;
    // Seconds of game time the walk over a bridge lasts.
    float walkSeconds = 2.5f;
    // The batter's own ball template (the level makes it GameData's ball template).
    engine::TemplateRef myBall;

    // --- what the flow asks for ---
    // Stops any step or turn in progress.
    void ResetMovement();
    // Freezes (true) or frees the bat while crossing a bridge.
    void FreezeBit(bool frozen);
    // Walks to the next zone's play position; reports PlayerMovedToNextStage on arrival.
    void MoveToNextZone(const engine::Vector3& position);
    bool IsMovingToNextZone() const { return walkRoutine_.Running(); }
    // Reactions to damage: a stagger with a tint, the tint alone, the fall.
    void Stagger();
    void StaggerColor();
    void DeathAnim();
    void StopPowerUps();
    void StopSuperSwing();
    // Destroys the batter's clones, if any.
    void DestroyClones();
    // A boss-rage ball hit one clone.
    void DestroyClone(Boy* clone);
    // The spinning-attack power-up runs (his body then strikes balls like a bat).
    bool SuperSpinIsOn() const { return superSpinIsOn; }
    bool superSpinIsOn = false;

    // --- recorded for tests ---
    std::vector<std::string> calls;
    bool bitFrozen = false;
    int Count(const std::string& call) const;

private:
    engine::Routine WalkRoutine(engine::Vector3 position);
    engine::RoutineHandle walkRoutine_;
};
