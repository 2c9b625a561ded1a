#pragma once
// The main screen between attempts: the level caption, the zone strip (the current and the next
// environment with the level's place in its block), the skins button from level 2 on and the big
// play control; a tap anywhere on the 3D scene starts the attempt too. When a dragon level is
// offered it shows the dragon offer instead, for dragonLevelOfferTimeMS of game time.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

class GameCore;
class GameData;
class PopUpAnimation;

// Starts the attempt from a press on the 3D scene while the main screen is up: each frame, when
// the primary pointer is pressed on no control and the settings panel is closed, a ray from the
// camera through the pointer that hits any collider calls GameInput.PlayButtonPressed.
class PlayButtonScreen : public engine::Component {
public:
    int starts = 0;  // presses that hit the scene

protected:
    void OnUpdate() override;
};

class MainUI : public engine::Component {
public:
    // Takes the tuning record and the controller from GameManager.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Builds the screen's interface under the canvas, hidden until ActivateTab (scene build).
    void BuildInterface(engine::Object& canvas);

    // The dragon offer when one is available and asked for, else the ordinary main screen.
    void ActivateTab(bool dragonLevel);
    void DeactivateTab();
    // The zone pictures and the dot strips for the level about to be played.
    void UpdateZoneBar();
    bool IsActive() const;
    bool IsDragonOfferShown() const;
    // The play control, on pointer down, through GameInput.PlayButtonPressed.
    void PlayButtonPressed();
    // The main screen's shop-button behaviour is turned on (after a level ends or the batter dies).
    void EnableShopButton();
    int ShopButtonMainUI() const { return shopButtonEnabled; }
    int shopButtonEnabled = 0;

    // Seconds of game time the dragon offer stays (set when it opens).
    float timeToHideDragon = 0.0f;

    // --- interface objects (set by BuildInterface) ---
    engine::Ref<engine::Object> mainTab;
    engine::Ref<engine::Object> dragonTab;
    engine::Ref<engine::Object> skinsButton;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> skinsControl;
    engine::Ref<engine::Button> dragonPlayButton;
    engine::Ref<engine::Button> dragonSkipButton;
    engine::Ref<engine::Text> levelPassedLabel;
    engine::Ref<engine::Text> playLabel;
    engine::Ref<engine::Text> tapToPlayLabel;
    engine::Ref<engine::Text> skinsLabel;
    engine::Ref<engine::Text> dragonTitle, dragonText, dragonPlayLabel, dragonSkipLabel;
    engine::Ref<engine::Image> dragonTimerBar;
    // Dot strips: `dots` with its marks for the easy levels, `dotsEasy` for the others.
    engine::Ref<engine::Object> dots, dotsEasy;
    std::vector<engine::Ref<engine::Object>> dotsFill, dotsFillEasy;
    // The two zone pictures; each holds one drawn picture per environment, one of them shown.
    engine::Ref<engine::Object> currentZonePicture, nextZonePicture;
    // The pops of the screen's top block and of the dragon card.
    engine::Ref<PopUpAnimation> mainPop, dragonPop;

    // The environment picture shown in a zone slot ("" when none).
    static std::string ShownPicture(const engine::Object& slot);

protected:
    void OnUpdate() override;

private:
    void RefreshTexts();
    void BuildZonePicture(engine::Object& slot);
    static void ShowPicture(engine::Object& slot, const std::string& levelType);

    float dragonOfferSeconds_ = 0.0f;
    bool initialized_ = false;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
};
