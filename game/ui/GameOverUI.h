#pragma once
// The game-over and continue screens. Stand-in: the game-over screen shows the failed level and
// the restart control; the continue screen shows its heading and a skip control. The revive
// control, its countdown and the delayed skip are not yet built.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

class GameOverUI : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Builds both screens under the canvas, hidden until shown (scene build).
    void BuildInterface(engine::Object& canvas);

    // Shows the game-over screen with the failed level and hides the continue screen.
    void ActivateGameOverTab();
    // Shows the continue screen and hides the game-over screen.
    void ActivateContinueTab();
    // Hides both screens.
    void DeactivateTab();
    bool IsGameOverShown() const;
    bool IsContinueShown() const;
    // The restart control, through GameInput.RestartButtonPressed.
    void RestartButtonPressed();
    // The continue screen's skip control, through GameInput.SkipButton.
    void SkipButtonPressed();

    // --- interface objects (set by BuildInterface) ---
    engine::Ref<engine::Object> gameOverTab;
    engine::Ref<engine::Object> continueTab;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Text> gameOverLabel;
    engine::Ref<engine::Text> failedLevelLabel;
    engine::Ref<engine::Text> restartLabel;
    engine::Ref<engine::Text> continueLabel;
    engine::Ref<engine::Text> skipLabel;

private:
    bool initialized_ = false;
};
