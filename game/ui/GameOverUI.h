#pragma once
// The game-over and continue screens. Game over: the failed level on a card with the restart
// control, and the revive control while a last-chance offer may be made. Continue: the revive
// offer with its radial countdown and the delayed skip control (ContinueTabScript).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

class ContinueTabScript;
class GameData;
class PopUpAnimation;

class GameOverUI : public engine::Component {
public:
    // Takes the tuning record from GameManager.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Builds both screens under the canvas, hidden until shown (scene build).
    void BuildInterface(engine::Object& canvas);

    // The game-over screen with the failed level; the revive control when the offer may be made.
    void ActivateGameOverTab();
    // The continue screen (the game-over screen hidden).
    void ActivateContinueTab();
    // Hides both screens (the restart control shown for the next time).
    void DeactivateTab();
    bool IsGameOverShown() const;
    bool IsContinueShown() const;
    bool IsContinueButtonShown() const;
    // The restart control, through GameInput.RestartButtonPressed.
    void RestartButtonPressed();
    // The continue screen's skip control, through GameInput.SkipButton.
    void SkipButtonPressed();
    // A revive control: GameCore.ShowRewardedVideoResurrect.
    void ContinueButtonPressed();

    // Seconds of game time the game-over screen's revive control stays (lastChanceTimer / 10000).
    float continueTimer = 0.0f;

    // --- interface objects (set by BuildInterface) ---
    engine::Ref<engine::Object> gameOverTab;
    engine::Ref<engine::Object> continueTab;
    engine::Ref<engine::Object> buttonsTab;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> continueButton;        // on the game-over screen
    engine::Ref<engine::Button> continueOfferButton;   // on the continue screen
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Image> continueTimerImage;
    engine::Ref<ContinueTabScript> continueTabScript;
    engine::Ref<engine::Text> gameOverLabel;
    engine::Ref<engine::Text> failedLevelLabel;
    engine::Ref<engine::Text> restartLabel;
    engine::Ref<engine::Text> continueLabel;
    engine::Ref<engine::Text> continueOfferText;
    engine::Ref<engine::Text> continueButtonLabel, continueOfferLabel;
    engine::Ref<engine::Text> skipLabel;
    engine::Ref<PopUpAnimation> gameOverPop, continuePop;

private:
    engine::Routine HideContinueControlAfter(float gameSeconds);
    engine::RoutineHandle hideRoutine_;
    engine::Ref<GameData> gameData;
    bool initialized_ = false;
};
