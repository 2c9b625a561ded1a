/*
 * Draws the share of bonus time that has run as a horizontally filled stripe under a caption.
 * BuildInterface creates the parts and leaves them hidden, the tab methods only switch visibility,
 * and UpdateProgress sets the fill. Visibility and progress are independent, so either can change
 * without the other. The class measures no time itself: the stripe moves only when UpdateProgress
 * is called.
 */
#include "game/ui/BonusLevelProgress.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/FittedText.h"
#include "game/ui/ScreenParts.h"

namespace {

// The track is 860 by 66 and the stripe 844 by 50, which leaves a rim of 8 on every side.
constexpr float kBarWidth = 860.0f;
constexpr float kTrackHeight = 50.0f;

}  // namespace

void BonusLevelProgress::BuildInterface(engine::Object& canvas) {
    using engine::Vector2;
    // Where the level bar sits (a bonus level hides it), as tall as it.
    engine::Object& bar = ScreenParts::Rect(canvas, "BonusLevelProgressBar", Vector2(0.5f, 1.0f),
                                            Vector2(kBarWidth, 130.0f), Vector2(0.0f, -110.0f))
                              .GetObject();
    bonusLevelProgressBar = &bar;
    caption = &ScreenParts::Caption(bar, "BonusLevelCaption", "Bonus level", Vector2(0.5f, 1.0f),
                                    Vector2(kBarWidth, 56.0f), Vector2(0.0f), ScreenParts::kCaption);
    const engine::Vector4 ink = ScreenParts::Ink();
    engine::Image& track = ScreenParts::Panel(bar, "BonusTimerTrack", Vector2(0.5f, 0.0f),
                                              Vector2(kBarWidth, kTrackHeight + 16.0f), Vector2(0.0f),
                                              engine::Vector4(ink.x, ink.y, ink.z, 0.5f), 36.0f);
    engine::Image& stripe = ScreenParts::Panel(track.GetObject(), "BonusTimerStripe", Vector2(0.5f, 0.5f),
                                               Vector2(kBarWidth - 16.0f, kTrackHeight), Vector2(0.0f),
                                               ScreenParts::Gold(), 28.0f);
    stripe.fillMethod = engine::FillMethod::Horizontal;
    stripe.fillOrigin = 0;
    stripe.fillAmount = 0.0f;
    progressStripe = &stripe;
    bar.SetActive(false);
}

// The fill stays as UpdateProgress last left it, so a new run that should start empty needs a call
// with 0.
void BonusLevelProgress::ActivateTab() {
    shown_ = true;
    // The caption is looked up at each showing and replaces the fixed text given at build time.
    if (engine::Text* t = caption.Get()) FittedText::Set(*t, ScreenParts::Localized("bonus_level", "Bonus level"));
    if (engine::Object* bar = bonusLevelProgressBar.Get()) bar->SetActive(true);
}

void BonusLevelProgress::DeactivateTab() {
    shown_ = false;
    if (engine::Object* bar = bonusLevelProgressBar.Get()) bar->SetActive(false);
}

// The clamped value is stored even when there is no stripe to draw it, so Progress still answers:
// an input of 1.3 is kept as 1.
void BonusLevelProgress::UpdateProgress(float progress) {
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    if (engine::Image* stripe = progressStripe.Get()) stripe->fillAmount = progress_;
}
