#pragma once
// The settings control and its panel: a gear in the top left corner of the main, level-passed and
// game-over screens, and a small card with the sound and vibration switches and the privacy
// control. Opening the panel shows each switch at rest in its state; changing a switch while the
// panel is open animates it into the new state. The switches themselves are the saved flags.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

class GameData;
class SettingsCheckbox;
class SoundButton;
class VibrationButton;

class SettingsUI : public engine::Component {
public:
    // --- scene objects (BuildInterface sets them) ---
    // The settings button group and the opened panel.
    engine::Ref<engine::Object> settingsTab, settingsFullTab;
    engine::Ref<SettingsCheckbox> soundCheckBox, vibroCheckBox;
    engine::Ref<SoundButton> soundButton;
    engine::Ref<VibrationButton> vibrationButton;
    // The privacy control's label (may be missing).
    engine::Ref<engine::Text> m_privacyPolicyText;
    // The controls, for the screen controller and tests.
    engine::Ref<engine::Button> settingsControl, soundControl, vibrationControl, privacyControl;
    engine::Ref<engine::Text> titleText, soundLabel, vibrationLabel;
    // Seconds a switch takes to slide into its new state.
    float switchSeconds = 0.18f;

    // Builds the gear and the panel under the canvas, both hidden (scene build).
    void BuildInterface(engine::Object& canvas);

    // Shows the settings button group.
    void ActivateTab();
    // ActivateTab after 2 s of game time.
    void DelayedActivateTab();
    // Hides the button group, then HideSettings.
    void DeactivateTab();
    // Closes the panel.
    void HideSettings();
    // Closes an open panel; otherwise opens it and, 0.02 s of game time later, shows the switches
    // at rest (UpdateCheckboxesIdle).
    void ShowHideSettings();
    bool IsSettingsOpened() const;
    bool IsTabShown() const;
    // A switch changed while the panel may be open: it animates into the saved state, and its
    // picture follows.
    void UpdateSoundButton();
    void UpdateVibrationButton();
    // Both switches at rest in the saved states.
    void UpdateCheckboxesIdle();
    // The panel's texts in the current language.
    void RefreshTexts();

protected:
    // Takes gameData; writes the privacy control's label.
    void OnEnable() override;

private:
    engine::Routine IdleAfterOpening();
    engine::Routine DelayedActivate();
    void PrivacyPolicyPressed();

    engine::Ref<GameData> gameData;
    engine::RoutineHandle idleRoutine;
    engine::RoutineHandle delayedActivateRoutine;
};
