/*
 * Presents a won character in two steps and makes it the player's in between. ActivateTab raises
 * the first panel and starts PauseRoutine, which after the pause unlocks and selects the character
 * and calls ShowUnlockedScreen; that replaces the level-passed screen and creates the model. The
 * claim control closes everything through DeactivateTab before it passes the press to GameInput.
 * index_ carries the character through these steps, and routine_ holds the pending pause so that
 * closing or reopening can cancel it. BuildInterface has to run first, as it fills the references
 * the other methods use.
 */
#include "game/ui/UnlockedCharacterScreenUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/batter/GameInput.h"
#include "game/characters/CharacterName.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameUI.h"
#include "game/ui/PopUpAnimation.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UnlockStand.h"

using engine::Vector2;
using engine::Vector4;

namespace {

void SetActive(const engine::Ref<engine::Object>& o, bool active) {
    if (engine::Object* object = o.Get()) object->SetActive(active);
}

// Null without a GameManager or before it has its GameData; callers test the result.
GameData* Data() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->gameData.Get() : nullptr;
}

GameUI* UI() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->gameUI.Get() : nullptr;
}

}  // namespace

void UnlockedCharacterScreenUI::BuildInterface(engine::Object& canvas) {
    // The first panel: a shine over the dimmed level-passed screen while the unlocking sound plays.
    // Darker than the veil of the full screens: the shine is the only thing to look at.
    engine::Object& pre =
        ScreenParts::Backdrop(canvas, "PreUnlockCharacterScreenUI", Vector4(0.03f, 0.06f, 0.17f, 0.86f)).GetObject();
    preUnlockCharacterScreenUI = &pre;
    UnlockStand::Shine(pre, "PreUnlockShine", 900.0f, Vector2(0.0f, 60.0f), Vector4(1.0f, 0.85f, 0.35f, 0.5f));
    ScreenParts::Disc(pre, "PreUnlockBadge", Vector2(0.5f, 0.5f), 300.0f, Vector2(0.0f, 60.0f), ScreenParts::Sunflower());
    ScreenParts::PersonIcon(pre, "PreUnlockPerson", Vector2(0.5f, 0.5f), 190.0f, Vector2(0.0f, 74.0f),
                            ScreenParts::Cream());
    preTitleLabel = &ScreenParts::Caption(pre, "PreUnlockTitle", "New character!", Vector2(0.5f, 0.5f),
                                          Vector2(960.0f, 140.0f), Vector2(0.0f, -260.0f), ScreenParts::kTitle);
    pre.SetActive(false);

    engine::Object& screen = ScreenParts::Backdrop(canvas, "UnlockedCharacterScreenUI", ScreenParts::Veil()).GetObject();
    unlockedCharacterScteenUI = &screen;
    engine::Image& card = ScreenParts::Card(screen, "UnlockedCharacterCard", Vector2(0.5f, 0.5f), Vector2(900.0f, 1100.0f),
                                            Vector2(0.0f, 50.0f));
    engine::Object& c = card.GetObject();
    PopUpAnimation& pop = c.transform.Parent()->AddComponent<PopUpAnimation>();
    pop.animTimer = 0.35f;
    // Kept so that ShowUnlockedScreen can start the pop and IsPopping can ask about it.
    cardPop_ = &pop;
    titleLabel = &ScreenParts::Ribbon(c, "Ribbon", "New character unlocked!", ScreenParts::Sunflower(), 800.0f);
    // Room at both ends of the ribbon: longer translations shrink (FittedText) instead of reaching its edges.
    if (auto* rect = titleLabel->GetObject().GetComponent<engine::RectTransform>()) rect->sizeDelta.x = 700.0f;
    UnlockStand stand = UnlockStand::Build(c, "UnlockedCharacterStand", Vector2(0.5f, 1.0f),
                                           Vector2(760.0f, 540.0f), Vector2(0.0f, -190.0f), true);
    characterBackdrop = stand.backdrop;
    characterSpawnPoint = stand.spot;
    characterNameLabel = &ScreenParts::Label(c, "CharacterName", "", Vector2(0.5f, 1.0f), Vector2(800.0f, 90.0f),
                                             Vector2(0.0f, -740.0f), ScreenParts::kHeading);
    // LabelledButton hands the button's text back through this pointer; getLabel keeps it so the
    // caption can be translated when the screen shows.
    engine::Text* label = nullptr;
    engine::Button& get = ScreenParts::LabelledButton(c, "GetCharacterButton", "CLAIM", Vector2(0.5f, 0.0f),
                                                      Vector2(640.0f, ScreenParts::kPrimaryHeight), Vector2(0.0f, 60.0f),
                                                      ScreenParts::Leaf(), ScreenParts::kHeading, &label);
    get.onClick.AddListener([this] { GetCharacterButtonPressed(); });
    getCharacterButton = &get;
    getLabel = label;
    screen.SetActive(false);
}

void UnlockedCharacterScreenUI::ActivateTab() {
    const GameData* data = Data();
    // Without game data the first character, index 0, stands in.
    ActivateTab(data ? data->CurrentUnlockedCharacterIndex() : 0);
}

// May be called while the screen is already up: the old model goes, the main screen hides and the
// first panel starts over. index is not checked here; ShowUnlockedScreen tests it before it
// creates a model.
void UnlockedCharacterScreenUI::ActivateTab(int index) {
    if (engine::Object* model = currentCharacter.Get()) engine::Destroy(model);
    currentCharacter = nullptr;
    index_ = index;
    shown_ = true;
    ++shownCount_;
    SetActive(unlockedCharacterScteenUI, false);
    SetActive(preUnlockCharacterScreenUI, true);
    if (engine::Text* t = preTitleLabel.Get()) t->text = ScreenParts::Localized("new_character", "New character!");
    if (GameData* data = Data())
        if (AudioManager* audio = data->audioManager.Get()) audio->PlayUnlockingCharacter();
    // A pause still running from an earlier call is dropped; left alone, it would bring the screen
    // up early and a second time.
    StopRoutine(routine_);
    routine_ = StartRoutine(PauseRoutine());
}

// Unlocking waits for the end of the pause, so a DeactivateTab during the first panel leaves the
// character as it was.
engine::Routine UnlockedCharacterScreenUI::PauseRoutine() {
    co_await engine::WaitGameTime{pause};
    if (GameUI* ui = UI()) ui->HideFireWorks();
    SetActive(preUnlockCharacterScreenUI, false);
    if (GameData* data = Data()) {
        // The character is the player's from here on: marked unlocked with the selection, so a game
        // closed on this screen never keeps a locked character selected (the level-won list drops
        // an unlocked entry at the next unlock level).
        data->SetSkinUnlocked(index_, true);
        data->SetSkinIndex(index_);
    }
    ShowUnlockedScreen();
}

// Can be called without the pause, which is why it hides the first panel and removes an earlier
// model itself. Such a call skips the unlocking and selecting, which PauseRoutine does.
void UnlockedCharacterScreenUI::ShowUnlockedScreen() {
    GameUI* ui = UI();
    if (ui) ui->DeactivateLevelPassed();
    SetActive(preUnlockCharacterScreenUI, false);
    SetActive(unlockedCharacterScteenUI, true);
    if (PopUpAnimation* pop = cardPop_.Get()) pop->Pop();
    GameData* data = Data();
    std::string name;
    if (engine::Object* model = currentCharacter.Get()) engine::Destroy(model);
    currentCharacter = nullptr;
    // With three skins the indices 0 to 2 pass; the stand must exist too, since the model becomes
    // its child.
    if (data && index_ >= 0 && index_ < static_cast<int>(data->skins.size()) && characterSpawnPoint) {
        engine::Object& model = engine::Instantiate(data->skins[static_cast<size_t>(index_)], engine::Vector3(0.0f),
                                                    engine::kIdentity, characterSpawnPoint.Get());
        model.transform.SetLocalRotation(engine::Euler(0.0f, 200.0f, 0.0f));
        // Height and depth are set outright, while x stays as the instantiated model has it.
        model.transform.SetLocalPosition(engine::Vector3(model.transform.LocalPosition().x, -0.5f, -2.0f));
        currentCharacter = &model;
        if (const CharacterName* n = model.GetComponent<CharacterName>()) name = n->name;
    } else {
        // The screen still opens without a model, so the claim control remains there to lead on to
        // the next level.
        engine::Log::Error("UnlockedCharacterScreenUI: no model for character " + std::to_string(index_));
    }
    if (data) {
        data->UnlockedCharacterID = index_;
        // A model without a CharacterName, or no model, stores the word "null" here, while the
        // label on the card stays blank.
        data->UnlockedCharacterName = name.empty() ? "null" : name;
    }
    if (engine::Text* t = characterNameLabel.Get()) t->text = name;
    // Texts are looked up at each showing, not in BuildInterface, so they follow the language in
    // use at that moment.
    if (engine::Text* t = titleLabel.Get())
        FittedText::Set(*t, ScreenParts::Localized("new_character_unlocked", "New character unlocked!"));
    if (engine::Text* t = getLabel.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("claim", "Claim"));
    if (ui) ui->Flash();
    if (data)
        if (AudioManager* audio = data->audioManager.Get()) audio->PlaySkinUnlocked();
}

// Narrower than IsShown: false during the first panel, when IsShown is already true, and false
// while a parent of the screen is inactive.
bool UnlockedCharacterScreenUI::IsScreenShown() const {
    const engine::Object* s = unlockedCharacterScteenUI.Get();
    return s && s->ActiveInHierarchy();
}

// The routine stops first; otherwise a pause still running would unlock the character and open the
// screen after it was closed. index_ and the count of showings survive.
void UnlockedCharacterScreenUI::DeactivateTab() {
    StopRoutine(routine_);
    shown_ = false;
    SetActive(preUnlockCharacterScreenUI, false);
    SetActive(unlockedCharacterScteenUI, false);
    if (engine::Object* model = currentCharacter.Get()) engine::Destroy(model);
    currentCharacter = nullptr;
}

void UnlockedCharacterScreenUI::GetCharacterButtonPressed() {
    // The screen goes with the press: the next level's main screen comes up without it.
    DeactivateTab();
    GameManager* gm = GameManager::instance();
    if (GameInput* input = gm ? gm->GetGameInput() : nullptr) input->UnlockCharacterButtonPressed();
}

bool UnlockedCharacterScreenUI::IsPopping() const {
    const PopUpAnimation* pop = cardPop_.Get();
    return pop && pop->IsPopping();
}
