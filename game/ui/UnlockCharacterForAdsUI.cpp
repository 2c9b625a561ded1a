/*
 * Runs the offer of one character in exchange for an advertisement, from the sparkles that open it
 * to the panel's closing. BuildInterface must come first and leaves everything hidden. ActivateTab
 * then draws a character, places its model and starts OfferRoutine, which swaps the sparkles for
 * the panel and shows the watch button, the loading label or the no-ads label, depending on
 * AdLoaded. The buttons only hand their presses to GameInput. DeactivateTab ends the offer, and
 * the routine calls it as well when no advertisement arrives.
 */
#include "game/ui/UnlockCharacterForAdsUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/batter/GameInput.h"
#include "game/characters/CharacterName.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/FireWorks.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameUI.h"
#include "game/ui/PopUpAnimation.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UnlockStand.h"

using engine::Vector2;
using engine::Vector4;

namespace {

// An unset reference is ignored. For a Ref<Object> this plain function is preferred to the
// template below, which handles component references.
void SetActive(const engine::Ref<engine::Object>& o, bool active) {
    if (engine::Object* object = o.Get()) object->SetActive(active);
}

// Switches the whole object that owns the component, so a button goes together with its label and
// icon.
template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
    if (T* component = c.Get()) component->GetObject().SetActive(active);
}

}  // namespace

void UnlockCharacterForAdsUI::BuildInterface(engine::Object& canvas) {
    // The sparkles: they also keep presses off the level-passed screen while the offer opens.
    engine::Image& sparkles = ScreenParts::Backdrop(canvas, "UnlockCharacterForAdsParticles", Vector4(1.0f, 1.0f, 1.0f, 0.0f));
    engine::Object& fw = ScreenParts::Rect(sparkles.GetObject(), "Sparkles", Vector2(0.5f, 0.55f), Vector2(10.0f)).GetObject();
    fw.AddComponent<FireWorks>().Build();
    preScreenParticles = &sparkles.GetObject();
    sparkles.GetObject().SetActive(false);

    engine::Object& tab = ScreenParts::Backdrop(canvas, "UnlockCharacterForAdsTab", ScreenParts::Veil()).GetObject();
    unlockCharacterTab = &tab;
    engine::Image& card = ScreenParts::Card(tab, "UnlockCharacterCard", Vector2(0.5f, 0.5f), Vector2(900.0f, 1100.0f),
                                            Vector2(0.0f, 50.0f));
    engine::Object& c = card.GetObject();
    // The animation sits on the card's parent, not on the card object itself; cardPop_ keeps it
    // for OfferRoutine and IsPopping.
    PopUpAnimation& pop = c.transform.Parent()->AddComponent<PopUpAnimation>();
    pop.animTimer = 0.35f;
    cardPop_ = &pop;
    titleLabel = &ScreenParts::Ribbon(c, "Ribbon", "New character!", ScreenParts::Violet(), 800.0f);
    // Room at both ends of the ribbon: longer translations shrink (FittedText) instead of reaching its edges.
    if (auto* rect = titleLabel->GetObject().GetComponent<engine::RectTransform>()) rect->sizeDelta.x = 700.0f;
    UnlockStand stand = UnlockStand::Build(c, "UnlockCharacterStand", Vector2(0.5f, 1.0f),
                                           Vector2(760.0f, 540.0f), Vector2(0.0f, -190.0f));
    characterBackdrop = stand.backdrop;
    skinSpawnPoint = stand.spot;
    characterNameLabel = &ScreenParts::Label(c, "CharacterName", "", Vector2(0.5f, 1.0f), Vector2(800.0f, 90.0f),
                                             Vector2(0.0f, -740.0f), ScreenParts::kHeading);

    // The watch control, and in its place the labels while no advertisement is ready.
    engine::Text* label = nullptr;
    engine::Button& watch = ScreenParts::LabelledButton(c, "UnlockCharacterButton", "UNLOCK", Vector2(0.5f, 0.0f),
                                                        Vector2(700.0f, ScreenParts::kPrimaryHeight),
                                                        Vector2(0.0f, 60.0f), ScreenParts::Violet(),
                                                        ScreenParts::kHeading, &label, 120.0f);
    ScreenParts::AdIcon(watch.GetObject(), "UnlockCharacterButton ad", Vector2(0.0f, 0.5f), 110.0f,
                        Vector2(110.0f, 4.0f));
    // The listener holds a bare this, so the component has to live as long as the button can be
    // pressed.
    watch.onClick.AddListener([this] { UnlockCharacterButtonPressed(); });
    unlockCharacterButton = &watch;
    // Taken now because the same local variable receives the skip button's text further down.
    watchLabel = label;
    // Both labels stand at the same spot as the watch button, so OfferRoutine has to keep just one
    // of the three active at a time.
    loadingAdsLabel = &ScreenParts::Label(c, "LoadingAdsLabel", "Loading", Vector2(0.5f, 0.0f), Vector2(760.0f, 120.0f),
                                          Vector2(0.0f, 95.0f), ScreenParts::kHeading);
    noAdsLabel = &ScreenParts::Label(c, "NoAdsLabel", "No ads available", Vector2(0.5f, 0.0f), Vector2(760.0f, 120.0f),
                                     Vector2(0.0f, 95.0f), ScreenParts::kBody);
    loadingAdsLabel->GetObject().SetActive(false);
    noAdsLabel->GetObject().SetActive(false);

    // Belongs to the tab and not to the card, and OfferRoutine never switches it off, so the
    // player can decline while an advertisement is still loading.
    engine::Button& skip = ScreenParts::TextButton(tab, "SkipUnlockCharacterButton", "No, thanks", Vector2(0.5f, 0.0f),
                                                   Vector2(600.0f, ScreenParts::kSecondaryHeight),
                                                   Vector2(0.0f, ScreenParts::kSafeBottom + 110.0f),
                                                   ScreenParts::kBody, &label);
    skip.onClick.AddListener([this] { SkipButtonPressed(); });
    skipButton = &skip;
    skipLabel = label;
    tab.SetActive(false);
}

// Asks the ad manager afresh on each call; a missing game manager or ad manager counts as not
// loaded.
bool UnlockCharacterForAdsUI::AdLoaded() const {
    GameManager* gm = GameManager::instance();
    const AdManager* ads = gm ? gm->adManager.Get() : nullptr;
    return ads && ads->IsSkinUnlockRVLoaded();
}

// True from ActivateTab until the pause in OfferRoutine is over and the sparkles are switched off.
bool UnlockCharacterForAdsUI::IsOpening() const {
    const engine::Object* o = preScreenParticles.Get();
    return shown_ && o && o->ActiveSelf();
}

bool UnlockCharacterForAdsUI::IsPanelShown() const {
    const engine::Object* o = unlockCharacterTab.Get();
    return o && o->ActiveInHierarchy();
}

// The panel is checked too, because DeactivateTab leaves the label's own active flag as it was: an
// offer closed while loading would otherwise still report loading.
bool UnlockCharacterForAdsUI::IsLoading() const {
    const engine::Text* t = loadingAdsLabel.Get();
    return IsPanelShown() && t && t->GetObject().ActiveSelf();
}

void UnlockCharacterForAdsUI::ShowWatch(bool shown) { SetActive(unlockCharacterButton, shown); }

// Starts a new offer, replacing the model of the previous one. The texts are fetched again on each
// opening, so they follow the current language.
void UnlockCharacterForAdsUI::ActivateTab() {
    GameManager* gm = GameManager::instance();
    GameData* data = gm ? gm->gameData.Get() : nullptr;
    if (engine::Object* model = currentCharacterDemonstrationObject.Get()) engine::Destroy(model);
    currentCharacterDemonstrationObject = nullptr;
    const std::vector<int> available = data ? data->CharactersAvailableToUnlockForADS() : std::vector<int>{};
    if (available.empty()) {
        engine::Log::Error("UnlockCharacterForAdsUI: no character is offered for ads; the offer stays closed");
        return;
    }
    const int id = available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(available.size())))];
    // data cannot be null here, since without it the list is empty and the method has already
    // returned. The id is stored before the model is made, and DeactivateTab does not clear it.
    data->currentUnlockableCharacterID = id;
    shown_ = true;
    ++shownCount_;
    waited_ = 0.0f;
    std::string name;
    // An id outside the skins list, or a missing stand, does not stop the offer: the error is
    // logged and the panel opens with no model and a blank name.
    if (id >= 0 && id < static_cast<int>(data->skins.size()) && skinSpawnPoint) {
        engine::Object& model = engine::Instantiate(data->skins[static_cast<size_t>(id)], engine::Vector3(0.0f),
                                                    engine::kIdentity, skinSpawnPoint.Get());
        model.transform.SetLocalPosition(engine::Vector3(0.0f));
        model.transform.SetLocalRotation(engine::Euler(0.0f, 200.0f, 0.0f));
        currentCharacterDemonstrationObject = &model;
        if (const CharacterName* n = model.GetComponent<CharacterName>()) name = n->name;
    } else {
        engine::Log::Error("UnlockCharacterForAdsUI: no model for character " + std::to_string(id));
    }
    // Written even when empty, so the name of the previous character does not remain.
    if (engine::Text* t = characterNameLabel.Get()) t->text = name;
    if (engine::Text* t = titleLabel.Get()) FittedText::Set(*t, ScreenParts::Localized("new_character", "New character!"));
    if (engine::Text* t = watchLabel.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("unlock", "Unlock"));
    if (engine::Text* t = skipLabel.Get()) t->text = ScreenParts::Localized("no_thanks", "No, thanks");
    if (engine::Text* t = noAdsLabel.Get()) t->text = ScreenParts::Localized("no_ads", "No ads available");
    SetActive(unlockCharacterTab, false);
    SetActive(preScreenParticles, true);
    // A routine left from an earlier offer would go on switching the same labels and could close
    // this one.
    StopRoutine(routine_);
    routine_ = StartRoutine(OfferRoutine());
}

// Plays the offer in game time: sparkles for the pause, then the panel, then the wait for an
// advertisement if none is ready yet.
engine::Routine UnlockCharacterForAdsUI::OfferRoutine() {
    co_await engine::WaitGameTime{pause};
    GameManager* gm = GameManager::instance();
    GameUI* ui = gm ? gm->gameUI.Get() : nullptr;
    if (ui) ui->HideFireWorks();
    SetActive(preScreenParticles, false);
    SetActive(unlockCharacterTab, true);
    if (PopUpAnimation* pop = cardPop_.Get()) pop->Pop();
    if (ui) ui->Flash();
    if (AdLoaded()) {
        ShowWatch(true);
        SetActive(loadingAdsLabel, false);
        SetActive(noAdsLabel, false);
        co_return;
    }
    // No advertisement yet: the loading label takes the button's place until one is ready or the
    // time runs out.
    ShowWatch(false);
    SetActive(noAdsLabel, false);
    std::string text = ScreenParts::Localized("GameUI.Loading", "Loading");
    if (engine::Text* t = loadingAdsLabel.Get()) {
        t->text = text;
        t->GetObject().SetActive(true);
    }
    // Adds one dot per step and checks for the advertisement between steps, so a ready one is
    // noticed at most a step late. The step is counted before it is waited: with a step of 0.5 and
    // a limit of 2, for example, there are four rounds, the text ends with four dots and the full
    // 2 is waited.
    while (!AdLoaded() && waited_ < maxRewardedAdAwaitTime) {
        waited_ += loadingStep;
        text += ".";
        if (engine::Text* t = loadingAdsLabel.Get()) t->text = text;
        co_await engine::WaitGameTime{loadingStep};
    }
    SetActive(loadingAdsLabel, false);
    // The loop ends for either reason, so the advertisement is checked once more; one that arrived
    // during the last step still counts.
    if (AdLoaded()) {
        SetActive(noAdsLabel, false);
        ShowWatch(true);
        co_return;
    }
    // The message stays up for noAdsCloseDelay, then the offer closes by itself.
    SetActive(noAdsLabel, true);
    co_await engine::WaitGameTime{noAdsCloseDelay};
    DeactivateTab();
}

// The skin's model is an instance made for this offer, so it is destroyed and not merely hidden;
// the interface itself is kept for the next opening.
void UnlockCharacterForAdsUI::DeactivateTab() {
    StopRoutine(routine_);
    shown_ = false;
    SetActive(unlockCharacterTab, false);
    SetActive(preScreenParticles, false);
    if (engine::Object* model = currentCharacterDemonstrationObject.Get()) engine::Destroy(model);
    currentCharacterDemonstrationObject = nullptr;
}

// Only passes the press on; the panel and the offered character are left unchanged here. Without a
// game manager or input the press does nothing.
void UnlockCharacterForAdsUI::UnlockCharacterButtonPressed() {
    GameManager* gm = GameManager::instance();
    if (GameInput* input = gm ? gm->GetGameInput() : nullptr) input->RewardedVideoUnlockCharacterButton();
}

void UnlockCharacterForAdsUI::SkipButtonPressed() {
    GameManager* gm = GameManager::instance();
    if (GameInput* input = gm ? gm->GetGameInput() : nullptr) input->SkipUnlockCharacterButton();
}

// False as well before BuildInterface has created the animation.
bool UnlockCharacterForAdsUI::IsPopping() const {
    const PopUpAnimation* pop = cardPop_.Get();
    return pop && pop->IsPopping();
}
