/*
 * Shows progress towards the next bonus level as two stripes on one track. ActivateTab works out
 * the start and end fills from the game data, sets both stripes to the start and launches Animate,
 * which pops the strip in, then fills the earned stripe, then the main one. DeactivateTab may cut
 * that short at any point and restores the scale. BuildInterface has to run first for anything to
 * be seen.
 */
#include "game/ui/BonusLevelBarUI.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/FittedText.h"
#include "game/ui/ScreenParts.h"

namespace {

// The plate is 40 wider than this, 800 in all. The stripes are 748 by 44 inside a track of 760 by
// 56, which leaves a rim of 6 on every side.
constexpr float kStripWidth = 760.0f;
constexpr float kStripeHeight = 44.0f;

// The clamp matters because StartFill and EndFill do not limit their results to 0..1.
void SetFill(engine::Ref<engine::Image>& image, float value) {
    if (engine::Image* i = image.Get()) i->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// Null until a GameManager with game data exists; the lookup is repeated until it succeeds.
GameData* BonusLevelBarUI::Data() {
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    return gameData.Get();
}

void BonusLevelBarUI::BuildInterface(engine::Object& canvas) {
    using engine::Vector2;
    // Under the row of the gear and the coin counter, above the level-passed card.
    engine::Object& tab = ScreenParts::Rect(canvas, "BonusLevelBarTab", Vector2(0.5f, 1.0f),
                                            Vector2(kStripWidth + 40.0f, 132.0f), Vector2(0.0f, -292.0f))
                              .GetObject();
    bonusLevelBarTab = &tab;
    const engine::Vector4 ink = ScreenParts::Ink();
    ScreenParts::Panel(tab, "BonusStripPlate", Vector2(0.5f, 0.5f), Vector2(kStripWidth + 40.0f, 132.0f), Vector2(0.0f),
                       engine::Vector4(ink.x, ink.y, ink.z, 0.55f), 44.0f);
    caption = &ScreenParts::Caption(tab, "BonusStripCaption", "Bonus level", Vector2(0.5f, 1.0f),
                                    Vector2(kStripWidth, 52.0f), Vector2(0.0f, -6.0f), ScreenParts::kCaption);
    engine::Image& track = ScreenParts::Panel(tab, "BonusStripTrack", Vector2(0.5f, 0.0f),
                                              Vector2(kStripWidth, kStripeHeight + 12.0f), Vector2(0.0f, 12.0f),
                                              ScreenParts::Mist(), 30.0f);
    engine::Image& earned = ScreenParts::Panel(track.GetObject(), "EarnedStripe", Vector2(0.5f, 0.5f),
                                               Vector2(kStripWidth - 12.0f, kStripeHeight), Vector2(0.0f),
                                               ScreenParts::Leaf(), 24.0f);
    engine::Image& main = ScreenParts::Panel(track.GetObject(), "MainStripe", Vector2(0.5f, 0.5f),
                                             Vector2(kStripWidth - 12.0f, kStripeHeight), Vector2(0.0f),
                                             ScreenParts::Gold(), 24.0f);
    // Both become filled images, so progress is drawn by changing fillAmount while their size
    // stays fixed.
    for (engine::Image* stripe : {&earned, &main}) {
        stripe->fillMethod = engine::FillMethod::Horizontal;
        stripe->fillOrigin = 0;
        stripe->fillAmount = 0.0f;
    }
    earnedStripe = &earned;
    mainStripe = &main;
    tab.SetActive(false);
}

// With X = 5 at level 6 and 3 levels left, d is 0 and the result is (5 - 0 - 3) / 5 = 0.4. At
// level 2 with 2 left, d is 1 and it is (5 - 1 - 2) / 4 = 0.5.
float BonusLevelBarUI::StartFill(GameData& data) {
    const int x = std::max(1, data.bonusLvlEachXLvl);
    const int d = data.Level() < 4 ? 1 : 0;
    const int r = data.LevelsTillBonusLevel();
    // With X = 1 below level 4, x - d is 0; the lower limit of 1 prevents a division by zero.
    const int span = std::max(1, x - d);
    return static_cast<float>(x - d - r) / static_cast<float>(span);
}

// One step further than StartFill, over the same span: the examples there end at 0.6 and 0.75.
// With one level left and X above d the result is exactly 1, a full strip. The two formulas must
// change together, or the animated step no longer equals one level.
float BonusLevelBarUI::EndFill(GameData& data) {
    const int x = std::max(1, data.bonusLvlEachXLvl);
    const int d = data.Level() < 4 ? 1 : 0;
    const int r = data.LevelsTillBonusLevel();
    const int span = std::max(1, x - d);
    return static_cast<float>(x - d - r + 1) / static_cast<float>(span);
}

void BonusLevelBarUI::ActivateTab() {
    GameData* data = Data();
    // Without data nothing changes, and IsShown keeps its earlier answer.
    if (!data) return;
    const float from = StartFill(*data);
    const float to = EndFill(*data);
    shown_ = true;
    // Both stripes go back to the start before the tab is switched on, so fills from an earlier
    // showing are not seen.
    SetFill(earnedStripe, from);
    SetFill(mainStripe, from);
    if (engine::Text* t = caption.Get()) FittedText::Set(*t, ScreenParts::Localized("bonus_level", "Bonus level"));
    if (engine::Object* tab = bonusLevelBarTab.Get()) tab->SetActive(true);
    // An animation still running is stopped first; otherwise two routines would write the same
    // scale and fills.
    StopRoutine(animation);
    animation = StartRoutine(Animate(from, to));
}

void BonusLevelBarUI::DeactivateTab() {
    StopRoutine(animation);
    shown_ = false;
    if (engine::Object* tab = bonusLevelBarTab.Get()) {
        // The animation may have been stopped during the pop-in with the scale still below 1, so
        // the full size is restored here.
        tab->transform.SetLocalScale(engine::Vector3(1.0f));
        tab->SetActive(false);
    }
}

// Runs three phases one after another, 0.2 + 0.3 + 0.15 = 0.65 seconds with the default timers,
// plus what frame steps add. Each loop applies its value before testing k, so every phase ends
// exactly on its target and needs no closing assignment.
engine::Routine BonusLevelBarUI::Animate(float from, float to) {
    engine::Object* tab = bonusLevelBarTab.Get();
    // Adds the frame's time to the caller's t and returns the share of the phase that has passed.
    // A length of 0 or less returns 1, which ends the phase after a single frame instead of
    // dividing by zero.
    auto phase = [](float& t, float length) {
        t += engine::Time::DeltaTime();
        return length > 0.0f ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f;
    };
    float t = 0.0f;
    if (tab) tab->transform.SetLocalScale(engine::Vector3(0.0f, 0.0f, 1.0f));
    for (float k = 0.0f; k < 1.0f;) {
        co_await engine::NextFrame{};
        k = phase(t, bonusLevelPopUpTimer);
        if (tab) tab->transform.SetLocalScale(engine::Vector3(k, k, 1.0f));
    }
    // Each phase counts from zero; time by which the last frame overshot the phase before is
    // dropped.
    t = 0.0f;
    for (float k = 0.0f; k < 1.0f;) {
        co_await engine::NextFrame{};
        k = phase(t, earnedStripeAnimTimer);
        SetFill(earnedStripe, from + (to - from) * k);
    }
    t = 0.0f;
    for (float k = 0.0f; k < 1.0f;) {
        co_await engine::NextFrame{};
        k = phase(t, mainStripeAnimTimer);
        // Covers the same step as the earned stripe, for instance 0.4 to 0.6, so both stripes
        // finish level.
        SetFill(mainStripe, from + (to - from) * k);
    }
}
