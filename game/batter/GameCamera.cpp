/*
 * Keeps the scene's camera on the batter. While the follow runs unpaused it writes the camera's
 * position each frame, from the batter's position, two height and depth modifiers and the shake
 * vector. Position tweens change only those modifiers and shakes only that vector, so neither
 * moves the camera without the follow, while rotation and field of view are written directly. The
 * power-up look pauses the follow, moves the camera itself, then hands over to a tween that ends
 * the pause. The closing shot stops every routine first, because it too writes the camera
 * directly.
 */
#include "game/batter/GameCamera.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/world/PowerUpsManager.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Text for the log; snprintf cuts whatever does not fit into the 96 bytes, so huge coordinates
// shorten the text.
std::string VectorText(const Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

// The follow closes this share of its gap each frame is 1 - the factor.
constexpr float kFollowKeep = 0.925f;
// Sideways the fever follow is tighter. The factors count in frames: after 10 frames a gap of 1 is
// down to about 0.31 with 0.89, against about 0.46 with 0.925.
constexpr float kFeverFollowKeepAcross = 0.89f;
// The power-up look aims this far above the power-up.
const Vector3 kPowerUpAimLift{0.0f, 1.2f, 0.0f};
// The closing shot looks this far from the target towards the ball.
constexpr float kBallLookShare = 0.4f;

// The rotations are Euler angles. Start and bridge positions are offsets from the batter or his
// root, the ball position is an offset from the ball, and the start screen position is used as a
// world position.
struct Poses {
    Vector3 startPosition, bridgePosition, startScreenPosition, ballFollowPosition;
    Vector3 startRotation, bridgeRotation, deathRotation;
};

// One set shared by every camera, empty until a load succeeds; the optional tells "not loaded"
// apart from poses that are all zero.
std::optional<Poses>& LoadedPoses() {
    static std::optional<Poses> poses;
    return poses;
}

// Needs a non-null `why`. On failure `out` may already hold the components before the bad one, so
// callers should read into a value they can throw away.
bool ReadVector(const engine::json& object, const char* key, Vector3& out, std::string* why) {
    if (!object.contains(key)) {
        *why = std::string("\"") + key + "\" is missing";
        return false;
    }
    const engine::json& value = object[key];
    if (!value.is_array() || value.size() != 3) {
        *why = std::string("\"") + key + "\" must be an array of 3 numbers";
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!value[static_cast<size_t>(i)].is_number()) {
            *why = std::string("\"") + key + "\" must be an array of 3 numbers";
            return false;
        }
        out[i] = value[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

}  // namespace

// ===== scene values =====

bool GameCamera::LoadPoses(const std::string& text, const std::string& fileName, std::string* error) {
    std::string why;
    // Prefixes the file name and returns false, so a check can report and leave in one statement;
    // a null `error` just drops the message.
    auto fail = [&](const std::string& message) {
        if (error) *error = fileName + ": " + message;
        return false;
    };
    auto parsed = engine::ParseJson(text, &why);
    if (!parsed) return fail(why);
    if (!parsed->is_object() || !parsed->contains("GameCamera") || !(*parsed)["GameCamera"].is_object())
        return fail("\"GameCamera\" is missing");
    const engine::json& camera = (*parsed)["GameCamera"];
    // Filled locally and stored only after every check has passed, so a bad file leaves the
    // previously loaded set in force.
    Poses poses;
    const std::pair<const char*, Vector3*> fields[] = {
        {"startPosition", &poses.startPosition},           {"bridgePosition", &poses.bridgePosition},
        {"startScreenPosition", &poses.startScreenPosition}, {"ballFollowPosition", &poses.ballFollowPosition},
        {"startRotation", &poses.startRotation},           {"bridgeRotation", &poses.bridgeRotation},
        {"deathRotation", &poses.deathRotation},
    };
    // Stops at the first bad field.
    for (const auto& [key, out] : fields)
        if (!ReadVector(camera, key, *out, &why)) return fail("GameCamera." + why);
    // A pose behind the batter must stay behind him, or the play is seen from the targets' side.
    if (poses.startPosition.z >= 0.0f || poses.bridgePosition.z >= 0.0f)
        return fail("GameCamera.startPosition and bridgePosition must lie behind the batter (z < 0)");
    LoadedPoses() = poses;
    return true;
}

// Copies the shared set into one camera. If nothing can be loaded, the camera keeps the values it
// has, and the next call tries the file again.
void GameCamera::ApplyPoses(GameCamera& camera) {
    if (!LoadedPoses()) {
        // A scene built without the start-up check (tests, tools) reads the shipped file itself.
        std::string why;
        auto text = engine::Resources::LoadText(kPosesFile);
        if (!text)
            engine::Log::Error(std::string("Camera poses not applied: ") + kPosesFile + ": missing");
        else if (!LoadPoses(*text, kPosesFile, &why))
            engine::Log::Error("Camera poses not applied: " + why);
    }
    // LoadedPoses returns a reference, so this sees what the LoadPoses call above has just stored.
    const auto& poses = LoadedPoses();
    if (!poses) return;
    camera.startPosition = poses->startPosition;
    camera.bridgePosition = poses->bridgePosition;
    camera.startScreenPosition = poses->startScreenPosition;
    camera.ballFollowPosition = poses->ballFollowPosition;
    camera.startRotation = poses->startRotation;
    camera.bridgeRotation = poses->bridgeRotation;
    camera.deathRotation = poses->deathRotation;
}

// The next ApplyPoses reads the file again; cameras already filled keep their copies.
void GameCamera::ClearLoadedPoses() { LoadedPoses().reset(); }

// ===== helpers =====

engine::Object* GameCamera::Rig() const {
    // The node that carries the camera, which need not be this component's own object. It is null
    // without a camera, so callers test it before they move anything.
    engine::Camera* camera = view.Get();
    return camera ? &camera->GetObject() : nullptr;
}

Vector3 GameCamera::BoyPosition() const {
    const Boy* boy = gameData ? gameData->boy.Get() : nullptr;
    return boy ? boy->GetTransform().Position() : Vector3(0.0f);
}

// Pose targets are measured from the character's root, while the follow tracks the batter himself
// through BoyPosition.
Vector3 GameCamera::BoyParentPosition() const {
    const Boy* boy = gameData ? gameData->boy.Get() : nullptr;
    if (!boy) return Vector3(0.0f);
    // The character's root; a batter without one is his own parent node.
    const engine::Object* parent = boy->GetTransform().Parent();
    return parent ? parent->transform.Position() : boy->GetTransform().Position();
}

bool GameCamera::FreezeRotation() const { return gameData && gameData->DEBUG_freezeCameraRotation; }

void GameCamera::SetRotation(const Quaternion& rotation) {
    if (engine::Object* rig = Rig()) rig->transform.SetRotation(rotation);
}

void GameCamera::SetFov(float degrees) {
    if (engine::Camera* camera = view.Get()) camera->SetFieldOfView(degrees);
}

float GameCamera::FieldOfView() const {
    const engine::Camera* camera = view.Get();
    return camera ? camera->FieldOfView() : 0.0f;
}

// Fever widens or narrows the view only outside a boss fight; a boss fight keeps the base value
// even in fever.
float GameCamera::FovForState() const {
    return gameData && gameData->FeverMode && !gameData->isBossFight ? feverFov : baseFov;
}

// Gives the rotation that would look at `at` from where the camera stands, without turning the
// camera, so callers can blend towards it. The spare node is moved to the camera and does the
// turning; without one the direction is computed directly.
Quaternion GameCamera::LookFromCamera(const Vector3& at) {
    engine::Object* rig = Rig();
    if (!rig) return engine::kIdentity;
    engine::Object* spare = lookAtObj.Get();
    if (!spare) return engine::LookRotation(at - rig->transform.Position());
    spare->transform.SetPosition(rig->transform.Position());
    spare->transform.LookAt(at);
    return spare->transform.Rotation();
}

void GameCamera::StopEveryRoutine() {
    StopAllRoutines();
    tweens_.clear();
    // Cleared by hand, because the closing shot that would clear it at its end has just been
    // stopped.
    pullingBack_ = false;
}

// Finished tweens stay in the list until the next one starts, so the list's size alone would count
// too many.
int GameCamera::RunningTweens() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const engine::RoutineHandle& h) { return h.Running(); }));
}

// Drops the handles of finished tweens only; one that is still running is not stopped by a new
// one.
void GameCamera::StartRotationTween(const Vector3& from, const Vector3& to) {
    rotationTarget_ = to;
    std::erase_if(tweens_, [](const engine::RoutineHandle& h) { return !h.Running(); });
    tweens_.push_back(StartRoutine(RotationTween(from, to)));
}

// `to` is given without `offset`, because PositionTween adds it; `from` must already contain it.
void GameCamera::StartPositionTween(const Vector3& from, const Vector3& to) {
    positionTarget_ = to;
    std::erase_if(tweens_, [](const engine::RoutineHandle& h) { return !h.Running(); });
    tweens_.push_back(StartRoutine(PositionTween(from, to)));
}

// ===== fixed poses =====

void GameCamera::Initialize() {
    if (GameManager* gm = GameManager::instance()) {
        gameData = gm->GetGameData();
        gameCore = gm->GetGameCore();
    }
    // A camera already set on the component wins over the scene's main one. If neither exists,
    // setup still goes on, since the helpers do nothing without a camera.
    if (!view) view = engine::Camera::Main();
    if (!view) engine::Log::Error("GameCamera: the scene has no camera to drive");
    if (!lookAtObj) lookAtObj = &GetObject().GetScene().CreateObject("CameraLookAt", &GetObject());
    offset = Vector3(0.0f);
    generalPosition = startScreenPosition;
    if (engine::Object* rig = Rig())
        rig->transform.SetPositionAndRotation(startScreenPosition + kStartScreenAdjust, engine::Euler(bridgeRotation));
    SetFov(baseFov);
    initialized_ = true;
}

// Everything is stopped first; a follow left running would pull the camera off this pose on the
// next frame.
void GameCamera::StockPosition() {
    StopEveryRoutine();
    if (engine::Object* rig = Rig()) {
        rig->transform.SetPosition(startScreenPosition + kStartScreenAdjust + offset);
        if (!FreezeRotation()) rig->transform.SetRotation(engine::Euler(bridgeRotation));
    }
    bridgeRotationFlag = false;
}

// Unlike StockPosition this takes the start rotation and leaves the routines alone, so a running
// follow carries on from here.
void GameCamera::ResetPositionHard() {
    generalPosition = startScreenPosition + kStartScreenAdjust + offset;
    if (engine::Object* rig = Rig()) {
        rig->transform.SetPosition(generalPosition);
        if (!FreezeRotation()) rig->transform.SetRotation(engine::Euler(startRotation));
    }
    bridgeRotationFlag = false;
}

// ===== tweens =====

engine::Routine GameCamera::RotationTween(Vector3 from, Vector3 to) {
    // Blends the Euler angles one by one, not along the shortest turn: from 350 to 10 degrees it
    // would pass through 180. Pose angles should therefore be written in a matching range.
    if (FreezeRotation()) co_return;
    float t = 0.0f;
    while (true) {
        if (t >= rotationChangeTimer) {
            if (!bridgePowerUpFlag) SetRotation(engine::Euler(to));
            co_return;
        }
        t += engine::Time::DeltaTime();
        // During the power-up look the time still runs but nothing is written, so the two do not
        // fight over the rotation.
        if (!bridgePowerUpFlag) SetRotation(engine::Euler(engine::Lerp(from, to, Clamp01(t / rotationChangeTimer))));
        co_await engine::NextFrame{};
    }
}

// Same timing as RotationTween, but it can start from whatever rotation the camera has, which the
// way out of the power-up look needs.
engine::Routine GameCamera::RotationTweenQuaternion(Quaternion from, Quaternion to) {
    if (FreezeRotation()) co_return;
    float t = 0.0f;
    while (true) {
        if (t >= rotationChangeTimer) {
            if (!bridgePowerUpFlag) SetRotation(to);
            co_return;
        }
        t += engine::Time::DeltaTime();
        if (!bridgePowerUpFlag) SetRotation(engine::Lerp(from, to, Clamp01(t / rotationChangeTimer)));
        co_await engine::NextFrame{};
    }
}

engine::Routine GameCamera::PositionTween(Vector3 from, Vector3 to) {
    engine::Log::Info("CAMERA ChangePosition to: " + VectorText(to));
    float t = 0.0f;
    while (true) {
        if (t >= positionChangeTimer) {
            // This also ends the pause set by FollowBridgePowerUpRoutine: the follow takes the
            // camera back only once the tween has finished.
            pauseFollowing = false;
            generalPosition = to + offset;
            co_return;
        }
        t += engine::Time::DeltaTime();
        // The tween moves the camera through the follow only: the camera's x stays on the batter.
        generalPosition = engine::Lerp(from, to + offset, Clamp01(t / positionChangeTimer));
        // Stored relative to where the batter stood when the follow began, because the follow adds
        // his current position. With a start z of 10 and a tween z of 4 the modifier is -6, which
        // keeps the camera 6 behind him wherever he walks.
        yModifier = generalPosition.y - boyStartPos.y;
        zModifier = generalPosition.z - boyStartPos.z;
        co_await engine::NextFrame{};
    }
}

// ===== pose changes =====

void GameCamera::ResetPositionSmooth() { MainRotation(); }

void GameCamera::MainRotation() {
    engine::Object* rig = Rig();
    if (!rig) return;
    const Vector3 parent = BoyParentPosition();
    bridgeRotationFlag = false;
    StartRotationTween(bridgeRotation, startRotation);
    // Starts from the camera's present distance to the batter, applied to the root, so the tween
    // picks up the current framing.
    StartPositionTween(parent + offset + (rig->transform.Position() - BoyPosition()), parent + startPosition);
}

void GameCamera::BridgeRotation() {
    // The flag makes repeated calls harmless; it stays set until another pose change clears it.
    if (bridgeRotationFlag || !Rig()) return;
    const Vector3 parent = BoyParentPosition();
    StartRotationTween(startRotation, bridgeRotation);
    StartPositionTween(parent + startPosition + offset, parent + bridgePosition);
    bridgeRotationFlag = true;
}

void GameCamera::DeathRotation() {
    if (!Rig()) return;
    const Vector3 parent = BoyParentPosition();
    bridgeRotationFlag = false;
    StartRotationTween(startRotation, deathRotation);
    StartPositionTween(parent + startPosition + offset, parent + bridgePosition);
    // The follow goes on for a while after the death. An older pending stop is cancelled so that
    // the delay counts from this call.
    StopRoutine(stopMoveAfterBoyDelayed);
    stopMoveAfterBoyDelayed = StartRoutine(StopMoveAfterBoyDelayed());
}

void GameCamera::RessurrectRotation() {
    engine::Object* rig = Rig();
    if (!rig) return;
    bridgeRotationFlag = false;
    // Without this the stop left over from the death would end the follow after he is back. Once
    // that stop has run, StartMoveAfterBoy is needed for the position tween to show.
    StopRoutine(stopMoveAfterBoyDelayed);
    StartRotationTween(deathRotation, startRotation);
    StartPositionTween(rig->transform.Position(), BoyParentPosition() + startPosition);
}

void GameCamera::PowerUpToBridgeRotation() {
    engine::Object* rig = Rig();
    if (bridgeRotationFlag || !rig) return;
    std::erase_if(tweens_, [](const engine::RoutineHandle& h) { return !h.Running(); });
    rotationTarget_ = bridgeRotation;
    // Starts from the camera's actual rotation, since the power-up look can leave it anywhere.
    tweens_.push_back(StartRoutine(RotationTweenQuaternion(rig->transform.Rotation(), engine::Euler(bridgeRotation))));
    StartPositionTween(rig->transform.Position(), BoyParentPosition() + bridgePosition);
    bridgeRotationFlag = true;
}

// ===== the follow =====

void GameCamera::StartMoveAfterBoy() {
    // Only one follow may write the position, and a stop still pending from a death must not end
    // the new one.
    StopRoutine(moveAfterBoyRoutine);
    StopRoutine(stopMoveAfterBoyDelayed);
    moveAfterBoyRoutine = StartRoutine(MoveAfterBoyRoutine());
}

void GameCamera::StopMoveAfterBoy() {
    StopRoutine(stopMoveAfterBoyDelayed);
    StopRoutine(moveAfterBoyRoutine);
}

engine::Routine GameCamera::MoveAfterBoyRoutine() {
    // The reference point for PositionTween's modifiers, which begin at the start pose; a restart
    // therefore drops what an earlier tween had set.
    boyStartPos = BoyPosition();
    zModifier = startPosition.z;
    yModifier = startPosition.y;
    while (true) {
        engine::Object* rig = Rig();
        if (rig && !pauseFollowing) {
            const Vector3 b = BoyPosition();
            const Vector3 c = rig->transform.Position();
            const float across = gameData && gameData->FeverMode ? kFeverFollowKeepAcross : kFollowKeep;
            Vector3 next;
            // Keeps a share of the gap: with the batter at x 2 and the camera at 0, a factor of
            // 0.925 gives 0.15, and 0.89 gives 0.22. The shake is added to a position that already
            // holds earlier shakes, so it builds up: a constant vector would settle at about 13
            // times its size with 0.925.
            next.x = b.x + (c.x - b.x) * across + playerHitVector.x;
            next.y = yModifier + b.y + (c.y - yModifier - b.y) * kFollowKeep + playerHitVector.y;
            next.z = b.z + (c.z - zModifier - b.z) * kFollowKeep + zModifier + playerHitVector.z;
            rig->transform.SetPosition(next);
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine GameCamera::StopMoveAfterBoyDelayed() {
    co_await engine::WaitGameTime{followForBoyOnDeathTimer};
    StopRoutine(moveAfterBoyRoutine);
}

// ===== shakes =====

void GameCamera::PlayerHit() {
    // One shake at a time; the new one starts from the current vector, so cutting off the old one
    // causes no jump.
    StopRoutine(playerHitRoutine);
    playerHitRoutine = StartRoutine(PlayerHitRoutine(playerHitAmount, playerHitStrength, playerHitTimer));
}

void GameCamera::MissHit() {
    StopRoutine(playerHitRoutine);
    playerHitRoutine = StartRoutine(PlayerHitRoutine(missHitAmount, missHitStrength, missHitTimer));
}

void GameCamera::EarthQuake() {
    StopRoutine(playerHitRoutine);
    playerHitRoutine = StartRoutine(PlayerHitRoutine(earthQuakeHitAmount, earthQuakeHitStrength, earthQuakeHitTimer));
}

Vector3 GameCamera::ShakeLegTarget(float strength) const {
    Vector3 leg = gameData ? gameData->RandomVector() : Vector3(1.0f, 1.0f, 0.0f);
    leg = engine::Normalized(leg) * strength;
    // Dropped after scaling, so a leg drawn with some depth is shorter than `strength` on screen.
    leg.z = 0.0f;
    return leg;
}

engine::Routine GameCamera::PlayerHitRoutine(int amount, float strength, float timer) {
    Vector3 from = playerHitVector;
    Vector3 to = ShakeLegTarget(strength);
    float t = 0.0f;
    int legs = 0;
    // Runs amount + 1 random legs and then one back to zero: an amount of 3 gives four legs and
    // the return.
    while (legs < amount + 1) {
        t += engine::Time::DeltaTime();
        // A timer of 0 would divide by zero; instead each leg completes in one frame.
        playerHitVector = engine::Lerp(from, to, timer > 0.0f ? Clamp01(t / timer) : 1.0f);
        if (t >= timer) {
            ++legs;
            from = to;
            to = ShakeLegTarget(strength);
            t = 0.0f;
        }
        co_await engine::NextFrame{};
    }
    from = playerHitVector;
    t = 0.0f;
    while (t < timer) {
        t += engine::Time::DeltaTime();
        playerHitVector = engine::Lerp(from, Vector3(0.0f), Clamp01(t / timer));
        if (t < timer) co_await engine::NextFrame{};
    }
    playerHitVector = Vector3(0.0f);
}

// ===== field of view =====

void GameCamera::UpdateFov() { SetFov(FovForState()); }

void GameCamera::CounterHitFov() {
    StopRoutine(counterHitFovRoutine);
    // Never cleared here; LastHitCam reads it to know whether the field of view may have been left
    // part-way.
    counterFovEverStarted_ = true;
    counterHitFovRoutine = StartRoutine(CounterHitFovRoutine());
}

engine::Routine GameCamera::CounterHitFovRoutine() {
    // Read from the camera, so a counter hit that interrupts another continues from the current
    // view.
    const float f0 = FieldOfView();
    // Chosen once at the start, before the pause and the way back.
    const float f1 = FovForState();
    float t = 0.0f;
    while (t < counterFovTimerStageOne) {
        t += engine::Time::DeltaTime();
        SetFov(engine::Lerp(f0, counterFov, Clamp01(t / counterFovTimerStageOne)));
        co_await engine::NextFrame{};
    }
    SetFov(counterFov);
    co_await engine::WaitGameTime{counterFovPauseTimer};
    t = 0.0f;
    while (t < counterFovTimerStageTwo) {
        t += engine::Time::DeltaTime();
        SetFov(engine::Lerp(counterFov, f1, Clamp01(t / counterFovTimerStageTwo)));
        if (t < counterFovTimerStageTwo) co_await engine::NextFrame{};
    }
    SetFov(f1);
}

// ===== the bridge power-up look =====

void GameCamera::FollowBridgePowerUp(engine::Object* powerUp) {
    if (!powerUp || !Rig()) return;
    // Raised before the routine starts, so running rotation tweens stop writing at once.
    bridgePowerUpFlag = true;
    StartRoutine(FollowBridgePowerUpRoutine(engine::Ref<engine::Object>(powerUp)));
}

engine::Routine GameCamera::FollowBridgePowerUpRoutine(engine::Ref<engine::Object> powerUp) {
    engine::Object* rig = Rig();
    if (!rig) co_return;
    const Quaternion q0 = rig->transform.Rotation();
    const Vector3 p0 = rig->transform.Position();
    pauseFollowing = true;
    float t = 0.0f;
    // Also ends early when the power-up disappears.
    while (t < rotationChangeTimer && powerUp) {
        t += engine::Time::DeltaTime();
        const Vector3 aim = powerUp->transform.Position() + kPowerUpAimLift;
        // The camera covers half the way: close enough to read the offer, the bridge still in view.
        rig->transform.SetPosition(engine::Lerp(p0, aim, Clamp01(t * 0.5f / rotationChangeTimer)));
        // The target rotation is worked out anew each frame from the position just set, so the
        // position has to come first.
        rig->transform.SetRotation(engine::Lerp(q0, LookFromCamera(powerUp->transform.Position()), t / rotationChangeTimer));
        co_await engine::NextFrame{};
    }
    auto offerShown = [this] {
        const PowerUpsManager* manager = gameData ? gameData->powerUpsManager.Get() : nullptr;
        return manager && manager->IsPowerUpTabShown();
    };
    // Holds the look until the offer closes; with no manager the way back begins at once.
    while (offerShown() && powerUp) {
        rig->transform.SetRotation(LookFromCamera(powerUp->transform.Position()));
        co_await engine::NextFrame{};
    }
    // Both flags must be cleared before the call: with the first set PowerUpToBridgeRotation
    // returns at once and the follow stays paused, and with the second set its rotation tween
    // writes nothing.
    bridgeRotationFlag = false;
    bridgePowerUpFlag = false;
    PowerUpToBridgeRotation();
}

// ===== the closing shot =====

void GameCamera::LastHitCam(engine::Object* ball, engine::Object* target) {
    StopMoveAfterBoy();
    // Stopping a counter-hit zoom half-way would freeze its view for the whole shot, so the base
    // value is put back.
    if (counterFovEverStarted_) {
        StopRoutine(counterHitFovRoutine);
        SetFov(baseFov);
    }
    StopEveryRoutine();
    if (!Rig()) return;
    lastHitCam = StartRoutine(LastHitBallFollowRoutine(engine::Ref<engine::Object>(ball), engine::Ref<engine::Object>(target)));
}

engine::Routine GameCamera::LastHitBallFollowRoutine(engine::Ref<engine::Object> ball, engine::Ref<engine::Object> target) {
    engine::Object* rig = Rig();
    const Vector3 p0 = rig->transform.Position();
    const Quaternion q0 = rig->transform.Rotation();
    // Holds the ball's position for the first pass, then the target's last known place, which
    // still serves after the target is gone.
    Vector3 remembered = ball ? ball->transform.Position() : p0;
    Vector3 ballAt = remembered;
    float t = 0.0f;
    bool first = true;
    while (true) {
        // The first pass keeps t at 0, so the shot begins exactly where the camera stood.
        if (!first) t += engine::Time::DeltaTime();
        first = false;
        if (ball) ballAt = ball->transform.Position();
        rig->transform.SetPosition(engine::Lerp(p0, ballAt + ballFollowPosition, Clamp01(t / smoothLastHitCamTimer)));
        const Quaternion towardsTarget = LookFromCamera(remembered);
        const Quaternion towardsBall = LookFromCamera(ballAt);
        rig->transform.SetRotation(
            engine::Lerp(q0, engine::Lerp(towardsTarget, towardsBall, kBallLookShare), t / smoothLastHitCamTimer));
        if (target) remembered = target->transform.Position();
        // Without game data this is false, and the approach ends after one pass.
        const bool playing = gameData && gameData->boyIsPlaying;
        if (engine::Distance(rig->transform.Position(), remembered) < distanceToStop || !playing) break;
        co_await engine::NextFrame{};
    }
    // The pull-back: away from the target along the line the camera came in on.
    pullingBack_ = true;
    const Vector3 p1 = rig->transform.Position();
    const Quaternion q1 = rig->transform.Rotation();
    // The step back is a factor, not a length: with the camera at z 7, the target at 10 and a
    // factor of 0.5, the camera retreats to 5.5.
    const Vector3 away = p1 + (p1 - remembered) * levelPassedStepBackDistance;
    t = 0.0f;
    while (t < levelPassedStepBackTimer) {
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
        rig->transform.SetPosition(engine::Lerp(p1, away, Clamp01(t / levelPassedStepBackTimer)));
        // The turn starts 0.4 of the way in and is complete when t reaches 0.6 of
        // smoothLastHitCamTimer.
        rig->transform.SetRotation(engine::Lerp(q1, LookFromCamera(remembered), Clamp01(t / smoothLastHitCamTimer + 0.4f)));
    }
    pullingBack_ = false;
}

void GameCamera::StopLastHitCam() {
    StopRoutine(lastHitCam);
    pullingBack_ = false;
    // Placed directly, because the follow was stopped for the shot and a position tween alone
    // would not move the camera.
    if (engine::Object* rig = Rig()) rig->transform.SetPosition(bridgePosition + BoyPosition() + offset);
    BridgeRotation();
}
