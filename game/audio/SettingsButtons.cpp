// The pictures of the settings panel's switches and the consent control.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/audio/GDPRButton.h"
#include "game/audio/SoundButton.h"
#include "game/audio/VibrationButton.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

namespace {

// Without a GameManager this gives an empty reference, which both buttons read as a setting that
// is off.
engine::Ref<GameData> TheGameData() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->gameData : engine::Ref<GameData>();
}

void ShowPicture(engine::Object* on, engine::Object* off, bool state) {
    if (on) on->SetActive(state);
    if (off) off->SetActive(!state);
}

// Colours a picture: the image itself and every image drawn as part of it.
void Colour(engine::Image* image, engine::Object* picture, const engine::Vector4& colour) {
    // The image is coloured apart from the picture because it need not lie inside it: the speaker
    // sits beside the on and off pictures and stays in view in both states.
    if (image) image->color = colour;
    if (!picture) return;
    for (engine::Image* part : picture->GetComponentsInChildren<engine::Image>(true)) part->color = colour;
}

}  // namespace

// Takes the reference anew and redraws, so a setting that changed while the button was disabled
// shows correctly once it is enabled.
void SoundButton::OnEnable() {
    gameData = TheGameData();
    UpdateButton();
}

void SoundButton::UpdateButton() {
    const bool on = gameData && gameData->Sound();
    ShowPicture(soundOn.Get(), soundOff.Get(), on);
    // Only the picture now shown is coloured; the other gets its colour when it is switched in.
    Colour(soundImage.Get(), on ? soundOn.Get() : soundOff.Get(), on ? soundOnColor : soundOffColor);
}

// Answers from the picture and not from the setting, so it tells what was last drawn. False when
// no picture is set.
bool SoundButton::ShowsOn() const {
    const engine::Object* on = soundOn.Get();
    return on && on->ActiveSelf();
}

void VibrationButton::OnEnable() {
    gameData = TheGameData();
    UpdateButton();
}

void VibrationButton::UpdateButton() {
    const bool on = gameData && gameData->Vibration();
    ShowPicture(vibrationOn.Get(), vibrationOff.Get(), on);
    // The tinted image is vibrationImageColor; this method leaves vibrationImage alone.
    Colour(vibrationImageColor.Get(), on ? vibrationOn.Get() : vibrationOff.Get(),
           on ? vibrationOnColor : vibrationOffColor);
}

bool VibrationButton::ShowsOn() const {
    const engine::Object* on = vibrationOn.Get();
    return on && on->ActiveSelf();
}

void GDPRButton::OnEnable() { GetObject().SetActive(false); }
