#pragma once
// Turns the player's finger into batter control and forwards the interface buttons to the flow.
// A drag works like a joystick whose dead zone trails the finger: once the finger has moved a
// dead zone away from the anchor the batter steps that way every frame, and the anchor is put
// 1.5 dead zones behind the finger, so a still finger keeps him going and a finger brought back
// half a dead zone stops him. Only x steers.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class GameCore;
class GameData;

class GameInput : public engine::Component {
public:
    // Takes the controller and the tuning record from the root object (wiring of the game scene).
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // --- control ---
    // Lets a press start a drag; stops the repeating disconnect.
    void ConnectController();
    // Ends any drag and ignores presses; repeats itself every 0.2 s of game time until connected.
    void DisconnectController();
    bool IsConnected() const { return canControl; }
    // A press began while connected and has not been released.
    bool IsControlling() const { return controling; }

    // --- interface buttons (one-line forwards to the flow) ---
    // Starts the attempt unless the settings panel is open.
    void PlayButtonPressed();
    void SkipDragonLevelPressed();
    void PlayDragonLevelPressed();
    void RestartButtonPressed();
    void NextLevelButtonPressed();
    void ClaimX1ButtonPressed();
    void UnlockCharacterButtonPressed();
    void SoundButtonPressed();
    void VibrationButtonPressed();
    void SettingsButtonPressed();
    void GDPRButtonPressed();
    void RewardedVideoButton();
    void SkipButton();
    void RewardedVideoUnlockCharacterButton();
    void SkipUnlockCharacterButton();
    void ShopButtonPressed();

    // --- references (Initialize fills them when the scene has not) ---
    engine::Ref<GameCore> gameCore;
    engine::Ref<GameData> gameData;

    // --- the flick that starts a super swing (docs/counter-hit.md) ---
    // Share of the screen width a flick must cross, and the real time it may take (seconds).
    float distanceForSuperSwing = 0.2f;
    float superSwingFlickTime = 0.15f;
    // One frame's flick check for the held pointer at screen x (pixels); true when it started a
    // super swing. Once per press.
    bool CheckSuperSwingFlick(float pointerX);

    // --- state of the drag, in screen pixels (x, y, 0) ---
    bool canControl = false;
    bool controling = false;
    engine::Vector3 fingerStartPosition{0.0f};    // the anchor
    engine::Vector3 fingerCurrentPosition{0.0f};  // the finger this frame
    engine::Vector3 fingerOldPosition{0.0f};      // the finger on the previous frame

protected:
    void OnUpdate() override;

private:
    // One frame of the pointer: press, hold (steps and the anchor), release.
    void ProcessTap();
    engine::Routine DisconnectControllerDelayed();

    engine::RoutineHandle disconnectControllerDelayed;
    float flickStartX_ = 0.0f;       // where the press began (pixels)
    double flickStartTime_ = 0.0;    // when (real time, seconds)
    bool flickUsed_ = true;          // this press has started its swing (or may not start one)
    bool initialized_ = false;
};
