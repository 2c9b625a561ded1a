#pragma once
// The level-passed screen: heading, the level just passed and the next-level control. Stand-in:
// the coin row, the coin-multiplier offer, the fireworks and the next-character bar are not yet
// built.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

class LevelPassedUI : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Builds the screen's interface under the canvas, hidden until ActivateTab (scene build).
    void BuildInterface(engine::Object& canvas);

    // Shows the screen with the level just passed (called before the level number advances).
    void ActivateTab();
    void DeactivateTab();
    bool IsActive() const;
    // The next-level control, through GameInput.NextLevelButtonPressed.
    void NextLevelButtonPressed();

    // --- interface objects (set by BuildInterface) ---
    engine::Ref<engine::Object> levelPassedTab;
    engine::Ref<engine::Button> nextLevelButton;
    engine::Ref<engine::Text> headingLabel;
    engine::Ref<engine::Text> levelPassedLabel;
    engine::Ref<engine::Text> nextLabel;

private:
    bool initialized_ = false;
};
