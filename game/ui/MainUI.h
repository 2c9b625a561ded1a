#pragma once
// The main screen between attempts: the level caption and the play control. Stand-in: the dragon
// offer, the zone strip, the skins and shop buttons are not yet built; the shop-button call is
// recorded.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

class MainUI : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Builds the screen's interface under the canvas, hidden until ActivateTab (scene build).
    void BuildInterface(engine::Object& canvas);

    // Shows the main screen with the saved level's caption (the dragon offer is not yet built,
    // so a dragon level shows the ordinary screen too).
    void ActivateTab(bool dragonLevel);
    void DeactivateTab();
    bool IsActive() const;
    // The play control, on pointer down, through GameInput.PlayButtonPressed.
    void PlayButtonPressed();

    // Turns on the main screen's shop-button behaviour (after a level ends or the batter dies).
    void EnableShopButton();
    int shopButtonEnabled = 0;

    // --- interface objects (set by BuildInterface) ---
    engine::Ref<engine::Object> mainTab;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Text> levelPassedLabel;
    engine::Ref<engine::Text> playLabel;
    engine::Ref<engine::Text> tapToPlayLabel;

private:
    void RefreshTexts();

    bool initialized_ = false;
};
