/*
 * Moves and turns the batter, keeps his bat at its size and in his hands, and plays his hit,
 * death, swing and power-up sequences. A step goes through Step, which turns him and then shifts
 * him and his clones sideways; longer actions run as routines that advance once per frame or
 * physics step. Starting such an action first stops its previous routine, so two runs do not write
 * the same pose or colours. Flags in the shared game data, such as BoySuperSwing and
 * BoyPerformsCounterHit, decide what steps and turns may do meanwhile. Ends of power-ups are
 * reported to the game core.
 */
#include "game/batter/Boy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Border.h"
#include "game/batter/Perfect.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/FeverUI.h"
#include "game/ui/GameUI.h"
#include "game/world/Level.h"
#include "game/world/PowerUpsManager.h"

namespace {
using engine::Vector3;
using engine::Vector4;

// For a pure yaw of 90 degrees the rotation's y component is sin(45 degrees), for 45 degrees
// sin(22.5 degrees).
const float kHalfTurnY = std::sin(45.0f * engine::kDeg2Rad);
const float kQuarterTurnY = std::sin(22.5f * engine::kDeg2Rad);
// How far inside a side border's centre a super swing's strides end (world units): the border
// box's half width (0.5) and the batter's own radius with a margin.
constexpr float kSwingBorderMargin = 1.0f;

// Clamping keeps a late frame, where t passes 1, at colour b instead of beyond it.
Vector4 LerpColor(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * engine::Clamp01(t); }
}  // namespace

// --- creation ---

void Boy::OnCreate() {
    // References that are already set win; the game manager fills in just the missing ones.
    if (GameManager* gm = GameManager::instance()) {
        if (!gameData) gameData = gm->GetGameData();
        if (!gameCore) gameCore = gm->GetGameCore();
    }
    // Collected once here, so SpringRule can run at each size change without a search. The entries
    // are weak in use: SpringRule skips joints destroyed since.
    if (engine::Object* bat = BitNode())
        for (engine::SpringJoint* joint : bat->GetComponentsInChildren<engine::SpringJoint>(true))
            bitJoints.emplace_back(joint);
    // The colours match allBoyParts index by index, so a missing part still gets an entry (white).
    // These saved colours are what the hit tint fades back to.
    boyPartsColors.clear();
    for (const auto& part : allBoyParts)
        boyPartsColors.push_back(part ? part->GetMaterial().Color() : Vector4(1.0f));
    GameData* data = Data();
    // The search starts at the parent node because the bat hangs beside the batter, not under him.
    if (data && !data->DEBUG_showPlayer)
        for (engine::MeshRenderer* renderer : ParentNode()->GetComponentsInChildren<engine::MeshRenderer>(true))
            renderer->SetEnabled(false);
    if (engine::Rigidbody* body = Body()) body->isKinematic = true;
    // Runs after the joints are collected, since it ends in SpringRule, which works on that list.
    EnlargeBitMiddleSize();
}

GameData* Boy::Data() const { return gameData.Get(); }

engine::Rigidbody* Boy::Body() const { return GetObject().GetComponent<engine::Rigidbody>(); }

engine::Object* Boy::BitNode() const {
    engine::Rigidbody* body = bit.Get();
    return body ? &body->GetObject() : nullptr;
}

// Falls back to the batter's own object, so callers may use the result without a null check.
engine::Object* Boy::ParentNode() const {
    engine::Object* parent = GetTransform().Parent();
    return parent ? parent : &GetObject();
}

// Counts how often a named action was logged; the actions append their own names to calls.
int Boy::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// --- steps and turns ---

void Boy::MoveRight() { Step(true); }
void Boy::MoveLeft() { Step(false); }

// During a super spin a step merely picks the direction, and SuperSpinTimer turns him each frame.
// While the stage changes he steps without turning.
void Boy::Step(bool right) {
    GameData* data = Data();
    if (!data) return;
    if (superSpinIsOn)
        isRotatingRight = right;  // the spin routine does the turning
    else if (!data->BoyChangingStage)
        Rotate(right);
    // Comes after Rotate, which compares moveRight with the new side to notice a change of
    // direction; MoveTransform overwrites moveRight.
    MoveTransform(right);
}

// Shifts the batter one stride and passes the step on to his clones. Callers have checked that the
// game data exists.
void Boy::MoveTransform(bool right) {
    GameData* data = Data();
    // The clones step before the batter's own border check, so they keep moving when he himself is
    // blocked.
    for (const auto& clone : clones) {
        if (Boy* c = clone.Get()) {
            if (right)
                c->MoveRight();
            else
                c->MoveLeft();
        }
    }
    if (!(right ? canMoveRight : canMoveLeft) || !data->BoyCanMove) return;
    // On a change of side, leftover sideways speed from physics would work against the new
    // direction. During the walk to the next zone the velocity is left alone.
    if (moveRight != right) {
        if (!isMovingToNextZone)
            if (engine::Rigidbody* body = Body()) body->SetVelocity(Vector3(0.0f));
        moveRight = right;
    }
    const float speed = superSpinIsOn ? data->boySuperSpinPowerUpMoveSpeed : data->BoyMoveSpeed();
    // Strides are scaled by 0.75, except on the bridge with the new control, which has its own
    // factor.
    const float k = (isMovingToNextZone && data->bridgeNewControl) ? data->bridgeSideSpeedModifier : 0.75f;
    // The fixed step length, not the frame time: a frame of dragging moves the same distance
    // whatever the frame rate.
    float distance = speed * engine::Time::PhysicsStep() * k;
    if (data->BoySuperSwing) {
        // The fever's energy drives the sweep: unclamped to the right, at most 4 to the left.
        const float energy = right ? static_cast<float>(data->energyCounter)
                                   : engine::Clamp(static_cast<float>(data->energyCounter), 0.0f, 4.0f);
        // An energy of 6 multiplies the stride by 6 to the right but by 4 to the left, each time
        // also by energySpeedModifier.
        distance *= data->energySpeedModifier * energy;
        // Long strides could jump past a side border between two physics contacts: they end at it.
        Vector3 p = GetTransform().Position();
        const float limit = SwingLimitX(right);
        // The inner max and min keep a batter who already stands past the limit from being pulled
        // back. With a right limit of 9.5, a stride of 3 from x = 9 ends at 9.5, while from x = 10
        // he stays at 10.
        p.x = right ? std::min(p.x + distance, std::max(p.x, limit)) : std::max(p.x - distance, std::min(p.x, limit));
        GetTransform().SetPosition(p);
        return;
    }
    GetTransform().Translate(Vector3(right ? distance : -distance, 0.0f, 0.0f), engine::Space::World);
}

// Turns him by one frame's angle and remembers the side for the super spin. A counter hit drives
// the rotation itself, so turns are refused until it has ended.
void Boy::Rotate(bool right) {
    GameData* data = Data();
    if (data->BoyPerformsCounterHit) return;
    if (moveRight != right)
        if (engine::Rigidbody* body = Body()) body->SetAngularVelocity(Vector3(0.0f));
    float angle = TurnAngle(right);
    if (data->MyCohort() == "Control_Faster_Speed") angle *= data->speedModifier;
    GetTransform().Rotate(Vector3(0.0f, angle, 0.0f), engine::Space::Self);
    isRotatingRight = right;
}

// Degrees to turn in this frame, positive to the right. The half-turn limit holds just with
// control180Enabled and outside the reverted cohort; otherwise he can turn all the way round.
float Boy::TurnAngle(bool right) const {
    GameData* data = Data();
    const float dt = engine::Time::DeltaTime();
    const float sign = right ? 1.0f : -1.0f;
    const bool revert = data->MyCohort() == "Control_Revert_Rotation";
    if (data->control180Enabled && !revert) {
        // The spin skips the limit below, which would stop it at 90 degrees.
        if (superSpinIsOn) return sign * data->boySuperSpinPowerUpRotationSpeed * dt;
        // Half a turn to either side at most, read from the quaternion's y (sin of half the yaw).
        const float y = GetTransform().Rotation().y;
        // Each side is tested alone, so at yaw 90 (y about 0.707) turning right gives 0 while
        // turning left still works. The test precedes the turn, so the last frame may end slightly
        // past 90.
        const bool free = right ? y < kHalfTurnY : y > -kHalfTurnY;
        return free ? sign * data->BoyRotationSpeed() * dt : 0.0f;
    }
    const float speed = superSpinIsOn ? data->boySuperSpinPowerUpRotationSpeed : data->BoyRotationSpeed();
    // The reverted cohort flips the sign for the super spin as well.
    return (revert ? -sign : sign) * speed * dt;
}

// Blocking the right side also tells the spawner to serve to the left, where he can still go.
// Unblocking leaves the spawner as it is.
void Boy::SetCanMoveRight(bool value) {
    canMoveRight = value;
    if (!value)
        if (GameData* data = Data())
            if (BallSpawner* spawner = data->ballSpawner.Get()) spawner->SpawnDirectionToLeft();
}

void Boy::SetCanMoveLeft(bool value) {
    canMoveLeft = value;
    if (!value)
        if (GameData* data = Data())
            if (BallSpawner* spawner = data->ballSpawner.Get()) spawner->SpawnDirectionToRight();
}

// Entering a border goes through the setters so that the spawner hears of it; leaving one needs
// just the flag.
void Boy::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().CompareTag("BorderLeft")) SetCanMoveLeft(false);
    if (other.GetObject().CompareTag("BorderRight")) SetCanMoveRight(false);
}

void Boy::OnTriggerExit(engine::Collider& other) {
    if (other.GetObject().CompareTag("BorderLeft")) canMoveLeft = true;
    if (other.GetObject().CompareTag("BorderRight")) canMoveRight = true;
}

// --- bat sizes ---

void Boy::EnlargeBitMiddleSize() {
    // Without game data the modifier is 1. Position, scale and anchor share the one factor, so the
    // hands joint stays matched to the bat: a modifier of 1.2 gives an anchor of -1.8.
    const float m = Data() ? Data()->batSizeModifier : 1.0f;
    SetBitSize(m * bitMiddleSizePosition, m * bitMiddleSizeScale, -1.5f * m);
}

void Boy::EnlargeBit() {
    const float m = Data() ? Data()->batSizeModifier : 1.0f;
    SetBitSize(m * bitSuperSizePosition, m * bitSuperSizeScale, -1.575f * m);
}

// Places, turns and scales the bat, then moves the hands joint's anchor to suit. Both steps belong
// together; a new scale with the old anchor would let the joint pull the bat out of place.
void Boy::SetBitSize(const Vector3& position, const Vector3& scale, float anchorZ) {
    if (engine::Object* bat = BitNode()) {
        engine::Transform& me = GetTransform();
        const engine::Transform* holder = bat->transform.ParentTransform();
        // True in the normal tree, where the holder is the batter's sibling. While FreezeBit has
        // the holder under the batter, or without a holder, plain local values are enough.
        if (holder && holder->Parent() == me.Parent()) {
            // The bat's node sits beside the batter: the position is measured from where he
            // stands now, so a bat that changes size mid-zone stays in his hands (at creation,
            // with him at the root's origin, this is the plain local position).
            const engine::Transform* root = holder->ParentTransform();
            // Gives the point in the space of the parent both share. With him at (3, 0, 0), the
            // holder at (0, 1.2, 0) and position (0, 0, 1), yaw 0 gives (3, 1.2, 1) and yaw 90
            // gives (4, 1.2, 0).
            const Vector3 inRoot = me.LocalPosition() + me.LocalRotation() * (holder->LocalPosition() + position);
            bat->transform.SetPosition(root ? root->TransformPoint(inRoot) : inRoot);
            bat->transform.SetRotation(me.Rotation());
        } else {
            bat->transform.SetLocalPosition(position);
            bat->transform.SetLocalRotation(me.LocalRotation());
        }
        bat->transform.SetLocalScale(scale);
    }
    if (engine::Joint* joint = stackJoint.Get()) {
        // Automatic anchoring goes off first, so that the anchor set by hand is the one that
        // counts.
        joint->autoConfigureConnectedAnchor = false;
        joint->connectedAnchor = Vector3(0.0f, 0.0f, anchorZ);
    }
    SpringRule();
}

// Brings each of the bat's springs to strength 100. A joint found at 500 keeps its tolerance in
// that pass; a later pass reads 100 and sets the tolerance to 0.
void Boy::SpringRule() {
    for (const auto& ref : bitJoints) {
        engine::SpringJoint* joint = ref.Get();
        if (!joint) continue;
        const bool keepsTolerance = joint->spring == 500.0f;
        joint->spring = 100.0f;
        if (!keepsTolerance) joint->tolerance = 0.0f;
    }
}

void Boy::SetClone() {
    // Marks the batter as a copy: his swing then leaves the shared flags, the energy and the fever
    // bar alone, and he passes nothing on to further clones.
    isClone = true;
    if (engine::Joint* joint = stackJoint.Get()) {
        joint->autoConfigureConnectedAnchor = false;
        // A fixed anchor that replaces the one from SetBitSize and ignores batSizeModifier.
        joint->connectedAnchor = Vector3(0.0f, 0.0f, -1.2f);
    }
    SpringRule();
}

// --- hit reaction ---

void Boy::Stagger() {
    calls.emplace_back("Stagger");
    // A hit during a running stagger starts over from where he stands, so the new step back adds
    // to the distance already covered.
    StopRoutine(staggerRoutine);
    staggerRoutine = StartRoutine(StaggerRoutine());
    StopRoutine(staggerColorRoutine);
    staggerColorRoutine = StartRoutine(StaggerColorRoutine());
}

engine::Routine Boy::StaggerRoutine() {
    GameData* data = Data();
    if (!data) co_return;
    const float z0 = GetTransform().Position().z;
    // Each hit costs one share of the fall distance: 6 units and 3 lives give 2 units back. The
    // fallback of 1 avoids a division by zero.
    const float lifes = data->boyBasicLifes > 0.0f ? data->boyBasicLifes : 1.0f;
    const float z1 = z0 - data->boyDistanceToFall / lifes;
    const float timer = data->boyStaggerTimer;
    float t = 0.0f;
    while (true) {
        t += engine::Time::DeltaTime();
        // The position is read anew each frame and just z replaced, so sideways steps during the
        // stagger are kept.
        Vector3 p = GetTransform().Position();
        // A timer of 0 puts him at the end point in the first pass, and the loop ends there.
        p.z = timer > 0.0f ? engine::Lerp(z0, z1, t / timer) : z1;
        GetTransform().SetPosition(p);
        if (t >= timer) break;
        co_await engine::NextFrame{};
    }
    if (engine::Rigidbody* body = Body()) body->SetVelocity(Vector3(0.0f));
}

void Boy::StaggerColor() {
    calls.emplace_back("StaggerColor");
    StopRoutine(staggerColorRoutine);
    staggerColorRoutine = StartRoutine(StaggerColorRoutine());
}

engine::Routine Boy::StaggerColorRoutine() {
    GameData* data = Data();
    if (!data) co_return;
    const float timer = data->boyStaggerColorTimer;
    float t = 0.0f;
    while (t < timer) {
        for (std::size_t i = 0; i < allBoyParts.size() && i < boyPartsColors.size(); ++i) {
            if (engine::MeshRenderer* part = allBoyParts[i].Get()) {
                // Mixes the part's own colour into the hit colour, then fades that to the own
                // colour. With a percentage of 0.25 a part starts at three quarters hit colour and
                // is at three eighths halfway through.
                const Vector4 hit = LerpColor(data->boyStaggerColor, boyPartsColors[i], data->boyStaggerColorLerpPercent);
                part->GetMaterial().SetColor(LerpColor(hit, boyPartsColors[i], t / timer));
            }
        }
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    // The loop ends before the fade is complete, so the exact colours are set here. This also
    // covers a timer of 0, where the loop does not run.
    for (std::size_t i = 0; i < allBoyParts.size() && i < boyPartsColors.size(); ++i)
        if (engine::MeshRenderer* part = allBoyParts[i].Get()) part->GetMaterial().SetColor(boyPartsColors[i]);
}

// --- reset of movement ---

void Boy::ResetMovement() {
    calls.emplace_back("ResetMovement");
    StopRoutine(resetRotationRoutine);
    resetRotationRoutine = StartRoutine(ResetRotationRoutine());
    if (engine::Rigidbody* body = Body()) body->SetVelocity(Vector3(0.0f));
}

engine::Routine Boy::ResetRotationRoutine() {
    // Each Euler angle in [0, 360) travels linearly to 0, so 350 goes down through 180.
    const Vector3 start = GetTransform().LocalEulerAngles();
    float t = 0.0f;
    while (t < resetRotaionTimer) {
        t += engine::Time::DeltaTime();
        const float f = resetRotaionTimer > 0.0f ? engine::Clamp01(t / resetRotaionTimer) : 1.0f;
        GetTransform().SetLocalEulerAngles(start * (1.0f - f));
        if (t >= resetRotaionTimer) break;
        co_await engine::NextFrame{};
    }
    // Sets the exact upright pose, also when the timer is 0 and the loop was skipped.
    GetTransform().SetLocalRotation(engine::kIdentity);
}

// --- walk to the next zone ---

void Boy::MoveToNextZone(const Vector3& position) {
    calls.emplace_back("MoveToNextZone");
    // The clones end before he departs; the core hears of it only if one was still there.
    NextStageSuperClonesIsOver();
    // Kinematic for the walk, because the routine writes his position directly; the routine hands
    // him back to physics on arrival.
    if (engine::Rigidbody* body = Body()) body->isKinematic = true;
    const Vector3 here = GetTransform().Position();
    // Set before the routine starts, so steps during its opening wait already follow the bridge
    // rules.
    isMovingToNextZone = true;
    StopRoutine(moveToNextZoneRoutine);
    // Just the z of the given position is used; x and y are his own.
    moveToNextZoneRoutine = StartRoutine(MoveToNextZoneRoutine(Vector3(here.x, here.y, position.z)));
}

// Walks him along z in physics steps. Here t is walking time, not clock time: speedMod slows it
// while a power-up offer is shown, so the walk stretches without a jump.
engine::Routine Boy::MoveToNextZoneRoutine(Vector3 target) {
    GameData* data = Data();
    if (!data) co_return;
    const float departure = data->levelType == GameData::LevelTypeCars ? 0.5f : 0.3f;
    co_await engine::WaitGameTime{departure};
    if (AudioManager* audio = data->audioManager.Get()) audio->StartPlayFootstep();
    speedMod = 1.0f;
    float t = 0.0f;
    const float startZ = GetTransform().Position().z;
    while (true) {
        co_await engine::NextPhysicsStep{};
        // Read on each step, so a changed duration takes effect during the walk.
        const float timer = data->BoyMoveToNextZoneTimer();
        const float step = engine::Time::PhysicsStep();
        if (t >= timer) {
            Vector3 p = GetTransform().Position();
            // Arrival sets the exact target, since the last interpolated step falls short of it.
            p.z = target.z;
            GetTransform().SetPosition(p);
            // The core is told while isMovingToNextZone is still set and the body still kinematic;
            // he is released afterwards.
            if (GameCore* core = gameCore.Get()) core->PlayerMovedToNextStage();
            if (AudioManager* audio = data->audioManager.Get()) audio->StopPlayFootstep();
            isMovingToNextZone = false;
            if (engine::Rigidbody* body = Body()) body->isKinematic = false;
            co_return;
        }
        // When he may not move or time stands still, t does not advance, so the walk resumes from
        // the same spot.
        if (data->BoyCanMove && engine::Time::TimeScale() > 0.0f) {
            Vector3 p = GetTransform().Position();  // x and y stay his: he may still step sideways
            p.z = engine::Lerp(startZ, target.z, timer > 0.0f ? t / timer : 1.0f);
            GetTransform().SetPosition(p);
            const bool offer = IsPowerUpOfferShown();
            const float goal = offer ? 0.05f : 1.0f;
            const float rate = offer ? 8.0f : 3.0f;
            // Eases towards the goal instead of switching. With a step of 0.02, an offer moves
            // speedMod from 1 to 0.848 in the first step; afterwards it recovers at the slower
            // rate of 3.
            speedMod = engine::Lerp(speedMod, goal, step * rate);
            t += step * speedMod;
        }
    }
}

bool Boy::IsPowerUpOfferShown() const {
    GameData* data = Data();
    const PowerUpsManager* manager = data ? data->powerUpsManager.Get() : nullptr;
    return manager && manager->IsPowerUpTabShown();
}

// --- bat freeze ---

void Boy::FreezeBit(bool frozen) {
    // Passing false is the same as calling UnfreezeBit.
    if (!frozen) {
        UnfreezeBit();
        return;
    }
    calls.emplace_back("FreezeBit");
    bitFrozen = true;
    if (engine::Rigidbody* body = bit.Get()) {
        // Saved for UnfreezeBit to restore. Freezes and unfreezes must alternate, as a second
        // freeze would save the frozen state itself.
        bitConstrains = body->constraints;
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
        // Under the batter's own node the holder follows his moves and turns, so the locked bat
        // travels with him.
        if (engine::Object* holder = body->GetTransform().Parent()) holder->transform.SetParent(&GetObject(), true);
    }
}

void Boy::UnfreezeBit() {
    calls.emplace_back("UnfreezeBit");
    bitFrozen = false;
    if (engine::Rigidbody* body = bit.Get()) {
        // Returns the holder to its place beside him; nothing to do if it is already there.
        if (engine::Object* holder = body->GetTransform().Parent(); holder && holder != ParentNode())
            holder->transform.SetParent(ParentNode(), true);
        // Keeps the bat's yaw and drops pitch and roll, so it is level again before its old
        // constraints apply.
        const float yaw = body->GetTransform().EulerAnglesWorld().y;
        body->GetTransform().SetRotation(engine::Euler(0.0f, yaw, 0.0f));
        body->constraints = bitConstrains;
    }
}

// --- death ---

void Boy::DeathAnim() {
    calls.emplace_back("DeathAnim");
    GameData* data = Data();
    // Power-ups end first, while the tree is whole: the spin's end resets his rotation, which must
    // not happen once he falls.
    if (superSpinIsOn) SuperSpinIsOver();
    NextStageSuperClonesIsOver();
    StopRoutine(staggerColorRoutine);
    staggerColorRoutine = StartRoutine(StaggerColorRoutine());

    engine::Rigidbody* body = Body();
    if (body) {
        // From here on physics moves him: no longer kinematic, with gravity and free to tumble.
        body->isKinematic = false;
        body->useGravity = true;
        body->constraints = engine::RigidbodyConstraints::None;
    }
    if (engine::Rigidbody* bat = bit.Get()) {
        bat->constraints = engine::RigidbodyConstraints::None;
        bat->useGravity = true;
    }
    if (Perfect* display = perfect.Get()) {
        display->StopPerfectHit();
        display->DeactivatePerfect();
    }
    // With the springs gone the bat drops freely instead of being drawn back to the batter.
    if (engine::Object* bat = BitNode())
        for (engine::SpringJoint* joint : bat->GetComponents<engine::SpringJoint>()) engine::Destroy(joint);
    // The playing colliders give way to the spare one meant for the fall.
    for (const auto& collider : bitColliders)
        if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
    if (engine::Collider* c = bitDeathCollider.Get()) c->SetEnabled(true);
    if (engine::Joint* joint = GetObject().GetComponentInChildren<engine::Joint>(true)) engine::Destroy(joint);

    if (body && data) {
        // Clamping a long backward vector turns the power into its length: a power of 8 gives (0,
        // 0, -8), and anything above 100 counts as 100.
        const Vector3 fallBack = engine::ClampMagnitude(Vector3(0.0f, 0.0f, -100.0f), data->boyDeathFallBackPower);
        const float push = engine::Random::Range(boyDeathPushPowerMin, boyDeathPushPowerMax);
        // His own motion is magnified and then capped, so even a slight drift shows in the fall: a
        // speed of 0.05 becomes 5, a speed of 1 becomes 15. The spin below works the same with a
        // cap of 10.
        body->SetVelocity(engine::ClampMagnitude(body->Velocity() * 100.0f, 15.0f) + fallBack + boyDeathPushVector * push);
        const float spin = engine::Random::Range(boyDeathRotatePowerMin, boyDeathRotatePowerMax);
        body->SetAngularVelocity(engine::ClampMagnitude(body->AngularVelocity() * 100.0f, 10.0f) +
                                 boyDeathRotateVector * spin);
    }
}

void Boy::StopSuperSwing() {
    // The sweep ends by itself within a fraction of a second; the flow's request changes nothing.
    calls.emplace_back("StopSuperSwing");
}

// --- counter hits ---

bool Boy::IsReadyForACounterHit() {
    // Ready when turned at least 45 degrees to either side. The yaw runs from 0 to 360, so 300 (60
    // to the left) counts and 350 does not.
    const float yaw = engine::EulerAngles(GetTransform().Rotation()).y;
    isReadyForACounterHit = yaw >= 45.0f && yaw <= 315.0f;
    return isReadyForACounterHit;
}

// Within 45 degrees of straight ahead the last answer stands, so small turns do not flip the side.
// Yaw 30 has y = 0.26, below the threshold of 0.38, and changes nothing; yaw 60 has y = 0.5 and
// means right.
bool Boy::IsTurnedRight() {
    const float y = GetTransform().Rotation().y;
    if (y > kQuarterTurnY)
        isTurnedRight = true;
    else if (y < -kQuarterTurnY)
        isTurnedRight = false;
    return isTurnedRight;
}

void Boy::PerformCounterHit() {
    calls.emplace_back("PerformCounterHit");
    GameData* data = Data();
    if (!data || data->BoyPerformsCounterHit) return;
    StopRoutine(counterHitRoutine);
    // He sweeps from the side he faces, through his back, to the other side.
    counterHitRoutine = StartRoutine(IsTurnedRight() ? CounterHitRight() : CounterHitLeft());
}

engine::Routine Boy::CounterHitRight() {
    GameData* data = Data();
    // Built as a turn, never from Euler angles: yaw -90 must read y = -0.707 (see docs).
    GetTransform().SetRotation(engine::AngleAxis(90.0f, engine::axis::up));
    if (Perfect* display = perfect.Get()) display->StartCounterHit();
    while (true) {
        co_await engine::NextFrame{};
        const float speed = data ? data->boyCounterHitRotationSpeed : 800.0f;
        // Clockwise seen from above: from facing right through his back to facing left.
        GetTransform().Rotate(Vector3(0.0f, speed * engine::Time::DeltaTime(), 0.0f), engine::Space::World);
        const float y = GetTransform().Rotation().y;
        // From 90 over 180 to 270 degrees the size of y stays at 0.707 or more, whichever sign the
        // quaternion takes, and drops below it past 270. At 800 degrees per second the sweep lasts
        // about 0.23 seconds.
        if (y > -kHalfTurnY && y < kHalfTurnY) break;
    }
    // Removes the overshoot of the last frame.
    GetTransform().SetRotation(engine::AngleAxis(-90.0f, engine::axis::up));
    // Holds the end pose for one frame before turns are allowed again.
    co_await engine::NextFrame{};
    if (data) data->BoyPerformsCounterHit = false;
    if (Perfect* display = perfect.Get()) display->StopCounterHit();
}

// The mirror image: from facing left, through his back, to facing right.
engine::Routine Boy::CounterHitLeft() {
    GameData* data = Data();
    GetTransform().SetRotation(engine::AngleAxis(-90.0f, engine::axis::up));
    if (Perfect* display = perfect.Get()) display->StartCounterHit();
    while (true) {
        co_await engine::NextFrame{};
        const float speed = data ? data->boyCounterHitRotationSpeed : 800.0f;
        GetTransform().Rotate(Vector3(0.0f, -speed * engine::Time::DeltaTime(), 0.0f), engine::Space::World);
        const float y = GetTransform().Rotation().y;
        if (y > -kHalfTurnY && y < kHalfTurnY) break;
    }
    GetTransform().SetRotation(engine::AngleAxis(90.0f, engine::axis::up));
    co_await engine::NextFrame{};
    if (data) data->BoyPerformsCounterHit = false;
    if (Perfect* display = perfect.Get()) display->StopCounterHit();
}

// --- the super swing ---

void Boy::SuperSwingRight() { SuperSwing(true); }
void Boy::SuperSwingLeft() { SuperSwing(false); }

void Boy::SuperSwing(bool right) {
    GameData* data = Data();
    // Refuses a swing while one is running or without energy; the routine spends the energy when
    // it ends.
    if (!data || data->BoySuperSwing || data->energyCounter <= 0) return;
    calls.emplace_back(right ? "SuperSwingRight" : "SuperSwingLeft");
    // The clones must start before BoySuperSwing is set below, as the check above would turn them
    // away.
    if (!isClone)
        for (const auto& ref : clones)
            if (Boy* clone = ref.Get()) clone->SuperSwing(right);
    // The bat is carried rigidly while he is set to face the side he sweeps from.
    FreezeBit(true);
    GetTransform().SetLocalRotation(engine::AngleAxis(right ? -90.0f : 90.0f, engine::axis::up));
    UnfreezeBit();
    if (!isClone) {
        data->BoySuperSwing = true;
        data->BoyPerformsSuperSwing = true;
    }
    StopRoutine(superSwingRoutine);
    if (!isClone)
        if (AudioManager* audio = data->audioManager.Get()) audio->PlayWoosh();
    superSwingRoutine = StartRoutine(SuperSwingRoutine(right));
}

// Sweeps half a turn through the front, from -90 to 90 degrees for a right swing, with the bat
// enlarged and the batter striding along. A clone runs the turn too but leaves the shared state
// alone.
engine::Routine Boy::SuperSwingRoutine(bool right) {
    GameData* data = Data();
    if (!data) co_return;
    const float m = data->batSizeModifier;
    // With the super bat active the bat already has this scale, and the power-up decides when it
    // shrinks.
    if (!superBitIsOn)
        if (engine::Object* bat = BitNode()) bat->transform.SetLocalScale(m * bitSuperSizeScale);
    if (Perfect* display = perfect.Get()) display->StartCounterHit();
    while (true) {
        const float turn = data->boySuperSwingRotationSpeed * engine::Time::DeltaTime();
        GetTransform().Rotate(Vector3(0.0f, right ? turn : -turn, 0.0f), engine::Space::World);
        // The clones are carried along by this call, which passes the step on to them, so they do
        // not stride by themselves.
        if (!isClone) MoveTransform(right);
        const float y = GetTransform().LocalRotation().y;
        if (right ? y >= kHalfTurnY : y <= -kHalfTurnY) {
            GetTransform().SetLocalRotation(engine::AngleAxis(right ? 90.0f : -90.0f, engine::axis::up));
            break;
        }
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    if (Perfect* display = perfect.Get()) display->StopCounterHit();
    if (!isClone) {
        // Cleared before the energy is set to 0, so ordinary steps get their normal length back
        // instead of being multiplied by 0.
        data->BoySuperSwing = false;
        StopRoutine(superSwingStopDelayedRoutine);
        superSwingStopDelayedRoutine = StartRoutine(SuperSwingStopDelayed());
        data->energyCounter = 0;
        // The fever bar shows the energy spent.
        if (GameManager* gm = GameManager::instance())
            if (GameUI* ui = gm->GetGameUI())
                if (FeverUI* bar = ui->FeverUI()) bar->UpdateProgress(0.0f);
    }
    // Checked anew, so a super bat picked up during the sweep keeps its size.
    if (!superBitIsOn)
        if (engine::Object* bat = BitNode()) bat->transform.SetLocalScale(m * bitStartSizeScale);
}

engine::Routine Boy::SuperSwingStopDelayed() {
    // BoyPerformsSuperSwing outlasts the sweep by this delay, while BoySuperSwing is already off.
    co_await engine::WaitGameTime{0.2f};
    if (GameData* data = Data()) data->BoyPerformsSuperSwing = false;
}

float Boy::SwingLimitX(bool right) const {
    // Just inside the border the batter would touch (the zone's Border objects, x = +-10.5 in the
    // shipped levels); a level without borders sets no limit.
    float limit = right ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    // Borders are compared with where he stands now, so one he has already passed is ignored and
    // the nearest one ahead wins. A right border at 10.5 gives a limit of 9.5, a left one at -10.5
    // gives -9.5.
    const float x = GetTransform().Position().x;
    GameData* data = Data();
    Level* level = data ? data->CurrentLevel.Get() : nullptr;
    if (!level) return limit;
    for (const Border* border : level->GetObject().GetComponentsInChildren<Border>()) {
        const float bx = border->GetTransform().Position().x;
        if (right && border->isItRightBorder && bx > x) limit = std::min(limit, bx - kSwingBorderMargin);
        if (!right && !border->isItRightBorder && bx < x) limit = std::max(limit, bx + kSwingBorderMargin);
    }
    return limit;
}

// --- power-ups ---

void Boy::SuperBitPowerUp() {
    superBitIsOn = true;
    EnlargeBit();
    // A second pick-up starts the full time again, without reporting an end for the first.
    StopRoutine(superBitTimer);
    superBitTimer = StartRoutine(SuperBitTimer());
    superBitTimerStarted = true;
}

engine::Routine Boy::SuperBitTimer() {
    GameData* data = Data();
    if (!data) co_return;
    float t = 0.0f;
    while (t < data->powerUpTimer) {
        co_await engine::NextFrame{};
        if (data->boyIsPlaying) t += engine::Time::DeltaTime();  // paused on the bridge
    }
    ReportPowerUpOver();
    superBitIsOn = false;
    EnlargeBitMiddleSize();
}

void Boy::SuperSpinPowerUp() {
    GameData* data = Data();
    if (!data) return;
    StopRoutine(superSpinTimer);
    superSpinIsOn = true;
    superSpinTimer = StartRoutine(SuperSpinTimer());
    superSpinTimerStarted = true;
    // Clears the effect of a spin still running, so a second pick-up does not leave two.
    DestroySpinEffect();
    if (data->hurricaneVfx) {
        // Half his vertical scale below his position, and attached to him so that it follows.
        const Vector3 at = GetTransform().Position() - Vector3(0.0f, 0.5f * GetTransform().LocalScale().y, 0.0f);
        hurricaneParticle = &engine::Instantiate(data->hurricaneVfx, at, engine::kIdentity, &GetObject());
    }
}

engine::Routine Boy::SuperSpinTimer() {
    GameData* data = Data();
    if (!data) co_return;
    float t = 0.0f;
    while (t < data->powerUpTimer) {
        co_await engine::NextFrame{};
        if (data->boyIsPlaying) t += engine::Time::DeltaTime();
        // Turning goes on while the power-up's clock is paused; it depends just on his being
        // alive.
        if (data->boyIsAlive) Rotate(isRotatingRight);
    }
    // Must stay the last statement, because SuperSpinIsOver stops this very routine.
    SuperSpinIsOver();
}

// Called by the timer and by DeathAnim. The flag is cleared along with the routine, so steps turn
// him normally again, starting from straight ahead.
void Boy::SuperSpinIsOver() {
    StopRoutine(superSpinTimer);
    superSpinIsOn = false;
    DestroySpinEffect();
    GetTransform().SetLocalRotation(engine::kIdentity);
    ReportPowerUpOver();
}

void Boy::DestroySpinEffect() {
    if (engine::Object* effect = hurricaneParticle.Get()) engine::Destroy(effect);
    hurricaneParticle.Reset();
}

void Boy::SuperClonesPowerUp() {
    GameData* data = Data();
    if (!data) return;
    if (superClonesTimerStarted) SuperClonesIsOver();  // replaces the pair, reporting its end
    superClonesIsOn = true;
    StopRoutine(superClonesTimer);
    superClonesTimer = StartRoutine(SuperClonesTimer());
    superClonesTimerStarted = true;

    const engine::TemplateRef player = data->CurrentPlayer();
    if (!player) return;
    const Vector3 here = GetTransform().Position();
    float z = here.z;
    // The clones line up with the level's play position; his own z serves when there is no level.
    if (Level* level = data->CurrentLevel.Get()) z = level->CurrentPlayPos().z;
    // The clones' trees become siblings of his own tree, so they do not move with him except
    // through passed-on steps.
    engine::Object* holder = ParentNode()->transform.Parent();
    for (const float side : {1.0f, -1.0f}) {
        // One clone on each side: at x = 2 with a distance of 3 they stand at 5 and -1.
        const Vector3 at(here.x + side * data->clonesSpawnDistance, here.y, z);
        engine::Object& root = engine::Instantiate(player, at, GetTransform().Rotation(), holder);
        Boy* clone = root.GetComponentInChildren<Boy>(true);
        if (!clone) {
            engine::Log::Error("Clone template without a batter");
            engine::Destroy(&root);
            continue;
        }
        clone->SetClone();
        // Scaling the root shrinks or grows batter and bat together.
        root.transform.SetLocalScale(root.transform.LocalScale() * data->clonesScale);
        clones.emplace_back(clone);
    }
}

engine::Routine Boy::SuperClonesTimer() {
    GameData* data = Data();
    if (!data) co_return;
    float t = 0.0f;
    while (t < data->powerUpTimer) {
        co_await engine::NextFrame{};
        if (data->boyIsPlaying) t += engine::Time::DeltaTime();
    }
    SuperClonesIsOver();
}

// Reports the end in every case, unlike NextStageSuperClonesIsOver, which does so only while a
// clone is left.
void Boy::SuperClonesIsOver() {
    superClonesIsOn = false;
    StopRoutine(superClonesTimer);
    if (!isClone) DestroyCloneObjects();
    clones.clear();
    ReportPowerUpOver();
}

void Boy::NextStageSuperClonesIsOver() {
    // Looks for living clones rather than list entries, since entries may outlive their objects.
    const bool anyLeft = std::any_of(clones.begin(), clones.end(), [](const engine::Ref<Boy>& c) { return c.Get() != nullptr; });
    superClonesIsOn = false;
    StopRoutine(superClonesTimer);
    if (!anyLeft) {
        clones.clear();
        return;
    }
    if (!isClone) DestroyCloneObjects();
    clones.clear();
    ReportPowerUpOver();
}

void Boy::DestroyClone(Boy* clone) {
    GameData* data = Data();
    if (AudioManager* audio = data ? data->audioManager.Get() : nullptr) {
        audio->PlayPlayerHurt();
        audio->PlayTargetHit();
    }
    // Drops the clone and any entries already dead before destroying it, so the emptiness check
    // below counts just the living.
    clones.erase(std::remove_if(clones.begin(), clones.end(),
                                [clone](const engine::Ref<Boy>& c) { return !c || c.Get() == clone; }),
                 clones.end());
    // The parent node goes, which takes the clone's bat with it.
    if (clone) engine::Destroy(clone->ParentNode());
    // Losing the last clone ends the power-up at once, ahead of its timer.
    if (clones.empty()) SuperClonesIsOver();
}

void Boy::DestroyCloneObjects() {
    for (const auto& ref : clones)
        if (Boy* clone = ref.Get()) engine::Destroy(clone->ParentNode());
}

void Boy::DestroyClones() {
    calls.emplace_back("DestroyClones");
    // Removes the clones without stopping their timer or reporting an end.
    DestroyCloneObjects();
    clones.clear();
}

void Boy::StopPowerUps() {
    // Ends what is running without telling the core, unlike the regular ends. The spin stops where
    // it is; his rotation is not reset.
    calls.emplace_back("StopPowerUps");
    if (superSpinTimerStarted) {
        StopRoutine(superSpinTimer);
        superSpinIsOn = false;
        DestroySpinEffect();
    }
    if (superClonesTimerStarted) {
        superClonesIsOn = false;
        StopRoutine(superClonesTimer);
        DestroyCloneObjects();
        clones.clear();
    }
    if (superBitTimerStarted) {
        // The timer stops too: the level ends without a later PowerUpOver.
        StopRoutine(superBitTimer);
        superBitIsOn = false;
        // Runs after superBitIsOn is cleared and returns bat and anchor to the middle size.
        EnlargeBitMiddleSize();
    }
}

void Boy::ReportPowerUpOver() {
    if (GameCore* core = gameCore.Get()) core->PowerUpOver();
}

// --- looks ---

void Boy::StartChestRotation() {
    StopRoutine(chestSpin);
    chestSpin = StartRoutine(ChestSpin());
}

void Boy::StopChestRotation() { StopRoutine(chestSpin); }

engine::Routine Boy::ChestSpin() {
    // Runs until StopChestRotation; the minus sign turns him counterclockwise seen from above.
    while (true) {
        if (GameData* data = Data())
            GetTransform().Rotate(Vector3(0.0f, -data->boyChestRotationSpeed * engine::Time::DeltaTime(), 0.0f),
                                  engine::Space::World);
        co_await engine::NextFrame{};
    }
}

engine::Transform* Boy::PerfectTransform() const {
    Perfect* display = perfect.Get();
    return display ? &display->GetTransform() : nullptr;
}

void Boy::UpdatePerfect(int number) {
    GameData* data = Data();
    // The debug switch silences just his own display; the number still goes on to the clones,
    // which stop at the check below.
    if (data && data->DEBUG_showPlayer)
        if (Perfect* display = perfect.Get()) display->UpdatePerfect(number);
    if (isClone) return;
    for (const auto& ref : clones)
        if (Boy* clone = ref.Get()) clone->UpdatePerfect(number);
}
