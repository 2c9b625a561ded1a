/*
 * Shows the boss's remaining health as a horizontally filled stripe and keeps two flags, one for
 * shown and one for won. BuildInterface creates the objects the refs point to, so it comes before
 * the rest. ActivateTab then opens a fight, UpdateProgress redraws the stripe from GameData, and
 * BossFightPassed holds it at empty until the next activation. The methods called after the build
 * look their refs up each time and skip what is missing.
 */
#include "game/ui/BossFightBarUI.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/FittedText.h"
#include "game/ui/ScreenParts.h"

namespace {

constexpr float kBarWidth = 860.0f;
constexpr float kTrackHeight = 50.0f;

}  // namespace

// GameData is looked up on first need and kept; while there is no GameManager this returns null
// and the next call tries again.
GameData* BossFightBarUI::Data() {
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    return gameData.Get();
}

void BossFightBarUI::BuildInterface(engine::Object& canvas) {
    using engine::Vector2;
    // Where the level bar sits (it is hidden during the fight), as tall as it.
    engine::Object& tab =
        ScreenParts::Rect(canvas, "BossFightBarTab", Vector2(0.5f, 1.0f), Vector2(kBarWidth, 130.0f), Vector2(0.0f, -110.0f))
            .GetObject();
    bossFightBarTab = &tab;
    caption = &ScreenParts::Caption(tab, "BossFightCaption", "Boss fight!", Vector2(0.5f, 1.0f), Vector2(kBarWidth, 56.0f),
                                    Vector2(0.0f), ScreenParts::kCaption);
    const engine::Vector4 ink = ScreenParts::Ink();
    // The track is 860 by 66 and the centred stripe 844 by 50, which leaves a rim of 8 units on
    // each side.
    engine::Image& track = ScreenParts::Panel(tab, "BossHealthTrack", Vector2(0.5f, 0.0f),
                                              Vector2(kBarWidth, kTrackHeight + 16.0f), Vector2(0.0f),
                                              engine::Vector4(ink.x, ink.y, ink.z, 0.5f), 36.0f);
    engine::Image& stripe = ScreenParts::Panel(track.GetObject(), "BossHealthStripe", Vector2(0.5f, 0.5f),
                                               Vector2(kBarWidth - 16.0f, kTrackHeight), Vector2(0.0f),
                                               ScreenParts::Coral(), 28.0f);
    stripe.fillMethod = engine::FillMethod::Horizontal;
    stripe.fillOrigin = 0;
    progressStripe = &stripe;
    tab.SetActive(false);
}

void BossFightBarUI::ActivateTab() {
    // Cleared before UpdateProgress below, which would otherwise draw an empty stripe for the new
    // fight.
    passed_ = false;
    shown_ = true;
    if (engine::Object* tab = bossFightBarTab.Get()) tab->SetActive(true);
    if (engine::Text* t = caption.Get()) FittedText::Set(*t, ScreenParts::Localized("boss_fight", "Boss fight!"));
    UpdateProgress();
}

void BossFightBarUI::DeactivateTab() {
    shown_ = false;
    if (engine::Object* tab = bossFightBarTab.Get()) tab->SetActive(false);
}

float BossFightBarUI::Fill() const {
    const engine::Image* stripe = progressStripe.Get();
    return stripe ? stripe->fillAmount : 0.0f;
}

void BossFightBarUI::UpdateProgress() {
    GameData* data = Data();
    engine::Image* stripe = progressStripe.Get();
    if (!data || !stripe) return;
    // Progress 0.25 leaves a fill of 0.75, and progress above 1 is held at 0. The won flag comes
    // first, so an update arriving after the win cannot refill the stripe.
    stripe->fillAmount = passed_ ? 0.0f : std::clamp(1.0f - data->BossFightProgress(), 0.0f, 1.0f);
}

void BossFightBarUI::BossFightPassed() {
    passed_ = true;
    if (engine::Image* stripe = progressStripe.Get()) stripe->fillAmount = 0.0f;
}
