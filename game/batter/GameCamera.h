#pragma once
// The game camera: drives the scene's one perspective camera through the start-screen, play,
// bridge and death poses with timed tweens, follows the batter every frame with exponential
// smoothing, shakes on hits, zooms for counter hits and fever, looks at a power-up offered on the
// bridge and rides along with the level's last ball for the closing shot.
// Every pose but the start screen's is an offset from the batter's parent node (the character's
// root); angles are Euler degrees (pitch x, yaw y, roll z). The pose values are scene values
// (content/camera.json, see docs/camera.md).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

class GameCore;
class GameData;

class GameCamera : public engine::Component {
public:
    // The camera that is driven; when unset, Initialize takes the scene's main camera.
    engine::Ref<engine::Camera> view;

    // --- poses (scene values) ---
    engine::Vector3 startPosition{0.0f};        // play pose, offset from the batter's parent node
    engine::Vector3 bridgePosition{0.0f};       // bridge and death pose, offset as above
    engine::Vector3 startScreenPosition{0.0f};  // start-screen pose (absolute, with kStartScreenAdjust)
    engine::Vector3 ballFollowPosition{0.0f};   // offset from the ball during the closing shot
    engine::Vector3 startRotation{0.0f};
    engine::Vector3 bridgeRotation{0.0f};
    engine::Vector3 deathRotation{0.0f};
    // The start-screen pose sits this far from startScreenPosition.
    static inline const engine::Vector3 kStartScreenAdjust{0.0f, -0.17f, -3.0f};

    // --- tuning ---
    engine::Vector3 generalPosition{0.0f};  // where the last position tween aimed
    float levelPassedStepBackTimer = 1.0f;
    float levelPassedStepBackDistance = 20.0f;
    float smoothLastHitCamTimer = 0.5f;
    float distanceToStop = 5.0f;
    engine::Ref<engine::Object> lookAtObj;  // spare node for look-at rotations; made when unset
    float rotationChangeTimer = 0.5f;
    float positionChangeTimer = 0.5f;
    float zModifier = 0.0f;
    float yModifier = 0.0f;
    engine::Vector3 boyStartPos{0.0f};
    float playerHitTimer = 0.05f;
    int playerHitAmount = 5;
    float playerHitStrength = 0.12f;
    float missHitTimer = 0.05f;
    int missHitAmount = 3;
    float missHitStrength = 0.15f;
    float earthQuakeHitTimer = 0.05f;
    int earthQuakeHitAmount = 3;
    float earthQuakeHitStrength = 0.15f;
    float baseFov = 75.0f;
    float feverFov = 67.0f;
    float counterFov = 60.0f;
    float counterFovTimerStageOne = 0.6f;
    float counterFovPauseTimer = 0.1f;
    float counterFovTimerStageTwo = 0.3f;
    float followForBoyOnDeathTimer = 1.0f;
    engine::Vector3 playerHitVector{0.0f};
    engine::Vector3 offset{0.0f};  // added to every pose; zero in play (the debug console moves it)
    bool bridgeRotationFlag = false;
    bool bridgePowerUpFlag = false;
    bool pauseFollowing = false;

    // Takes its references at the wiring of the game scene and puts the camera at the start screen.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // --- fixed poses ---
    void StockPosition();
    void ResetPositionHard();
    // --- pose changes (tweens) ---
    void ResetPositionSmooth();
    void MainRotation();
    void BridgeRotation();
    void DeathRotation();
    void RessurrectRotation();
    void PowerUpToBridgeRotation();
    // --- the follow ---
    void StartMoveAfterBoy();
    void StopMoveAfterBoy();
    // --- shakes ---
    void PlayerHit();
    void MissHit();
    void EarthQuake();
    // --- field of view ---
    void UpdateFov();
    void CounterHitFov();
    // --- the bridge power-up look and the closing shot ---
    void FollowBridgePowerUp(engine::Object* powerUp);
    void LastHitCam(engine::Object* ball, engine::Object* target);
    void StopLastHitCam();

    // The running state, for the game and its tests.
    bool IsFollowing() const { return moveAfterBoyRoutine.Running(); }
    bool IsShaking() const { return playerHitRoutine.Running(); }
    bool IsZooming() const { return counterHitFovRoutine.Running(); }
    bool IsOnClosingShot() const { return lastHitCam.Running(); }
    // True from the closing shot's pull-back to its end.
    bool IsPullingBack() const { return pullingBack_; }
    // The Euler angles the last rotation tween aimed at, and the last position tween's target.
    const engine::Vector3& RotationTarget() const { return rotationTarget_; }
    const engine::Vector3& PositionTarget() const { return positionTarget_; }
    float FieldOfView() const;
    // The position tweens and rotation tweens running now.
    int RunningTweens() const;

    // Scene values of the camera from content/camera.json: reads and checks the text, keeps the
    // values for every later game scene. False (with the reason) for a bad file; the kept values
    // are then left as they were.
    static constexpr const char* kPosesFile = "camera.json";
    static bool LoadPoses(const std::string& text, const std::string& fileName, std::string* error);
    // Sets the kept scene values on a camera (nothing when none were loaded).
    static void ApplyPoses(GameCamera& camera);
    static void ClearLoadedPoses();

private:
    engine::Routine RotationTween(engine::Vector3 from, engine::Vector3 to);
    engine::Routine RotationTweenQuaternion(engine::Quaternion from, engine::Quaternion to);
    engine::Routine PositionTween(engine::Vector3 from, engine::Vector3 to);
    engine::Routine MoveAfterBoyRoutine();
    engine::Routine StopMoveAfterBoyDelayed();
    engine::Routine PlayerHitRoutine(int amount, float strength, float timer);
    engine::Routine CounterHitFovRoutine();
    engine::Routine FollowBridgePowerUpRoutine(engine::Ref<engine::Object> powerUp);
    engine::Routine LastHitBallFollowRoutine(engine::Ref<engine::Object> ball, engine::Ref<engine::Object> target);

    void StartRotationTween(const engine::Vector3& from, const engine::Vector3& to);
    void StartPositionTween(const engine::Vector3& from, const engine::Vector3& to);
    void StopEveryRoutine();
    void SetRotation(const engine::Quaternion& rotation);
    void SetFov(float degrees);
    float FovForState() const;
    engine::Vector3 ShakeLegTarget(float strength) const;
    engine::Quaternion LookFromCamera(const engine::Vector3& at);
    engine::Object* Rig() const;
    engine::Vector3 BoyPosition() const;
    engine::Vector3 BoyParentPosition() const;
    bool FreezeRotation() const;

    GameData* gameData = nullptr;
    GameCore* gameCore = nullptr;
    engine::RoutineHandle moveAfterBoyRoutine;
    engine::RoutineHandle stopMoveAfterBoyDelayed;
    engine::RoutineHandle playerHitRoutine;
    engine::RoutineHandle lastHitCam;
    engine::RoutineHandle counterHitFovRoutine;
    bool counterFovEverStarted_ = false;
    bool pullingBack_ = false;
    std::vector<engine::RoutineHandle> tweens_;
    engine::Vector3 rotationTarget_{0.0f};
    engine::Vector3 positionTarget_{0.0f};
    bool initialized_ = false;
};
