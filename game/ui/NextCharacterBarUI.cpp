/*
 * Shows the count of levels to the next character and plays the moment it drops by one.
 * BuildInterface makes the rows and texts once, hidden; after that the order is ActivateTab,
 * ShowPoints, BarArrived, DeactivateTab. ActivateTab clears what the last showing left, ShowPoints
 * picks the row and writes the old number, and BarArrived writes the new one and starts the pulse
 * and the point's animation from the values ShowPoints stored. shownBar_ ties these together: it
 * is -1 while no row is chosen, and CurrentBar turns it into the row to animate.
 */
#include "game/ui/NextCharacterBarUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimationHelperNextSkinBar.h"
#include "game/ui/FittedText.h"
#include "game/ui/NextCharacterNeedLevelBar.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UnlockContent.h"

using engine::Vector2;
using engine::Vector4;

namespace {

// The panel's size and the room of its row of points (canvas units).
constexpr float kPanelWidth = 880.0f;
constexpr float kPanelHeight = 176.0f;
constexpr float kRowWidth = 600.0f;
// Below the row of the settings gear and the coin counter, above the level-passed card.
constexpr float kPanelTop = 272.0f;

const char* CaptionKey(int k) { return k == 0 ? "next_character_win" : "next_character_wins"; }
const char* CaptionFallback(int k) { return k == 0 ? "win to a new character" : "wins to a new character"; }

void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.Get()) t->GetObject().SetActive(shown);
}

}  // namespace

void NextCharacterBarUI::BuildInterface(engine::Object& canvas) {
    const UnlockContent& content = UnlockContent::ShippedOrDefaults();
    engine::Image& panel = ScreenParts::Panel(canvas, "NextCharacterTab", Vector2(0.5f, 1.0f),
                                              Vector2(kPanelWidth, kPanelHeight), Vector2(0.0f, -kPanelTop),
                                              Vector4(0.03f, 0.06f, 0.17f, 0.72f), 56.0f);
    engine::Object& tab = panel.GetObject();
    nextCharacterTab = &tab;
    // The badge: the character to come.
    ScreenParts::Disc(tab, "NextCharacterBadge", Vector2(0.0f, 0.5f), 132.0f, Vector2(96.0f, 0.0f),
                      ScreenParts::Sunflower());
    ScreenParts::PersonIcon(tab, "NextCharacterPerson", Vector2(0.0f, 0.5f), 84.0f, Vector2(120.0f, 4.0f),
                            ScreenParts::Cream());
    // Number and caption on the upper line, the points below.
    for (int k = 0; k < 2; ++k) {
        // Both numbers and both captions share one place on the upper line, as ShowPoints leaves
        // just one pair of them visible.
        engine::Text& number = ScreenParts::Caption(tab, std::string("NeedWin") + std::to_string(k), "0",
                                                    Vector2(0.0f, 1.0f), Vector2(110.0f, 90.0f),
                                                    Vector2(190.0f, -14.0f), ScreenParts::kHeading,
                                                    engine::TextAnchor::MiddleRight);
        number.color = ScreenParts::Sunflower();
        number.horizontalOverflow = engine::HorizontalOverflow::Overflow;
        needWin[static_cast<size_t>(k)] = &number;
        engine::Text& caption = ScreenParts::Caption(tab, std::string("NewCharacterInXWins") + std::to_string(k),
                                                     CaptionFallback(k), Vector2(0.0f, 1.0f), Vector2(540.0f, 90.0f),
                                                     Vector2(312.0f, -14.0f), ScreenParts::kCaption,
                                                     engine::TextAnchor::MiddleLeft);
        caption.horizontalOverflow = engine::HorizontalOverflow::Overflow;
        newCharacterInXWins[static_cast<size_t>(k)] = &caption;
    }
    needWins = needWin[1];
    // One row per gap between unlock levels; the points sit in slots that show what is to come.
    for (size_t n = 0; n < content.pointsBars.size(); ++n) {
        // ShowPoints finds a row by its position in this list, so the order of the content's
        // counts decides which row belongs to which value of points.
        const int count = content.pointsBars[n];
        engine::Object& row = ScreenParts::Rect(tab, "PointsBar" + std::to_string(count), Vector2(0.0f, 0.0f),
                                                Vector2(kRowWidth, 64.0f), Vector2(196.0f, 22.0f))
                                  .GetObject();
        NextCharacterNeedLevelBar& bar = row.AddComponent<NextCharacterNeedLevelBar>();
        bar.pointDefaultColor = content.pointDefaultColor;
        bar.animateStartColor = content.animateStartColor;
        bar.animateSizeFinishColor = content.animateSizeFinishColor;
        // Short rows keep a step of 66 and end before the full width; from 10 points on the step
        // shrinks to fit. With 5 points the step is 66 and the diameter 46; with 12 the step is
        // 600 / 12 = 50 and the diameter 50 * 0.74 = 37.
        const float step = std::min(66.0f, kRowWidth / static_cast<float>(count));
        const float diameter = std::min(46.0f, step * 0.74f);
        for (int i = 0; i < count; ++i) {
            engine::Image& slot = ScreenParts::Disc(row, "Slot" + std::to_string(i), Vector2(0.0f, 0.5f), diameter,
                                                    Vector2(step * (static_cast<float>(i) + 0.5f), 0.0f),
                                                    Vector4(0.84f, 0.87f, 0.93f, 0.32f));
            // The point is a child of its slot and of equal size, so hiding the point leaves the
            // pale slot visible as a place still to be filled.
            engine::Image& point = ScreenParts::Disc(slot.GetObject(), "Point" + std::to_string(i),
                                                     Vector2(0.5f, 0.5f), diameter, Vector2(0.0f),
                                                     content.pointDefaultColor);
            bar.points.push_back(&point);
            point.GetObject().SetActive(false);
        }
        pointsBars.push_back(&bar);
        row.SetActive(false);
    }
    tab.AddComponent<AnimationHelperNextSkinBar>().nextCharacterBarUI = this;
    tab.SetActive(false);
}

void NextCharacterBarUI::OnCreate() {
    // Only the first number is measured; its scale is then used for both.
    if (engine::Text* t = needWin[0].Get()) needLevelsTextDefaultScale = t->GetObject().transform.LocalScale();
}

void NextCharacterBarUI::SetTextScale(const engine::Vector3& scale) {
    if (engine::Text* t = needWins.Get()) t->GetObject().transform.SetLocalScale(scale);
}

void NextCharacterBarUI::ActivateTab() {
    for (auto& bar : pointsBars)
        if (NextCharacterNeedLevelBar* b = bar.Get()) {
            // A row is cleared before it is hidden, so that a half-run point animation cannot show
            // up when the row is next used.
            b->ResetBar();
            b->GetObject().SetActive(false);
        }
    shownBar_ = -1;
    // DeactivateTab can cut the pulse off while the number is enlarged and does not restore the
    // scale, so that is done here for both numbers.
    for (auto& text : needWin)
        if (engine::Text* t = text.Get()) t->GetObject().transform.SetLocalScale(needLevelsTextDefaultScale);
    StopRoutine(pulseRoutine_);
    for (int k = 0; k < 2; ++k)
        if (engine::Text* t = newCharacterInXWins[static_cast<size_t>(k)].Get())
            FittedText::Set(*t, ScreenParts::Localized(CaptionKey(k), CaptionFallback(k)));
    if (engine::Object* tab = nextCharacterTab.Get()) tab->SetActive(true);
}

void NextCharacterBarUI::DeactivateTab() {
    StopRoutine(pulseRoutine_);
    if (engine::Object* tab = nextCharacterTab.Get()) tab->SetActive(false);
    for (auto& bar : pointsBars)
        if (NextCharacterNeedLevelBar* b = bar.Get()) {
            b->ResetBar();
            b->GetObject().SetActive(false);
        }
    shownBar_ = -1;
}

bool NextCharacterBarUI::IsShown() const {
    const engine::Object* tab = nextCharacterTab.Get();
    return tab && tab->ActiveInHierarchy();
}

NextCharacterNeedLevelBar* NextCharacterBarUI::CurrentBar() const {
    if (shownBar_ < 0 || shownBar_ >= static_cast<int>(pointsBars.size())) return nullptr;
    return pointsBars[static_cast<size_t>(shownBar_)].Get();
}

void NextCharacterBarUI::ShowPoints(int points, int pointToAnimate, int levelsTillNextSkin) {
    currentPoints = points;
    whichPointToAnimate = pointToAnimate;
    amountOfLevelsTillNextSkin = levelsTillNextSkin;
    // Cleared before the check, so that a refused row leaves no older one for BarArrived to
    // animate.
    shownBar_ = -1;
    if (points < 0 || points >= static_cast<int>(pointsBars.size())) {
        engine::Log::Error("NextCharacterBarUI: no row of points for " + std::to_string(points) + " (rows 0 to " +
                           std::to_string(static_cast<int>(pointsBars.size()) - 1) + ")");
    } else if (NextCharacterNeedLevelBar* bar = pointsBars[static_cast<size_t>(points)].Get()) {
        shownBar_ = points;
        bar->GetObject().SetActive(true);
        bar->ResetBar();
        // pointToAnimate has to be below the row's point count, as ShowPointsTill shows nothing
        // for an equal or larger one. With 2, points 0 and 1 appear and point 2 waits for
        // BarArrived.
        bar->ShowPointsTill(pointToAnimate);
    }
    // The choice goes by the number after the count-off: for 3 the second pair is shown with "4",
    // and BarArrived later turns it into "3".
    const int k = levelsTillNextSkin == 1 ? 0 : 1;
    for (int i = 0; i < 2; ++i) {
        SetShown(needWin[static_cast<size_t>(i)], i == k);
        SetShown(newCharacterInXWins[static_cast<size_t>(i)], i == k);
    }
    needWins = needWin[static_cast<size_t>(k)];
    if (engine::Text* t = needWins.Get()) t->text = std::to_string(levelsTillNextSkin + 1);
}

void NextCharacterBarUI::BarArrived() {
    ++arrivedCount;
    if (engine::Text* t = needWins.Get()) t->text = std::to_string(amountOfLevelsTillNextSkin);
    StopRoutine(pulseRoutine_);
    if (IsShown()) pulseRoutine_ = StartRoutine(TextPulse());
    if (NextCharacterNeedLevelBar* bar = CurrentBar()) bar->AnimatePoint(whichPointToAnimate);
}

engine::Routine NextCharacterBarUI::TextPulse() {
    // Both ends come from the stored default scale, not the current one, so a pulse restarted in
    // mid-swell does not grow further each time.
    const engine::Vector3 from = needLevelsTextDefaultScale;
    const engine::Vector3 to = needLevelsTextDefaultScale * needLevelsTextEnlargeModifier;
    for (int half = 0; half < 2; ++half) {
        float t = 0.0f;
        // With a scale of 1, a modifier of 1.5 and a timer of 0.4, the number is at 1.25 after 0.2
        // s and at 1.5 when the second half begins. A timer of 0 skips the loop, so nothing is
        // divided by zero.
        while (t < needLevelsTextAnimationTimer) {
            const float u = std::clamp(t / needLevelsTextAnimationTimer, 0.0f, 1.0f);
            SetTextScale(half == 0 ? from + (to - from) * u : to + (from - to) * u);
            co_await engine::NextFrame{};
            t += engine::Time::DeltaTime();
        }
    }
    // The last step of the loop falls short of the end, so the exact scale is set here.
    SetTextScale(from);
}
