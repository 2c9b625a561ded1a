/*
 * Builds the gear and the settings panel, then shows, hides and refreshes them. BuildInterface has
 * to come first, since it fills the references the other methods use; until then most of them find
 * nothing to act on. Presses on the gear and the two switch rows go to GameInput, and the update
 * methods redraw from what gameData then holds. ShowHideSettings opens the panel and sets the
 * switches after a short wait. The two routine handles hold at most one running wait each, because
 * the old one is stopped before a new one starts.
 */
#include "game/audio/SettingsUI.h"

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GDPRButton.h"
#include "game/audio/SettingsCheckbox.h"
#include "game/audio/SoundButton.h"
#include "game/audio/VibrationButton.h"
#include "game/batter/GameInput.h"
#include "game/data/GameData.h"
#include "game/flow/FlowKit.h"
#include "game/flow/GameManager.h"
#include "game/ui/FittedText.h"
#include "game/ui/PressFeedback.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector4;

namespace {

// Sizes in canvas units that depend on each other. The rows start 150 and 300 below the panel's
// top; at a height of 130 they end at 280 and 430, which leaves 20 between them and 140 under the
// second one.
constexpr float kPanelWidth = 700.0f;
constexpr float kPanelHeight = 570.0f;
constexpr float kRowHeight = 130.0f;
constexpr float kIcon = 96.0f;
// Bounded by the switch: a row is 660 wide and the switch, 170 wide and 30 from the right edge,
// begins at 460. The label starts at 150 and so ends at 450.
constexpr float kLabelWidth = 300.0f;

// Looked up at the moment of a press and not stored, so the listeners need to capture nothing.
// Null without a GameManager, and the press is then ignored.
GameInput* Input() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->GetGameInput() : nullptr;
}

// A cross of two bars at 45 degrees (star-shaped about its centre), in fractions of its square.
std::vector<Vector2> CrossPoints(float halfWidth) {
    std::vector<Vector2> out;
    const float r = 0.5f;
    // The outline of a plus, corner by corner counter-clockwise, turned by 45 degrees.
    const Vector2 plus[] = {{halfWidth, -halfWidth}, {r, -halfWidth}, {r, halfWidth}, {halfWidth, halfWidth},
                            {halfWidth, r},          {-halfWidth, r}, {-halfWidth, halfWidth}, {-r, halfWidth},
                            {-r, -halfWidth},        {-halfWidth, -halfWidth}, {-halfWidth, -r}, {halfWidth, -r}};
    // Sine and cosine of 45 degrees are the same number, about 0.707, so one factor does the whole
    // turn.
    const float c = std::sqrt(0.5f);
    // Turns the corner, shrinks it to nine tenths and moves it to the middle of the unit square.
    // With a half width of 0.11, the corner (0.5, -0.11) lands at about (0.89, 0.75), so the arms
    // stay inside the square.
    for (const Vector2& p : plus) out.emplace_back(0.5f + c * (p.x - p.y) * 0.9f, 0.5f + c * (p.x + p.y) * 0.9f);
    return out;
}

// A row of the panel: the whole row takes the press; an icon holder on the left, the label.
engine::Button& Row(engine::Object& card, const std::string& name, float y, engine::Object** iconHolder,
                    engine::Text** label) {
    engine::RectTransform& rect = ScreenParts::Rect(card, name, Vector2(0.5f, 1.0f), Vector2(kPanelWidth - 40.0f, kRowHeight),
                                                    Vector2(0.0f, y));
    engine::Object& row = rect.GetObject();
    engine::Image& plate = row.AddComponent<engine::Image>();
    plate.color = ScreenParts::Shade(ScreenParts::Mist(), 1.06f);
    plate.cornerRadius = 34.0f;
    engine::Button& button = row.AddComponent<engine::Button>();
    // The plate is the button's graphic, so the pressed shade belongs to the background of the row
    // and not to its icon or label.
    button.targetGraphic = engine::Ref<engine::Graphic>(&plate);
    button.colors.pressedColor = Vector4(0.88f, 0.88f, 0.88f, 1.0f);
    row.AddComponent<PressFeedback>();
    // Rectangles sit with their pivot on their anchor: the icon from the left edge, the label after it.
    *iconHolder = &ScreenParts::Rect(row, name + " icon", Vector2(0.0f, 0.5f), Vector2(kIcon), Vector2(30.0f, 0.0f)).GetObject();
    *label = &ScreenParts::Label(row, name + " label", "", Vector2(0.0f, 0.5f), Vector2(kLabelWidth, 90.0f),
                                 Vector2(150.0f, 0.0f), ScreenParts::kBody, engine::TextAnchor::MiddleLeft);
    return button;
}

}  // namespace

void SettingsUI::BuildInterface(engine::Object& canvas) {
    // The gear: top left corner, inside the safe margin.
    engine::Button& gear = ScreenParts::RoundButton(canvas, "SettingsButton", Vector2(0.0f, 1.0f), 150.0f,
                                                    Vector2(60.0f, -ScreenParts::kHudRowTop), ScreenParts::Sky());
    ScreenParts::GearIcon(gear.GetObject(), "Gear", Vector2(0.5f, 0.5f), 96.0f, Vector2(0.0f, 2.0f));
    gear.onClick.AddListener([] {
        if (GameInput* input = Input()) input->SettingsButtonPressed();
    });
    settingsControl = &gear;
    settingsTab = &gear.GetObject();
    // The gear starts hidden; ActivateTab, at once or through DelayedActivateTab, brings it into
    // view.
    gear.GetObject().SetActive(false);

    // The panel: a card under the gear.
    engine::Image& card = ScreenParts::Card(canvas, "SettingsPanel", Vector2(0.0f, 1.0f), Vector2(kPanelWidth, kPanelHeight),
                                            Vector2(60.0f, -ScreenParts::kHudRowTop - 175.0f));
    engine::Object& panel = card.GetObject();
    titleText = &ScreenParts::Label(panel, "SettingsTitle", "Settings", Vector2(0.5f, 1.0f), Vector2(560.0f, 100.0f),
                                    Vector2(0.0f, -36.0f), ScreenParts::kHeading);

    // Both pointers are used again for the second row, and Row overwrites them, so whatever is
    // needed from the first row must be stored before the next call.
    engine::Object* icon = nullptr;
    engine::Text* label = nullptr;
    // Sound: a speaker with bars (on) or a cross (off), then the switch.
    engine::Button& soundRow = Row(panel, "SoundButton", -150.0f, &icon, &label);
    soundRow.onClick.AddListener([] {
        if (GameInput* input = Input()) input->SoundButtonPressed();
    });
    soundControl = &soundRow;
    soundLabel = label;
    // Added before the shapes because they take their first colours from it.
    SoundButton& sound = icon->AddComponent<SoundButton>();
    // The speaker is a sibling of the bars and the cross, not a child of either, so it stays
    // visible when they swap and only changes colour. Its points are fractions of the icon's
    // square.
    engine::Image& speaker = ScreenParts::Shape(*icon, "Speaker", Vector2(0.5f, 0.5f), Vector2(kIcon), Vector2(-14.0f, 0.0f),
                                                sound.soundOnColor,
                                                {{0.12f, 0.36f}, {0.34f, 0.36f}, {0.62f, 0.12f}, {0.62f, 0.88f},
                                                 {0.34f, 0.64f}, {0.12f, 0.64f}});
    sound.soundImage = &speaker;
    engine::Object& bars = ScreenParts::Rect(*icon, "SoundOn", Vector2(0.5f, 0.5f), Vector2(kIcon)).GetObject();
    ScreenParts::Panel(bars, "Bar small", Vector2(0.5f, 0.5f), Vector2(12.0f, 30.0f), Vector2(24.0f, 0.0f),
                       sound.soundOnColor, 6.0f);
    ScreenParts::Panel(bars, "Bar big", Vector2(0.5f, 0.5f), Vector2(12.0f, 56.0f), Vector2(44.0f, 0.0f),
                       sound.soundOnColor, 6.0f);
    engine::Object& soundCross = ScreenParts::Rect(*icon, "SoundOff", Vector2(0.5f, 0.5f), Vector2(kIcon)).GetObject();
    ScreenParts::Shape(soundCross, "Cross", Vector2(0.5f, 0.5f), Vector2(44.0f), Vector2(34.0f, 0.0f),
                       sound.soundOffColor, CrossPoints(0.11f));
    // From here on the two holders are switched as a pair, so a shape that belongs to one state
    // only must be placed under the matching holder.
    sound.soundOn = &bars;
    sound.soundOff = &soundCross;
    soundButton = &sound;
    soundCheckBox = &SettingsCheckbox::Build(soundRow.GetObject(), "SoundSwitch", switchSeconds);

    // Vibration: a phone with shake lines (on) or a cross (off), then the switch.
    engine::Button& vibrationRow = Row(panel, "VibrationButton", -300.0f, &icon, &label);
    vibrationRow.onClick.AddListener([] {
        if (GameInput* input = Input()) input->VibrationButtonPressed();
    });
    vibrationControl = &vibrationRow;
    vibrationLabel = label;
    VibrationButton& vibration = icon->AddComponent<VibrationButton>();
    engine::Image& phone = ScreenParts::Panel(*icon, "Phone", Vector2(0.5f, 0.5f), Vector2(46.0f, 76.0f), Vector2(0.0f),
                                              vibration.vibrationOnColor, 11.0f);
    ScreenParts::Panel(phone.GetObject(), "Screen", Vector2(0.5f, 0.5f), Vector2(32.0f, 50.0f), Vector2(0.0f, 2.0f),
                       ScreenParts::Shade(ScreenParts::Mist(), 1.06f), 4.0f);
    vibration.vibrationImage = &phone;
    // The phone fills both image fields, but the button's update tints only this one.
    vibration.vibrationImageColor = &phone;
    engine::Object& shake = ScreenParts::Rect(*icon, "VibrationOn", Vector2(0.5f, 0.5f), Vector2(kIcon)).GetObject();
    // Mirrors the shake lines about the phone. The near line is 9 wide and centred at 35, so it
    // begins at 30.5, which is 7.5 clear of the phone's edge at 23.
    for (float side : {-1.0f, 1.0f}) {
        ScreenParts::Panel(shake, side < 0 ? "Shake left near" : "Shake right near", Vector2(0.5f, 0.5f),
                           Vector2(9.0f, 40.0f), Vector2(side * 35.0f, 0.0f), vibration.vibrationOnColor, 4.5f);
        ScreenParts::Panel(shake, side < 0 ? "Shake left far" : "Shake right far", Vector2(0.5f, 0.5f),
                           Vector2(9.0f, 26.0f), Vector2(side * 50.0f, 0.0f), vibration.vibrationOnColor, 4.5f);
    }
    engine::Object& vibrationCross = ScreenParts::Rect(*icon, "VibrationOff", Vector2(0.5f, 0.5f), Vector2(kIcon)).GetObject();
    ScreenParts::Shape(vibrationCross, "Cross", Vector2(0.5f, 0.5f), Vector2(44.0f), Vector2(38.0f, -22.0f),
                       vibration.vibrationOffColor, CrossPoints(0.11f));
    vibration.vibrationOn = &shake;
    vibration.vibrationOff = &vibrationCross;
    vibrationButton = &vibration;
    vibroCheckBox = &SettingsCheckbox::Build(vibrationRow.GetObject(), "VibrationSwitch", switchSeconds);

    // The privacy control: a quiet text link under the switches.
    engine::RectTransform& privacyRect =
        ScreenParts::Rect(panel, "PrivacyPolicyButton", Vector2(0.5f, 0.0f), Vector2(540.0f, 110.0f), Vector2(0.0f, 36.0f));
    // Fully transparent: it gives the link an unseen area of 540 by 110, well beyond its 300-wide
    // underline.
    engine::Image& area = privacyRect.GetObject().AddComponent<engine::Image>();
    area.color = Vector4(1.0f, 1.0f, 1.0f, 0.0f);
    engine::Button& privacy = privacyRect.GetObject().AddComponent<engine::Button>();
    privacyRect.GetObject().AddComponent<PressFeedback>();
    // Left empty here, like the labels of the rows; RefreshTexts writes the words in the current
    // language.
    engine::Text& privacyLabel = ScreenParts::Label(privacyRect.GetObject(), "PrivacyPolicyLabel", "", Vector2(0.5f, 0.5f),
                                                    Vector2(540.0f, 90.0f), Vector2(0.0f), ScreenParts::kCaption);
    privacyLabel.color = ScreenParts::Shade(ScreenParts::Sky(), 0.8f);
    ScreenParts::Panel(privacyRect.GetObject(), "Underline", Vector2(0.5f, 0.5f), Vector2(300.0f, 5.0f),
                       Vector2(0.0f, -30.0f), privacyLabel.color, 2.5f);
    // The text is the button's graphic, since a tint on the transparent area could not be seen.
    privacy.targetGraphic = engine::Ref<engine::Graphic>(&privacyLabel);
    // Unlike the other listeners this one captures `this`, so the component must live as long as
    // the button can be pressed.
    privacy.onClick.AddListener([this] { PrivacyPolicyPressed(); });
    privacyControl = &privacy;
    m_privacyPolicyText = &privacyLabel;

    // The consent control: consent is asked by the kit's dialog, so this one hides itself.
    engine::Object& consent = ScreenParts::Rect(panel, "GDPRButton", Vector2(0.5f, 0.0f), Vector2(300.0f, 80.0f)).GetObject();
    consent.AddComponent<GDPRButton>();

    // The panel's parent is what gets switched, so everything the card places around the panel
    // disappears with it. This relies on Card giving the panel a parent of its own; if that were
    // the canvas, closing the panel would hide the gear as well.
    settingsFullTab = panel.transform.Parent();
    settingsFullTab->SetActive(false);
}

void SettingsUI::OnEnable() {
    // When there is no GameManager, the reference taken earlier is kept.
    if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    RefreshTexts();
}

// Called on enabling and again on each opening, so a language changed in between is picked up.
void SettingsUI::RefreshTexts() {
    // The privacy label says what the control opens, in the player's language.
    if (engine::Text* t = m_privacyPolicyText.Get()) t->text = ScreenParts::Localized("privacy_policy", "Privacy policy");
    if (engine::Text* t = titleText.Get()) t->text = ScreenParts::Localized("settings", "Settings");
    // The row labels go through FittedText because the switch leaves them only 300 units; the
    // title and the privacy link are set directly.
    if (engine::Text* t = soundLabel.Get()) FittedText::Set(*t, ScreenParts::Localized("sound", "Sound"));
    if (engine::Text* t = vibrationLabel.Get()) FittedText::Set(*t, ScreenParts::Localized("vibration", "Vibration"));
}

void SettingsUI::ActivateTab() {
    if (engine::Object* tab = settingsTab.Get()) tab->SetActive(true);
}

void SettingsUI::DelayedActivateTab() {
    // A new call restarts the wait instead of adding a second one: calls at 0 and 1.5 seconds of
    // game time bring the gear in once, at 3.5.
    StopRoutine(delayedActivateRoutine);
    delayedActivateRoutine = StartRoutine(DelayedActivate());
}

engine::Routine SettingsUI::DelayedActivate() {
    co_await engine::WaitGameTime{2.0f};
    ActivateTab();
}

void SettingsUI::DeactivateTab() {
    if (engine::Object* tab = settingsTab.Get()) tab->SetActive(false);
    // The panel closes together with the gear, as otherwise it would stay open without the control
    // that closes it.
    HideSettings();
}

void SettingsUI::HideSettings() {
    // Without this, a panel opened and closed again within the short wait would have its switches
    // set while hidden.
    StopRoutine(idleRoutine);
    if (engine::Object* panel = settingsFullTab.Get()) panel->SetActive(false);
}

void SettingsUI::ShowHideSettings() {
    // Whether the panel is open is read from the object itself, so there is no separate flag to
    // keep in step.
    if (IsSettingsOpened()) {
        HideSettings();
        return;
    }
    if (engine::Object* panel = settingsFullTab.Get()) panel->SetActive(true);
    RefreshTexts();
    StopRoutine(idleRoutine);
    // Started after the panel has been activated, because the switches it sets are part of that
    // panel.
    idleRoutine = StartRoutine(IdleAfterOpening());
}

engine::Routine SettingsUI::IdleAfterOpening() {
    // A wait just longer than one frame at 60 frames a second, so the switches get their triggers
    // only once the panel has been active for a moment.
    co_await engine::WaitGameTime{0.02f};
    UpdateCheckboxesIdle();
}

// Looks at the object's own active flag. False while no panel has been built, so the first toggle
// after building opens it.
bool SettingsUI::IsSettingsOpened() const {
    const engine::Object* panel = settingsFullTab.Get();
    return panel && panel->ActiveSelf();
}

bool SettingsUI::IsTabShown() const {
    const engine::Object* tab = settingsTab.Get();
    return tab && tab->ActiveSelf();
}

// Meant for a change made while the panel is in view: the switch slides and the picture changes at
// once. The new value must already be stored in the game data, because both are drawn from it.
// Without game data the switch goes to off.
void SettingsUI::UpdateSoundButton() {
    if (SettingsCheckbox* box = soundCheckBox.Get()) box->SetAnim(gameData && gameData->Sound());
    if (SoundButton* picture = soundButton.Get()) picture->UpdateButton();
}

// Follows the same order and the same rule as the sound switch: store the setting first, then call
// this.
void SettingsUI::UpdateVibrationButton() {
    if (SettingsCheckbox* box = vibroCheckBox.Get()) box->SetAnim(gameData && gameData->Vibration());
    if (VibrationButton* picture = vibrationButton.Get()) picture->UpdateButton();
}

// Puts both switches straight into their resting states, so that opening the panel does not look
// like a change of settings.
void SettingsUI::UpdateCheckboxesIdle() {
    if (SettingsCheckbox* box = vibroCheckBox.Get()) box->SetIdle(gameData && gameData->Vibration());
    if (SettingsCheckbox* box = soundCheckBox.Get()) box->SetIdle(gameData && gameData->Sound());
}

void SettingsUI::PrivacyPolicyPressed() {
    // The desktop game has no web page to open: the privacy control opens the kit's consent
    // dialog, where the player reads what is collected and changes the choice.
    if (gameData)
        if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    // Reached with or without game data; only the tap sound depends on it.
    FlowKit::ShowGDPRPopup();
}
