/*
 * Builds the onboarding bar and sets how far its stripe is filled. BuildInterface stores the tab
 * and stripe that the other methods look up; while these are unset, the calls do nothing. Showing
 * and filling are independent: UpdateProgress also works while the tab is hidden, and neither
 * ActivateTab nor DeactivateTab resets the fill.
 */
#include "game/ui/OnBoardingBar.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HudContent.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector4;

void OnBoardingBar::BuildInterface(engine::Object& canvas) {
    // In the row under the level bar (which the flow shows on the onboarding level too), right of
    // the settings gear.
    const HudContent& content = HudContent::ShippedOrDefaults();
    engine::Object& tab = ScreenParts::Rect(canvas, "OnBoardingBar", Vector2(0.5f, 1.0f), Vector2(760.0f, 150.0f),
                                            Vector2(100.0f, -ScreenParts::kHudRowTopUnderBar))
                              .GetObject();
    engine::Image& plate = ScreenParts::Panel(tab, "OnBoardingBar plate", Vector2(0.5f, 0.5f), Vector2(760.0f, 96.0f),
                                              Vector2(0.0f), Vector4(0.07f, 0.12f, 0.26f, 0.55f), 48.0f);
    // No image of this bar takes pointer hits, so presses over it are left to what lies below.
    plate.raycastTarget = false;
    engine::Image& slot = ScreenParts::Panel(plate.GetObject(), "OnBoardingBar slot", Vector2(0.5f, 0.5f),
                                             Vector2(590.0f, 48.0f), Vector2(50.0f, 0.0f), Vector4(1.0f, 1.0f, 1.0f, 0.28f),
                                             24.0f);
    slot.raycastTarget = false;
    engine::Image& stripe = ScreenParts::Fill(slot.GetObject(), "OnBoardingBar stripe").GetObject().AddComponent<engine::Image>();
    stripe.color = content.onBoarding.fill;
    stripe.cornerRadius = 22.0f;
    stripe.fillMethod = engine::FillMethod::Horizontal;
    stripe.fillOrigin = engine::Image::kOriginLeft;
    // Starts empty; horizontal filling from the left makes fillAmount the visible share of the
    // stripe's width.
    stripe.fillAmount = 0.0f;
    stripe.raycastTarget = false;
    // A ball on the left says what fills the bar.
    engine::Image& ball = ScreenParts::Disc(plate.GetObject(), "OnBoardingBar ball", Vector2(0.0f, 0.5f), 70.0f,
                                            Vector2(18.0f, 0.0f), ScreenParts::Cream());
    ball.raycastTarget = false;
    ScreenParts::Disc(ball.GetObject(), "OnBoardingBar ball core", Vector2(0.5f, 0.5f), 48.0f, Vector2(0.0f),
                      ScreenParts::Coral())
        .raycastTarget = false;
    onBoardingBarTab = &tab;
    progressStripe = &stripe;
    tab.SetActive(false);
}

void OnBoardingBar::ActivateTab() {
    if (engine::Object* tab = onBoardingBarTab.Get()) tab->SetActive(true);
}

void OnBoardingBar::DeactivateTab() {
    if (engine::Object* tab = onBoardingBarTab.Get()) tab->SetActive(false);
}

bool OnBoardingBar::IsShown() const {
    const engine::Object* tab = onBoardingBarTab.Get();
    // Asks for the tab's own active flag, so a hidden parent does not count.
    return tab && tab->ActiveSelf();
}

void OnBoardingBar::UpdateProgress(float progress) {
    // More balls than needed still give a full bar: 12 of 10 is 1.2 and becomes 1.
    if (engine::Image* stripe = progressStripe.Get()) stripe->fillAmount = std::clamp(progress, 0.0f, 1.0f);
}

float OnBoardingBar::Progress() const {
    // The fill is read back from the image, which holds the only copy; without a stripe the answer
    // is 0.
    const engine::Image* stripe = progressStripe.Get();
    return stripe ? stripe->fillAmount : 0.0f;
}
