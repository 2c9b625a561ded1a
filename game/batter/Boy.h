#pragma once
// The batter: a kinematic body that the drag steps sideways and turns, with a dynamic bat held on
// springy joints so that the bat lags behind his turns and swings into the balls. He is pushed
// back when hit, walks over the bridge to the next zone, dies as a free-falling body that lets go
// of the bat, and carries his side of the three power-ups (big bat, super spin, two clones).
//
// The character tree he works on (BatterRig builds it; see docs/batter.md):
//   character root (the batter's parent node; clones scale and destroy it)
//   ├─ the batter: this component, a Rigidbody, his colliders (tag "Boy"), stackJoint to the bat
//   └─ the bat's parent node, at the root's origin apart from its height
//      └─ the bat: a dynamic Rigidbody (tag "Bit") with its colliders, spring joints and Perfect
#include "engine/core/RecentList.h"
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
class Joint;
class MeshRenderer;
class Object;
class Rigidbody;
class SpringJoint;
class Transform;
}  // namespace engine

class GameCore;
class GameData;
class Perfect;

class Boy : public engine::Component {
public:
    // --- steps and turns (touch input, once per frame of a drag that asks for it) ---
    // One sideways step and turn to the right (left); passed on to every clone.
    void MoveRight();
    void MoveLeft();
    // The borders of the zone clear these while he touches them.
    bool CanMoveRight() const { return canMoveRight; }
    bool CanMoveLeft() const { return canMoveLeft; }
    // False also tells the spawner to fire from the opposite side.
    void SetCanMoveRight(bool value);
    void SetCanMoveLeft(bool value);
    // Border triggers tagged "BorderLeft" / "BorderRight" stop the step towards them until left.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // --- what the flow asks for ---
    // Turns him back to facing forward over resetRotaionTimer and stops his body.
    void ResetMovement();
    // Freezes (true) or frees the bat (the bat is carried rigidly over a bridge).
    void FreezeBit(bool frozen);
    void UnfreezeBit();
    // Walks to the z of `position` (world units); reports PlayerMovedToNextStage on arrival.
    void MoveToNextZone(const engine::Vector3& position);
    bool IsMovingToNextZone() const { return isMovingToNextZone; }
    // A hit outside fever: pushed back by one life's share of boyDistanceToFall, then tinted.
    void Stagger();
    // The hit tint alone: jumps to a mix of the stagger colour and fades back.
    void StaggerColor();
    // The fall: a free body thrown back and up, tumbling, with the bat let go.
    void DeathAnim();
    // Asked by the flow when a zone's last ball is hit; the super swing runs on, so nothing.
    void StopSuperSwing();

    // --- counter hits and the super swing (docs/counter-hit.md) ---
    // His yaw is at least 45 degrees to either side (yaw in [45, 315] read in [0, 360)).
    bool IsReadyForACounterHit();
    // Past +45 degrees: true; past -45 degrees: false; between: the last answer (starts false).
    bool IsTurnedRight();
    // The whip through 180 degrees to the other side at boyCounterHitRotationSpeed; nothing while
    // a counter hit runs.
    void PerformCounterHit();
    // The fever-powered sweep from one side to the other while running that way; spends the
    // energy. Nothing while one runs or without energy.
    void SuperSwingRight();
    void SuperSwingLeft();
    bool IsCounterHitting() const { return counterHitRoutine.Running(); }
    bool IsSuperSwinging() const { return superSwingRoutine.Running(); }

    // --- power-ups ---
    void SuperBitPowerUp();
    void SuperSpinPowerUp();
    void SuperClonesPowerUp();
    // Ends every running power-up without reporting PowerUpOver (the level ends by the chest).
    void StopPowerUps();
    // Destroys the clones (scene clearing).
    void DestroyClones();
    // A clone hit by a boss-rage ball.
    void DestroyClone(Boy* clone);
    bool SuperSpinIsOn() const { return superSpinIsOn; }
    bool SuperClonesIsOn() const { return superClonesIsOn; }
    bool SuperBitIsOn() const { return superBitIsOn; }

    // --- looks ---
    // Spins him to the left at boyChestRotationSpeed degrees per second while a chest opens.
    void StartChestRotation();
    void StopChestRotation();
    // Shows a perfect-streak stage on the bat (1 normal, 2 half-way to fever, 5 fever); clones too.
    void UpdatePerfect(int number);
    Perfect* GetPerfect() const { return perfect.Get(); }
    // The display's node (nullptr without a display).
    engine::Transform* PerfectTransform() const;
    // The character's own ball template.
    const engine::TemplateRef& BallTemplate() const { return myBall; }
    // Normal and big bat sizes (at creation, when the big bat starts and ends).
    void EnlargeBitMiddleSize();
    void EnlargeBit();
    // Makes this batter a clone: a shorter reach on the bat joint, nothing passed on.
    void SetClone();

    // --- references (creation takes them from the root object when the scene has not) ---
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;

    // --- scene (character template) ---
    float resetRotaionTimer = 0.7f;  // seconds of the turn back to facing forward
    engine::Ref<engine::Rigidbody> bit;  // the bat's body; its object is the bat node
    std::vector<engine::Ref<engine::Collider>> bitColliders;
    engine::Ref<engine::Collider> bitDeathCollider;
    engine::Ref<Perfect> perfect;
    std::vector<engine::Ref<engine::MeshRenderer>> allBoyParts;
    engine::TemplateRef myBall;
    engine::Ref<engine::Joint> stackJoint;  // batter to bat; its connected anchor sets the reach
    engine::Vector3 bitSuperSizePosition{0.0f, 0.0f, 3.65f};
    engine::Vector3 bitMiddleSizePosition{0.0f, 0.0f, 2.85f};
    engine::Vector3 bitSuperSizeScale{2.0f};
    engine::Vector3 bitMiddleSizeScale{1.5f};
    engine::Vector3 bitStartSizeScale{1.0f};
    engine::Vector3 boyDeathPushVector{0.0f, 1.0f, 0.0f};
    float boyDeathPushPowerMin = 10.0f;
    float boyDeathPushPowerMax = 27.0f;
    engine::Vector3 boyDeathRotateVector{1.0f, 1.5f, 0.0f};
    float boyDeathRotatePowerMin = 75.0f;
    float boyDeathRotatePowerMax = 200.0f;
    bool isClone = false;

    // --- state ---
    std::vector<engine::Ref<engine::SpringJoint>> bitJoints;  // filled at creation
    std::vector<engine::Vector4> boyPartsColors;              // filled at creation
    std::vector<engine::Ref<Boy>> clones;
    engine::Ref<engine::Object> hurricaneParticle;
    bool isRotatingRight = false;
    bool moveRight = false;
    float speedMod = 1.0f;
    bool bitFrozen = false;
    bool isTurnedRight = false;         // the last answer of IsTurnedRight
    bool isReadyForACounterHit = false;  // the last answer of IsReadyForACounterHit
    engine::RoutineHandle counterHitRoutine;
    engine::RoutineHandle superSwingRoutine;
    engine::RoutineHandle superSwingStopDelayedRoutine;

    // --- the operations the flow asked for, in order (read by the flow tests) ---
    engine::RecentList<std::string> calls;
    int Count(const std::string& call) const;

protected:
    void OnCreate() override;
    // Whether the power-up offer is on screen (the walk over the bridge almost stops meanwhile).
    virtual bool IsPowerUpOfferShown() const;

private:
    // Reports the end of a power-up to the flow.
    void ReportPowerUpOver();
    GameData* Data() const;
    engine::Rigidbody* Body() const;
    engine::Object* BitNode() const;
    engine::Object* ParentNode() const;
    void Step(bool right);
    void Rotate(bool right);
    void MoveTransform(bool right);
    // Degrees of one frame's turn, signed (+ right).
    float TurnAngle(bool right) const;
    void SetBitSize(const engine::Vector3& position, const engine::Vector3& scale, float anchorZ);
    void SpringRule();
    void SuperSpinIsOver();
    void SuperClonesIsOver();
    void NextStageSuperClonesIsOver();
    void DestroyCloneObjects();
    void DestroySpinEffect();

    engine::Routine ResetRotationRoutine();
    engine::Routine MoveToNextZoneRoutine(engine::Vector3 target);
    engine::Routine StaggerRoutine();
    engine::Routine StaggerColorRoutine();
    engine::Routine SuperBitTimer();
    engine::Routine SuperSpinTimer();
    engine::Routine SuperClonesTimer();
    engine::Routine ChestSpin();
    engine::Routine CounterHitRight();
    engine::Routine CounterHitLeft();
    void SuperSwing(bool right);
    engine::Routine SuperSwingRoutine(bool right);
    engine::Routine SuperSwingStopDelayed();
    // The x a super swing's long steps may reach before a side border (world units).
    float SwingLimitX(bool right) const;

    bool canMoveRight = true;
    bool canMoveLeft = true;
    bool superSpinIsOn = false;
    bool superClonesIsOn = false;
    bool superBitIsOn = false;
    bool isMovingToNextZone = false;
    int bitConstrains = 0;
    // "Ever started" marks of the power-up timers (their ends differ from never having run).
    bool superBitTimerStarted = false;
    bool superSpinTimerStarted = false;
    bool superClonesTimerStarted = false;

    engine::RoutineHandle resetRotationRoutine;
    engine::RoutineHandle moveToNextZoneRoutine;
    engine::RoutineHandle staggerRoutine;
    engine::RoutineHandle staggerColorRoutine;
    engine::RoutineHandle superBitTimer;
    engine::RoutineHandle superSpinTimer;
    engine::RoutineHandle superClonesTimer;
    engine::RoutineHandle chestSpin;

};
