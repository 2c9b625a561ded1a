/*
 * Turns the pointer into steps, swings and counter hits for the batter, and passes interface
 * buttons on to the game flow. The component update runs the pointer logic once a frame: a press
 * opens a drag and a flick window, a held pointer is tested for a flick first and then steers, and
 * a release closes the drag. Connecting and disconnecting gate all of this through one flag, which
 * presses, flicks and releases check. The references have to be filled before input has any
 * effect; until then the handlers quietly do nothing.
 */
#include "game/batter/GameInput.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/ads/AdManager.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"

namespace {
// The pointer as the drag sees it: a screen point with z = 0.
engine::Vector3 PointerPoint() {
    const engine::Vector2 p = engine::Input::PointerPosition();
    return engine::Vector3(p.x, p.y, 0.0f);
}

// Looked up afresh on each call; null while there is no manager, so callers test the result.
GameUI* TheGameUI() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->GetGameUI() : nullptr;
}
}  // namespace

void GameInput::Initialize() {
    if (GameManager* gm = GameManager::instance()) {
        // References already set are kept; only empty ones are filled from the manager.
        if (!gameCore) gameCore = gm->GetGameCore();
        if (!gameData) gameData = gm->GetGameData();
    }
    initialized_ = true;
}

// --- control ---

void GameInput::ConnectController() {
    // Without this stop, a pending round of the repeat would take control away again within 0.2 s.
    StopRoutine(disconnectControllerDelayed);
    canControl = true;
}

void GameInput::DisconnectController() {
    canControl = false;
    // Clearing the drag as well means a finger still down after reconnecting does nothing until it
    // presses anew.
    controling = false;
    StopRoutine(disconnectControllerDelayed);
    disconnectControllerDelayed = StartRoutine(DisconnectControllerDelayed());
}

engine::Routine GameInput::DisconnectControllerDelayed() {
    co_await engine::WaitGameTime{0.2f};
    // Restarting from inside: the call stops this routine's handle and starts the next round.
    DisconnectController();
}

void GameInput::OnUpdate() { ProcessTap(); }

void GameInput::ProcessTap() {
    GameData* data = gameData.Get();
    if (engine::Input::PointerPressed() && canControl) {
        // A ball still there and marked: the press strikes it back (a destroyed ball reads as none).
        if (data && !data->BoyPerformsCounterHit && data->BallForCounterHit.Get())
            if (GameCore* core = gameCore.Get()) core->BoyPerformCounterHit();
        // A press that strikes a counter hit opens a drag too, so the same finger can go on to
        // steer.
        controling = true;
        fingerStartPosition = PointerPoint();
        fingerCurrentPosition = fingerStartPosition;
        flickStartX_ = fingerStartPosition.x;
        // Real time keeps the flick window the same length whatever the speed of game time.
        flickStartTime_ = engine::Time::RealTimeSinceStart();
        flickUsed_ = false;
    }
    // Tested before the movement check below, so a flick can still start a swing while BoyCanMove
    // is false.
    if (engine::Input::PointerHeld() && controling && data) CheckSuperSwingFlick(engine::Input::PointerPosition().x);
    if (engine::Input::PointerHeld() && controling && data) {
        // While he may not move, the frame ends here and the anchor stays where it was.
        if (!data->BoyCanMove) return;
        fingerOldPosition = fingerCurrentPosition;
        fingerCurrentPosition = PointerPoint();
        const float deadZone = data->InpurMinFingerDistanceToMove();
        // Absolute values on purpose: near the left edge the anchor can sit below 0 and the
        // measured gap is then smaller than the true one.
        if (std::abs(std::abs(fingerCurrentPosition.x) - std::abs(fingerStartPosition.x)) >= deadZone) {
            Boy* boy = data->boy.Get();
            const bool right = fingerCurrentPosition.x > fingerStartPosition.x;
            if (boy) {
                if (right)
                    boy->MoveRight();
                else
                    boy->MoveLeft();
            }
            if (!(boy && boy->IsMovingToNextZone() && data->bridgeNewControl)) {
                // With a dead zone of 20 and the anchor at 100, a finger at 120 steps right and
                // the anchor moves to 90. The gap is then 30, so a still finger keeps stepping;
                // back at 109 the gap is 19 and the steps end.
                const float behind = (right ? -1.5f : 1.5f) * deadZone;
                fingerStartPosition = fingerCurrentPosition + engine::Vector3(behind, 0.0f, 0.0f);
            } else {
                // On the bridge the anchor creeps towards the finger, so a still finger soon stops.
                fingerStartPosition = engine::Slerp(fingerCurrentPosition, fingerStartPosition, 0.75f);
            }
        }
    }
    if (engine::Input::PointerReleased() && canControl) controling = false;
}

bool GameInput::CheckSuperSwingFlick(float pointerX) {
    GameData* data = gameData.Get();
    if (flickUsed_ || !data || !canControl) return false;
    // The small slack lets a flick that takes exactly the allowed time still count.
    if (engine::Time::RealTimeSinceStart() - flickStartTime_ > superSwingFlickTime + 1e-6) {
        flickUsed_ = true;  // too slow: this press is a drag
        return false;
    }
    const float width = engine::Input::ScreenSize().x;
    const float dx = pointerX - flickStartX_;
    // On a screen 1000 pixels wide the default share asks for 200 pixels. A shorter move leaves
    // the flick unused, so later frames of the same press can still complete it. A zero width is
    // refused because every move would pass a threshold of 0.
    if (width <= 0.0f || std::abs(dx) < distanceForSuperSwing * width) return false;
    // Spent before the batter is checked: a flick refused below is not retried later in the same
    // press.
    flickUsed_ = true;
    Boy* boy = data->boy.Get();
    if (!boy || data->BoyPerformsCounterHit || boy->IsMovingToNextZone() || boy->SuperSpinIsOn()) return false;
    if (dx > 0.0f)
        boy->SuperSwingRight();
    else
        boy->SuperSwingLeft();
    return true;
}

// --- interface buttons ---

void GameInput::PlayButtonPressed() {
    // With no interface present the panel counts as closed and the attempt starts.
    if (GameUI* ui = TheGameUI(); ui && ui->IsSettingsOpened()) return;
    if (GameCore* core = gameCore.Get()) core->PlayButton();
}

void GameInput::SkipDragonLevelPressed() {
    // Set ahead of the reset, so ResetGame already finds the rejection recorded.
    if (GameData* data = gameData.Get()) data->dragonLevelRejected = true;
    if (GameUI* ui = TheGameUI()) ui->HideMainScreen();
    if (GameCore* core = gameCore.Get()) core->ResetGame(false, false, false);
}

// Withdraws an earlier rejection and then only asks for the ad; the level is not started from
// here.
void GameInput::PlayDragonLevelPressed() {
    if (GameData* data = gameData.Get()) data->dragonLevelRejected = false;
    GameManager* gm = GameManager::instance();
    if (AdManager* ads = gm ? gm->adManager.Get() : nullptr) ads->ShowBossFightRV();
}

void GameInput::RestartButtonPressed() {
    if (GameCore* core = gameCore.Get()) core->RestartButton();
}

void GameInput::NextLevelButtonPressed() {
    if (GameCore* core = gameCore.Get()) core->NextLevelButton();
}

void GameInput::ClaimX1ButtonPressed() {
    // The single-reward control has no action of its own.
}

void GameInput::UnlockCharacterButtonPressed() {
    // The character is handed over before the flow moves on to the next level.
    if (GameCore* core = gameCore.Get()) {
        core->GetUnlockedCharacterButton();
        core->NextLevelButton();
    }
}

void GameInput::SoundButtonPressed() {
    if (GameCore* core = gameCore.Get()) core->SoundButton();
}

void GameInput::VibrationButtonPressed() {
    if (GameCore* core = gameCore.Get()) core->VibrationButton();
}

void GameInput::SettingsButtonPressed() {
    if (GameCore* core = gameCore.Get()) core->SettingsButton();
}

void GameInput::GDPRButtonPressed() {
    if (GameCore* core = gameCore.Get()) core->GDPRButton();
}

void GameInput::RewardedVideoButton() {
    if (GameCore* core = gameCore.Get()) core->ShowRewardedVideoResurrect();
}

void GameInput::SkipButton() {
    if (GameCore* core = gameCore.Get()) core->ShowGameOverTabAfterContinue();
}

void GameInput::RewardedVideoUnlockCharacterButton() {
    if (GameCore* core = gameCore.Get()) core->UnlockCharacterForADButtonPressed();
}

void GameInput::SkipUnlockCharacterButton() {
    if (GameCore* core = gameCore.Get()) core->SkipUnlockCharacterForADButtonPressed();
}

void GameInput::ShopButtonPressed() {
    if (GameCore* core = gameCore.Get()) core->ShopButtonPressed();
}
