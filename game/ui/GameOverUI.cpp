#include "game/ui/GameOverUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/batter/GameInput.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/ContinueTabScript.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/PopUpAnimation.h"
#include "game/ui/FittedText.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector4;

namespace {

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (engine::Button* b = button.Get()) b->GetObject().SetActive(active);
}

bool Shown(const engine::Ref<engine::Object>& object) {
    const engine::Object* o = object.Get();
    return o && o->ActiveInHierarchy();
}

GameInput* Input() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->GetGameInput() : nullptr;
}

// An X from one star-shaped outline: the failed level's mark.
std::vector<Vector2> CrossPoints() {
    const float a = 0.14f;  // half the bar width, in fractions
    return {{0.5f, 0.5f - a * 1.4f}, {0.85f - a, 0.15f}, {0.85f, 0.15f + a}, {0.5f + a * 1.4f, 0.5f},
            {0.85f, 0.85f - a},      {0.85f - a, 0.85f}, {0.5f, 0.5f + a * 1.4f}, {0.15f + a, 0.85f},
            {0.15f, 0.85f - a},      {0.5f - a * 1.4f, 0.5f}, {0.15f, 0.15f + a}, {0.15f + a, 0.15f}};
}

}  // namespace

void GameOverUI::Initialize() {
    if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    initialized_ = true;
}

void GameOverUI::BuildInterface(engine::Object& canvas) {
    engine::Text* label = nullptr;
    // ---- game over ----
    engine::Object& over = ScreenParts::Backdrop(canvas, "GameOverTab", ScreenParts::Veil()).GetObject();
    gameOverTab = &over;
    engine::Image& card = ScreenParts::Card(over, "GameOverCard", Vector2(0.5f, 0.5f), Vector2(880.0f, 640.0f),
                                            Vector2(0.0f, 190.0f));
    engine::Object& c = card.GetObject();
    gameOverPop = &c.transform.Parent()->AddComponent<PopUpAnimation>();
    gameOverPop->animTimer = 0.35f;
    gameOverLabel = &ScreenParts::Ribbon(c, "Ribbon", "Level failed", ScreenParts::Coral(), 780.0f);
    ScreenParts::Disc(c, "MarkRim", Vector2(0.5f, 0.5f), 250.0f, Vector2(0.0f, 14.0f), ScreenParts::Shade(ScreenParts::Coral(), 0.72f));
    ScreenParts::Disc(c, "Mark", Vector2(0.5f, 0.5f), 226.0f, Vector2(0.0f, 20.0f), ScreenParts::Coral());
    ScreenParts::Shape(c, "Cross", Vector2(0.5f, 0.5f), Vector2(150.0f), Vector2(0.0f, 20.0f), ScreenParts::Cream(),
                       CrossPoints());
    failedLevelLabel = &ScreenParts::Label(c, "LevelLabel", ScreenParts::LevelCaption(1), Vector2(0.5f, 0.0f),
                                           Vector2(800.0f, 110.0f), Vector2(0.0f, 60.0f), ScreenParts::kHeading);

    engine::Object& buttons = ScreenParts::Rect(over, "ButtonsTab", Vector2(0.5f, 0.0f), Vector2(1000.0f, 520.0f),
                                                Vector2(0.0f, ScreenParts::kSafeBottom + 260.0f))
                                  .GetObject();
    buttonsTab = &buttons;
    engine::Button& revive = ScreenParts::LabelledButton(buttons, "ContinueButton", "CONTINUE", Vector2(0.5f, 0.5f),
                                                         Vector2(720.0f, ScreenParts::kPrimaryHeight),
                                                         Vector2(0.0f, 120.0f), ScreenParts::Leaf(),
                                                         ScreenParts::kHeading, &label, 130.0f);
    ScreenParts::AdIcon(revive.GetObject(), "ContinueAd", Vector2(0.0f, 0.5f), 100.0f, Vector2(100.0f, 4.0f));
    revive.onClick.AddListener([this] { ContinueButtonPressed(); });
    continueButton = &revive;
    continueButtonLabel = label;
    engine::Button& restart = ScreenParts::LabelledButton(buttons, "RestartButton", "TRY AGAIN", Vector2(0.5f, 0.5f),
                                                          Vector2(700.0f, ScreenParts::kPrimaryHeight),
                                                          Vector2(0.0f, -120.0f), ScreenParts::Coral(),
                                                          ScreenParts::kHeading, &label);
    restart.onClick.AddListener([this] { RestartButtonPressed(); });
    restartButton = &restart;
    restartLabel = label;
    over.SetActive(false);

    // ---- continue ----
    engine::Object& cont = ScreenParts::Backdrop(canvas, "ContinueTab", ScreenParts::Veil()).GetObject();
    continueTab = &cont;
    engine::Image& ccard = ScreenParts::Card(cont, "ContinueCard", Vector2(0.5f, 0.5f), Vector2(880.0f, 860.0f),
                                             Vector2(0.0f, 200.0f));
    engine::Object& cc = ccard.GetObject();
    continuePop = &cc.transform.Parent()->AddComponent<PopUpAnimation>();
    continuePop->animTimer = 0.35f;
    continueLabel = &ScreenParts::Ribbon(cc, "Ribbon", "Continue?", ScreenParts::Sky(), 780.0f);
    // The radial countdown: a track ring, the emptying fill, the face with the seconds left.
    ScreenParts::Disc(cc, "TimerTrack", Vector2(0.5f, 0.5f), 400.0f, Vector2(0.0f, 40.0f), ScreenParts::Mist());
    engine::Image& fill = ScreenParts::Disc(cc, "ContinueTimer", Vector2(0.5f, 0.5f), 400.0f, Vector2(0.0f, 40.0f),
                                            ScreenParts::Sunflower());
    fill.fillMethod = engine::FillMethod::Radial360;
    fill.fillOrigin = engine::Image::kRadialTop;
    fill.fillClockwise = false;
    continueTimerImage = &fill;
    ScreenParts::Disc(cc, "TimerFace", Vector2(0.5f, 0.5f), 310.0f, Vector2(0.0f, 40.0f), ScreenParts::Cream());
    engine::Text& seconds = ScreenParts::Label(cc, "Countdown", "4", Vector2(0.5f, 0.5f), Vector2(300.0f, 200.0f),
                                               Vector2(0.0f, 44.0f), ScreenParts::kDisplay * 1.3f);
    continueOfferText = &ScreenParts::Label(cc, "ContinueText", "Watch an ad to get back into the game",
                                            Vector2(0.5f, 0.0f), Vector2(780.0f, 180.0f), Vector2(0.0f, 70.0f),
                                            ScreenParts::kBody);
    engine::Button& offer = ScreenParts::LabelledButton(cont, "ContinueOfferButton", "CONTINUE", Vector2(0.5f, 0.0f),
                                                        Vector2(720.0f, ScreenParts::kPrimaryHeight),
                                                        Vector2(0.0f, ScreenParts::kSafeBottom + 380.0f),
                                                        ScreenParts::Leaf(), ScreenParts::kHeading, &label, 130.0f);
    ScreenParts::AdIcon(offer.GetObject(), "ContinueOfferAd", Vector2(0.0f, 0.5f), 100.0f, Vector2(100.0f, 4.0f));
    offer.onClick.AddListener([this] { ContinueButtonPressed(); });
    continueOfferButton = &offer;
    continueOfferLabel = label;
    engine::Button& skip = ScreenParts::TextButton(cont, "SkipButton", "No, thanks", Vector2(0.5f, 0.0f),
                                                   Vector2(600.0f, ScreenParts::kSecondaryHeight),
                                                   Vector2(0.0f, ScreenParts::kSafeBottom + 170.0f), ScreenParts::kBody,
                                                   &label);
    skip.onClick.AddListener([this] { SkipButtonPressed(); });
    skipButton = &skip;
    skipLabel = label;
    ContinueTabScript& script = cont.AddComponent<ContinueTabScript>();
    script.continueButton = &offer.GetObject();
    script.skipButton = &skip.GetObject();
    script.continueTimerImage = &fill;
    script.countdownLabel = &seconds;
    continueTabScript = &script;
    cont.SetActive(false);
}

void GameOverUI::ActivateGameOverTab() {
    SetActive(gameOverTab, true);
    SetActive(buttonsTab, true);
    SetActive(continueTab, false);
    GameManager* gm = GameManager::instance();
    GameData* data = gameData.Get();
    if (engine::Text* t = gameOverLabel.Get()) FittedText::Set(*t, ScreenParts::Localized("level_failed", "Level failed"));
    if (engine::Text* t = failedLevelLabel.Get()) t->text = ScreenParts::LevelCaption(data ? data->Level() : 1);
    if (engine::Text* t = restartLabel.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("restart", "Try again"));
    if (engine::Text* t = continueButtonLabel.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("continue", "Continue"));
    if (gm)
        if (LevelProgressUI* bar = gm->levelProgressUI.Get()) bar->DeactivateTab();
    const AdManager* ads = gm ? gm->adManager.Get() : nullptr;
    StopRoutine(hideRoutine_);
    if (data && ads && ads->IsLastChanceRVLoaded() && data->lastChanceRVenabled && data->IsTimePassToShowRV() &&
        data->DEBUG_showAds && !data->continueUsed) {
        SetActive(continueButton, true);
        continueTimer = static_cast<float>(data->lastChanceTimer) / 10000.0f;
        if (continueTimer > 0.0f) hideRoutine_ = StartRoutine(HideContinueControlAfter(continueTimer));
    } else {
        SetActive(continueButton, false);
        if (data) data->continueUsed = false;
    }
    if (PopUpAnimation* pop = gameOverPop.Get()) pop->Pop();
}

engine::Routine GameOverUI::HideContinueControlAfter(float gameSeconds) {
    co_await engine::WaitGameTime{gameSeconds};
    // The revive offer expires; the restart control stays, so the screen always has a way on.
    SetActive(continueButton, false);
}

void GameOverUI::ActivateContinueTab() {
    SetActive(restartButton, true);
    SetActive(gameOverTab, false);
    if (engine::Text* t = continueLabel.Get()) FittedText::Set(*t, ScreenParts::Localized("continue_title", "Continue?"));
    if (engine::Text* t = continueOfferText.Get())
        t->text = ScreenParts::Localized("continue_offer", "Watch an ad to get back into the game");
    if (engine::Text* t = continueOfferLabel.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("continue", "Continue"));
    if (engine::Text* t = skipLabel.Get()) t->text = ScreenParts::Localized("no_thanks", "No, thanks");
    // Reopening restarts the grow, countdown and skip routines.
    SetActive(continueTab, false);
    SetActive(continueTab, true);
    if (PopUpAnimation* pop = continuePop.Get()) pop->Pop();
}

void GameOverUI::DeactivateTab() {
    StopRoutine(hideRoutine_);
    SetActive(restartButton, true);
    SetActive(continueTab, false);
    SetActive(gameOverTab, false);
}

bool GameOverUI::IsGameOverShown() const { return Shown(gameOverTab); }
bool GameOverUI::IsContinueShown() const { return Shown(continueTab); }
bool GameOverUI::IsContinueButtonShown() const {
    const engine::Button* b = continueButton.Get();
    return b && b->GetObject().ActiveInHierarchy();
}

void GameOverUI::RestartButtonPressed() {
    if (GameInput* input = Input()) input->RestartButtonPressed();
}

void GameOverUI::SkipButtonPressed() {
    if (GameInput* input = Input()) input->SkipButton();
}

void GameOverUI::ContinueButtonPressed() {
    GameManager* gm = GameManager::instance();
    if (GameCore* core = gm ? gm->GetGameCore() : nullptr) core->ShowRewardedVideoResurrect();
}
