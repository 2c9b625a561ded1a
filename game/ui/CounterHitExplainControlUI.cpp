/*
 * Shows a tutorial overlay made of three separate objects: a panel, a caption and a tapping
 * finger. Build creates them on the canvas, stores them in the component it adds to the holder,
 * and leaves them hidden. The stage methods and DeactivateAll all go through Show, which sets the
 * three switches together, so stages can be called in any order. OnUpdate animates the finger
 * while it is active.
 */
#include "game/ui/CounterHitExplainControlUI.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CounterHitTapHandler.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;

namespace {
// An unset ref is skipped here and counts as inactive in Active below, so the overlay works with
// some of its objects missing.
void SetActive(const engine::Ref<engine::Object>& o, bool active) {
    if (engine::Object* object = o.Get()) object->SetActive(active);
}
bool Active(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }
}  // namespace

void CounterHitExplainControlUI::ShowCounterHitOnboardingStageOne() { Show(true, true, true); }
void CounterHitExplainControlUI::ShowCounterHitOnboardingStageTwo() { Show(false, true, true); }
void CounterHitExplainControlUI::ShowCounterHitOnboardingStageThree() { Show(false, false, true); }
void CounterHitExplainControlUI::DeactivateAll() { Show(false, false, false); }

bool CounterHitExplainControlUI::IsShown() const {
    // Asks the objects themselves instead of keeping a flag, so the answer holds even if something
    // else switches them.
    return Active(counterHitOnboardingTab) || Active(coutnerHitTapText) || Active(coutnerHitTapAnim);
}

void CounterHitExplainControlUI::Show(bool panel, bool text, bool anim) {
    SetActive(counterHitOnboardingTab, panel);
    SetActive(coutnerHitTapText, text);
    SetActive(coutnerHitTapAnim, anim);
    // Each stage change restarts the tap from its unpressed position.
    animTime_ = 0.0f;
}

void CounterHitExplainControlUI::OnUpdate() {
    engine::Object* anim = coutnerHitTapAnim.Get();
    // The clock stands still while the finger is hidden.
    if (!anim || !anim->ActiveSelf()) return;
    // The resting scale is taken once, before the first pulse. Taken later it would include the
    // current press, and the finger would shrink further and further.
    if (!animScaleTaken_) {
        animScale_ = anim->transform.LocalScale();
        animScaleTaken_ = true;
    }
    // A tap: the finger presses in and springs back, on real time (play is slowed to a crawl).
    animTime_ += engine::Time::UnscaledDeltaTime();
    // Position within the current tap, from 0 up to 1: 0.75 s at a period of 0.6 s is 0.15 s into
    // the second tap, so 0.25. A period of 0 or less gives 0, which avoids the division and leaves
    // the finger at rest.
    const float phase = tapAnimPeriod > 0.0f ? std::fmod(animTime_, tapAnimPeriod) / tapAnimPeriod : 0.0f;
    // The cosine turns the phase into a smooth press and release: 0 at phase 0, 0.5 at 0.25, 1 at
    // 0.5 and back to 0 at 1.
    const float press = 0.5f - 0.5f * std::cos(phase * 2.0f * engine::kPi);
    // A full press shrinks the finger to 0.82 of its resting scale, a half press to 0.91.
    // Multiplying the stored scale keeps the frames from adding up.
    anim->transform.SetLocalScale(animScale_ * (1.0f - 0.18f * press));
}

CounterHitExplainControlUI& CounterHitExplainControlUI::Build(engine::Object& canvas, engine::Object& holder) {
    CounterHitExplainControlUI& ui = holder.AddComponent<CounterHitExplainControlUI>();
    // The tap handler sits on the same holder and gets a pointer back to this component.
    holder.AddComponent<CounterHitTapHandler>().counterHitExplainControlUI = &ui;

    // The panel: a card above the batter naming what happened and what to do.
    engine::Image& card = ScreenParts::Card(canvas, "CounterHitOnboardingTab", Vector2(0.5f, 0.5f),
                                            Vector2(900.0f, 260.0f), Vector2(0.0f, 330.0f));
    ScreenParts::Label(card.GetObject(), "CounterHitExplain",
                       ScreenParts::Localized("counter_hit_explain", "A ball is behind you! Tap to spin around and hit it."),
                       Vector2(0.5f, 0.5f), Vector2(820.0f, 200.0f), Vector2(0.0f, 0.0f), ScreenParts::kBody);
    // The object to switch is the card's parent when it has one, so whatever else hangs under that
    // parent shows and hides with the card. A card without a parent is switched itself.
    engine::Object* panel = card.GetObject().transform.Parent() ? card.GetObject().transform.Parent() : &card.GetObject();
    ui.counterHitOnboardingTab = panel;

    // The caption, big and outlined, under the batter.
    engine::Text& caption = ScreenParts::Caption(canvas, "CoutnerHitTapText",
                                                 ScreenParts::LocalizedUpper("counter_hit_tap", "Tap to counter hit!"),
                                                 Vector2(0.5f, 0.5f), Vector2(1000.0f, 130.0f), Vector2(0.0f, -540.0f),
                                                 ScreenParts::kHeading);
    ui.coutnerHitTapText = &caption.GetObject();

    // The tapping finger: a ring where the fingertip lands and the finger itself.
    engine::RectTransform& hand = ScreenParts::Rect(canvas, "CoutnerHitTapAnim", Vector2(0.5f, 0.5f),
                                                    Vector2(260.0f, 260.0f), Vector2(0.0f, -740.0f));
    // The ring, touch disc, finger and palm all hang under `hand`, so OnUpdate scales them as one
    // by scaling that object. The two discs share a centre, which puts the small one in the middle
    // of the ring.
    ScreenParts::Disc(hand.GetObject(), "Ring", Vector2(0.5f, 0.5f), 230.0f, Vector2(0.0f, 20.0f),
                      engine::Vector4(1.0f, 0.98f, 0.93f, 0.45f));
    ScreenParts::Disc(hand.GetObject(), "Touch", Vector2(0.5f, 0.5f), 110.0f, Vector2(0.0f, 20.0f),
                      ScreenParts::Sunflower());
    ScreenParts::Panel(hand.GetObject(), "Finger", Vector2(0.5f, 0.5f), Vector2(78.0f, 170.0f),
                       Vector2(0.0f, -50.0f), ScreenParts::Cream(), 39.0f);
    ScreenParts::Panel(hand.GetObject(), "Palm", Vector2(0.5f, 0.5f), Vector2(150.0f, 120.0f),
                       Vector2(10.0f, -140.0f), ScreenParts::Cream(), 50.0f);
    ui.coutnerHitTapAnim = &hand.GetObject();

    // Comes after the three refs are set, since Show can only hide objects it can reach through
    // them.
    ui.DeactivateAll();
    return ui;
}
