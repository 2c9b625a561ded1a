/*
 * Builds the drag hint once, then only changes its caption and switches it on or off.
 * BuildInterface has to run first because it fills the two references the other methods work
 * through. While those are empty, showing and hiding do nothing and IsShown answers false.
 */
#include "game/ui/OnBoardingUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/FittedText.h"
#include "game/ui/HudContent.h"
#include "game/ui/OnBoardingTouchTrigger.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector4;

void OnBoardingUI::BuildInterface(engine::Object& canvas) {
    // A navy pill at the foot of the screen, under the batter and the play controls, just above the
    // safe margin: a finger between two arrows and the caption. Its own trigger hides it at the
    // first touch.
    engine::Object& hint = ScreenParts::Rect(canvas, "OnBoardingHint", Vector2(0.5f, 0.0f), Vector2(960.0f, 130.0f),
                                             Vector2(0.0f, ScreenParts::kSafeBottom + 10.0f))
                               .GetObject();
    engine::Image& pill = ScreenParts::Panel(hint, "OnBoardingHint plate", Vector2(0.5f, 0.5f), Vector2(960.0f, 130.0f),
                                             Vector2(0.0f), Vector4(0.07f, 0.12f, 0.26f, 0.62f), 65.0f);
    // The plate and the icon's shapes are kept out of raycasts, so a drag that starts on one of
    // them is not caught by the drawing and can reach what lies beneath.
    pill.raycastTarget = false;
    engine::Object& icon = ScreenParts::Rect(pill.GetObject(), "OnBoardingHint icon", Vector2(0.0f, 0.5f),
                                             Vector2(170.0f, 110.0f), Vector2(30.0f, 0.0f))
                               .GetObject();
    // The points are fractions of the 40 by 50 box: an upright side at x = 1 and a tip at (0,
    // 0.5), so the triangle points left. The right arrow mirrors it.
    ScreenParts::Shape(icon, "Arrow left", Vector2(0.5f, 0.5f), Vector2(40.0f, 50.0f), Vector2(-62.0f, 0.0f),
                       ScreenParts::Sunflower(), {{1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}})
        .raycastTarget = false;
    ScreenParts::Shape(icon, "Arrow right", Vector2(0.5f, 0.5f), Vector2(40.0f, 50.0f), Vector2(62.0f, 0.0f),
                       ScreenParts::Sunflower(), {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}})
        .raycastTarget = false;
    ScreenParts::Panel(icon, "Finger", Vector2(0.5f, 0.5f), Vector2(34.0f, 70.0f), Vector2(0.0f, 10.0f), ScreenParts::Cream(), 17.0f)
        .raycastTarget = false;
    ScreenParts::Disc(icon, "Touch", Vector2(0.5f, 0.5f), 26.0f, Vector2(0.0f, -36.0f), ScreenParts::Sunflower())
        .raycastTarget = false;
    // Created with no text, since the words are chosen when the hint is shown.
    hintText = &ScreenParts::Caption(pill.GetObject(), "OnBoardingHint text", "", Vector2(0.0f, 0.5f), Vector2(730.0f, 110.0f),
                                     Vector2(205.0f, 0.0f), ScreenParts::kBody, engine::TextAnchor::MiddleLeft);
    hint.AddComponent<OnBoardingTouchTrigger>();
    onBoarding = &hint;
    hint.SetActive(false);
}

// The caption is looked up again on each call, so a change of language between two showings is
// picked up. It is written before the object goes active, so the hint does not appear with an
// empty or old caption.
void OnBoardingUI::ShowOnBoarding() {
    const HudContent& content = HudContent::ShippedOrDefaults();
    if (engine::Text* t = hintText.Get())
        FittedText::Set(*t, ScreenParts::Localized(content.onBoarding.hintKey, content.onBoarding.hintFallback));
    if (engine::Object* hint = onBoarding.Get()) hint->SetActive(true);
}

void OnBoardingUI::DeactivateTab() {
    if (engine::Object* hint = onBoarding.Get()) hint->SetActive(false);
}

bool OnBoardingUI::IsShown() const {
    const engine::Object* hint = onBoarding.Get();
    // This is the hint's own switch: it can be true while a parent, such as the canvas, is off.
    return hint && hint->ActiveSelf();
}
