// The settings panel in the real game scene: the two switches (saved at once, with their tap
// sound and pulse), the panel's opening and closing, its animated switches and pictures, the
// hidden consent control and the privacy label in the player's language.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/AnimationController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/GDPRButton.h"
#include "game/audio/SettingsCheckbox.h"
#include "game/audio/SettingsUI.h"
#include "game/audio/SoundButton.h"
#include "game/audio/VibrationButton.h"
#include "game/kit/localization/LocalizationData.h"
#include "game/kit/localization/QuilloKitLocalization.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "tests/game/audio/AudioTestScene.h"

namespace {

using engine::HapticKind;

class SettingsTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        WriteReturningPlayer(4);
        Build();
        Forget();
    }
    void TearDown() override {
        QuilloKitSpace::QuilloKitLocalization::Reset();
        AudioTest::TearDown();
    }
    SettingsUI& Settings() { return *UI().settingsUI; }
    // The saved flag as the file on disk holds it.
    bool SavedFlag(const char* key) {
        std::ifstream in(dir.Path() / "data" / "USER_DATA.json");
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = engine::ParseJson(text.str());
        EXPECT_TRUE(parsed.has_value());
        return parsed && (*parsed)[key].get<bool>();
    }
};

TEST_F(SettingsTest, VibrationSwitchPulsesOnlyWhenSwitchedOnAndIsSavedAtOnce) {
    struct Step {
        bool savedAfter;
        size_t selectionPulses;
        int taps;
    };
    // Off: no pulse (vibration is off now), the tap still sounds. On: one selection pulse.
    const Step steps[] = {{false, 0, 1}, {true, 1, 1}, {false, 0, 1}, {true, 1, 1}};
    for (const Step& s : steps) {
        Forget();
        Core().VibrationButton();
        EXPECT_EQ(Data().Vibration(), s.savedAfter);
        EXPECT_EQ(SavedFlag("vibration"), s.savedAfter);
        EXPECT_EQ(haptics->Count(HapticKind::Selection), s.selectionPulses);
        EXPECT_EQ(haptics->Records().size(), s.selectionPulses);
        EXPECT_EQ(ClipCount("tap"), s.taps);
    }
}

TEST_F(SettingsTest, SoundSwitchTapsOnlyWhenSwitchedOnAndIsSavedAtOnce) {
    struct Step {
        bool savedAfter;
        int taps;
    };
    const Step steps[] = {{false, 0}, {true, 1}, {false, 0}, {true, 1}};
    for (const Step& s : steps) {
        Forget();
        Core().SoundButton();
        EXPECT_EQ(Data().Sound(), s.savedAfter);
        EXPECT_EQ(SavedFlag("sound"), s.savedAfter);
        EXPECT_EQ(ClipCount("tap"), s.taps);
        EXPECT_EQ(haptics->Count(HapticKind::Selection), 1u);  // vibration is on either way
    }
}

TEST_F(SettingsTest, OpeningShowsTheSwitchesAtRestAndChangesAnimate) {
    ASSERT_TRUE(UI().IsSettingsButtonShown());  // the main screen
    Data().SetVibration(false);
    UI().ToggleSettings();
    EXPECT_TRUE(Settings().IsSettingsOpened());
    EXPECT_EQ(Settings().soundCheckBox->LastTrigger(), "");  // the resting states come 0.02 s later
    RunSeconds(0.05f);
    EXPECT_EQ(Settings().soundCheckBox->LastTrigger(), Settings().soundCheckBox->onIdleKey);
    EXPECT_EQ(Settings().vibroCheckBox->LastTrigger(), Settings().vibroCheckBox->offIdleKey);
    EXPECT_EQ(Settings().soundCheckBox->checkBoxAnimator->CurrentState(), "On");
    EXPECT_EQ(Settings().vibroCheckBox->checkBoxAnimator->CurrentState(), "Off");
    EXPECT_TRUE(Settings().soundButton->ShowsOn());
    EXPECT_FALSE(Settings().vibrationButton->ShowsOn());

    // A press on the vibration row: the switch slides on and the picture follows.
    Settings().vibrationControl->onClick.Invoke();
    EXPECT_TRUE(Data().Vibration());
    EXPECT_EQ(Settings().vibroCheckBox->LastTrigger(), Settings().vibroCheckBox->onAnimKey);
    EXPECT_EQ(Settings().vibroCheckBox->checkBoxAnimator->CurrentState(), "Switching on");
    EXPECT_TRUE(Settings().vibrationButton->ShowsOn());
    Settings().soundControl->onClick.Invoke();
    EXPECT_FALSE(Data().Sound());
    EXPECT_EQ(Settings().soundCheckBox->LastTrigger(), Settings().soundCheckBox->offAnimKey);
    EXPECT_FALSE(Settings().soundButton->ShowsOn());
    RunSeconds(0.3f);
    // The knob has travelled to its side.
    const engine::Object& knob = *Settings().soundCheckBox->knob;
    EXPECT_NEAR(knob.transform.LocalPosition().x, -Settings().soundCheckBox->knobTravel, 0.01f);
}

TEST_F(SettingsTest, OpeningAndClosingTwiceLeavesItClosedAndTheSwitchesAsTheyWere) {
    const bool sound = Data().Sound(), vibration = Data().Vibration();
    for (int i = 0; i < 2; ++i) {
        Core().SettingsButton();
        RunSeconds(0.05f);
        EXPECT_TRUE(UI().IsSettingsOpened());
        Core().SettingsButton();
        EXPECT_FALSE(UI().IsSettingsOpened());
    }
    EXPECT_EQ(ClipCount("tap"), 4);  // each press of the gear taps
    EXPECT_EQ(Data().Sound(), sound);
    EXPECT_EQ(Data().Vibration(), vibration);
    // Play starts the attempt: the gear hides and takes the panel with it.
    UI().ToggleSettings();
    Core().PlayButton();
    EXPECT_FALSE(UI().IsSettingsButtonShown());
    EXPECT_FALSE(UI().IsSettingsOpened());
}

TEST_F(SettingsTest, PlayDoesNothingWhileThePanelIsOpen) {
    UI().ToggleSettings();
    gm->gameInput->PlayButtonPressed();
    EXPECT_FALSE(Data().boyIsPlaying);
    UI().ToggleSettings();
    gm->gameInput->PlayButtonPressed();
    EXPECT_TRUE(Data().boyIsPlaying);
}

TEST_F(SettingsTest, DelayedActivationWaitsTwoSecondsOfGameTime) {
    Settings().DeactivateTab();
    Settings().DelayedActivateTab();
    RunSeconds(1.9f);
    EXPECT_FALSE(Settings().IsTabShown());
    RunSeconds(0.2f);
    EXPECT_TRUE(Settings().IsTabShown());
}

TEST_F(SettingsTest, ConsentControlHidesItselfAndThePrivacyLabelSpeaksThePlayersLanguage) {
    UI().ToggleSettings();
    const auto consent = Settings().settingsFullTab->GetComponentsInChildren<GDPRButton>(true);
    ASSERT_EQ(consent.size(), 1u);
    EXPECT_FALSE(consent[0]->GetObject().ActiveSelf());
    EXPECT_EQ(Settings().m_privacyPolicyText->text, "Privacy policy");  // no table yet: the English text

    const auto text = engine::Resources::LoadText("kit/localization.json");
    ASSERT_TRUE(text.has_value());
    QuilloKitSpace::QuilloKitLocalization::Setup(
        QuilloKitSpace::LocalizationData::ListFromJson(engine::ParseJson(*text).value()));
    QuilloKitSpace::QuilloKitLocalization::OverrideLanguage(QuilloKitSpace::QuilloKitLanguages::German);
    UI().ToggleSettings();
    UI().ToggleSettings();
    EXPECT_EQ(Settings().m_privacyPolicyText->text, "Datenschutz");
    EXPECT_EQ(Settings().soundLabel->text, "Ton");
}

}  // namespace
