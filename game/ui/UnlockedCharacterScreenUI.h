#pragma once
// The unlocked-character screen, for a character won by reaching an unlock level: a first panel
// with the shine (the unlocking sound plays), then, after pause, the character is selected and the
// screen itself takes over from the level-passed screen, the character turning on its stand under
// a shine with its name, and one control that takes it and goes on to the next level. Game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

class PopUpAnimation;

class UnlockedCharacterScreenUI : public engine::Component {
public:
    engine::Ref<engine::Object> preUnlockCharacterScreenUI;  // the panel shown first
    engine::Ref<engine::Object> unlockedCharacterScteenUI;   // the screen itself
    engine::Ref<engine::Object> characterSpawnPoint;         // where the model stands
    engine::Ref<engine::Object> currentCharacter;            // the model shown
    engine::Ref<engine::Button> getCharacterButton;          // takes it and goes on
    engine::Ref<engine::Image> characterBackdrop;            // the panel behind the model
    engine::Ref<engine::Text> titleLabel, preTitleLabel, characterNameLabel, getLabel;
    float pause = 1.7f;  // seconds of game time of the first panel

    // Builds the screen under the canvas, hidden (scene build).
    void BuildInterface(engine::Object& canvas);

    // The first panel for the character at the front of the saved level-won list, or for index.
    void ActivateTab();
    void ActivateTab(int index);
    // The screen itself, with the model (after the pause).
    void ShowUnlockedScreen();
    // Hides both panels and takes the model away.
    void DeactivateTab();
    // From ActivateTab until DeactivateTab.
    bool IsShown() const { return shown_; }
    bool IsScreenShown() const;
    int ShownCount() const { return shownCount_; }
    // The card is still popping in (its controls move).
    bool IsPopping() const;
    // The character the screen presents.
    int CharacterIndex() const { return index_; }

    // The control: the screen closes, then the touch input's GameInput.UnlockCharacterButtonPressed.
    void GetCharacterButtonPressed();

private:
    engine::Routine PauseRoutine();

    bool shown_ = false;
    int shownCount_ = 0;
    int index_ = 0;
    engine::Ref<PopUpAnimation> cardPop_;
    engine::RoutineHandle routine_;
};
