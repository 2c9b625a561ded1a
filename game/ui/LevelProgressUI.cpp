/*
 * Builds four versions of the zone bar from content and drives the one that suits the level, with
 * one code path for all of them. The constructor ties a table entry to the public fields of each
 * layout, BuildInterface creates the objects behind those fields, and later code reaches them
 * through PartsOf. ResetProgress prepares an attempt; ActivateCurrentPoint and UpdateProgress then
 * work on the entry at currentStage, NextStage moves that index on, and LevelPassed closes the
 * last zone. The chosen layout is kept between calls, so these steps land on the same bar.
 */
#include "game/ui/LevelProgressUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/HudContent.h"
#include "game/ui/ScreenParts.h"
#include "game/world/Level.h"

using engine::Vector2;
using engine::Vector4;

namespace {

constexpr float kBarWidth = 900.0f;
constexpr float kCircle = 130.0f;
// The track gets what the two circles leave, less 40 for the gaps beside them: 900 - 260 - 40 =
// 600. Arrange measures from this width, so a change to the bar or circle size moves stripes and
// points too.
constexpr float kTrackWidth = kBarWidth - 2.0f * kCircle - 40.0f;
constexpr float kTrackHeight = 52.0f;
constexpr float kGap = 16.0f;
constexpr float kNode = 50.0f;

// Works on a copy, so the colour the caller passed keeps its own alpha.
Vector4 Alpha(Vector4 c, float a) {
    c.w = a;
    return c;
}

}  // namespace

LevelProgressUI::LevelProgressUI() {
    // Entries stand in the order of Layout's values because PartsOf indexes with the enum;
    // swapping two would send one layout's updates to another's objects. They hold the addresses
    // of this component's own fields, so the table is valid only while the component stays where
    // it was constructed. The closing {} is the slot list, which BuildLayout fills.
    parts_[0] = {&levelProgressTab, &currentLevelText, &nextLevelText, &progressStripes, &progressPoints,
                 &progressPointsFullFilled, &progressPointLevelPassed, {}};
    parts_[1] = {&levelProgressEasyTab, &currentEasyLevelText, &nextEasyLevelText, &progressEasyStripes,
                 &progressEasyPoints, &progressEasyPointsFullFilled, &progressEasyPointLevelPassed, {}};
    parts_[2] = {&levelProgressBossTab, &currentBossLevelText, &nextBossLevelText, &progressBossStripes,
                 &progressBossPoints, &progressBossPointsFullFilled, &progressBossPointLevelPassed, {}};
    parts_[3] = {&levelProgressSuperEasyTab, &currentSuperEasyLevelText, &nextSuperEasyLevelText,
                 &progressSuperEasyStripes, &progressSuperEasyPoints, &progressSuperEasyPointsFullFilled,
                 &progressSuperEasyPointLevelPassed, {}};
}

// The cast has no range check: the values of Layout must stay in step with the four entries of
// parts_.
LevelProgressUI::Parts& LevelProgressUI::PartsOf(Layout layout) { return parts_[static_cast<size_t>(layout)]; }
const LevelProgressUI::Parts& LevelProgressUI::PartsOf(Layout layout) const {
    return parts_[static_cast<size_t>(layout)];
}

// Relies on LayoutNames being in the order of the enum. The name goes into object names and log
// messages.
const char* LevelProgressUI::LayoutName(Layout layout) { return HudContent::LayoutNames()[static_cast<size_t>(layout)]; }

// A gameData already fetched by Data() is kept, while gameCore is taken again on each call. The
// flag is set even when there is no GameManager yet; Data() then goes on trying by itself.
void LevelProgressUI::Initialize() {
    if (GameManager* gm = GameManager::instance()) {
        if (!gameData) gameData = gm->gameData;
        gameCore = gm->gameCore;
    }
    initialized_ = true;
}

// Tries again on each call until a record is found, then keeps it. Returns null as long as there
// is none, so callers test the result.
GameData* LevelProgressUI::Data() {
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    return gameData.Get();
}

// The smaller of two limits: finalZone 2 on a level with 4 zones gives 2. Without a record or a
// current level the answer is 1, which leads to the one-stage layout. No lower limit is applied
// here; Arrange clamps for itself.
int LevelProgressUI::ZoneCount() {
    GameData* data = Data();
    const Level* level = data ? data->CurrentLevel.Get() : nullptr;
    return level ? std::min(level->finalZone, level->GetZonesCount()) : 1;
}

// ---------------------------------------------------------------- building

void LevelProgressUI::BuildInterface(engine::Object& canvas) {
    // Meant to run once per component: BuildLayout appends to the lists, so after a second run the
    // low indexes would still lead to the first run's objects.
    for (Layout layout : {Layout::Normal, Layout::Easy, Layout::Boss, Layout::OneStage}) BuildLayout(canvas, layout);
}

void LevelProgressUI::BuildLayout(engine::Object& canvas, Layout layout) {
    // The number of stripes and points comes from content and may differ between layouts, which is
    // why later code checks an index against the list's size and not against a constant.
    const HudContent::Layout& look = HudContent::ShippedOrDefaults().layouts[static_cast<size_t>(layout)];
    Parts& p = PartsOf(layout);
    const std::string name = std::string("LevelProgress ") + LayoutName(layout);
    engine::Object& tab = ScreenParts::Rect(canvas, name, Vector2(0.5f, 1.0f), Vector2(kBarWidth, kCircle),
                                            Vector2(0.0f, -ScreenParts::kSafeTop))
                              .GetObject();
    *p.tab = &tab;
    // Centre of a circle that touches the bar's end: 0.5 x (900 - 130) = 385, used as -385 for the
    // current level and +385 for the next.
    const float edge = 0.5f * (kBarWidth - kCircle);
    // The level circles: the current level solid in the layout's colour, the next one a ring.
    auto circle = [&](const char* which, float x, const Vector4& colour, bool solid) -> engine::Text& {
        // The rim is the full disc and the face on it is 16 smaller, so 8 of the rim shows all
        // round. The number hangs on the rim, not on the face.
        engine::Image& rim = ScreenParts::Disc(tab, name + " " + which, Vector2(0.5f, 0.5f), kCircle, Vector2(x, 0.0f),
                                               solid ? ScreenParts::Shade(colour, 0.75f) : colour);
        // The bar only displays: its images are taken out of raycasts so that they don't catch
        // presses meant for something else.
        rim.raycastTarget = false;
        engine::Image& face = ScreenParts::Disc(rim.GetObject(), name + " " + which + " face", Vector2(0.5f, 0.5f),
                                                kCircle - 16.0f, Vector2(0.0f),
                                                solid ? colour : Alpha(ScreenParts::Ink(), 0.55f));
        face.raycastTarget = false;
        return ScreenParts::Caption(rim.GetObject(), name + " " + which + " number", "1", Vector2(0.5f, 0.5f),
                                    Vector2(kCircle, kCircle), Vector2(0.0f), 64.0f);
    };
    *p.currentText = &circle("current", -edge, look.current, true);
    // Drawn 616 wide, 8 more than the stripes need at either side. It ends at 308, short of the
    // circles, whose inner edges are at 385 - 65 = 320.
    engine::Image& track = ScreenParts::Panel(tab, name + " track", Vector2(0.5f, 0.5f),
                                              Vector2(kTrackWidth + 16.0f, kTrackHeight), Vector2(0.0f),
                                              Alpha(ScreenParts::Ink(), 0.45f), kTrackHeight * 0.5f);
    track.raycastTarget = false;
    for (int i = 0; i < look.stripes; ++i) {
        // The width of 100 is a placeholder; Arrange gives the slot its real width and position
        // once the zone count is known.
        engine::Image& slot = ScreenParts::Panel(track.GetObject(), name + " slot " + std::to_string(i), Vector2(0.5f, 0.5f),
                                                 Vector2(100.0f, 36.0f), Vector2(0.0f), Vector4(1.0f, 1.0f, 1.0f, 0.28f), 18.0f);
        slot.raycastTarget = false;
        // The stripe is a child stretched over its slot, so Arrange has to size only the slot.
        // Progress is shown by fillAmount from the left edge, not by changing the width.
        engine::Image& stripe = ScreenParts::Fill(slot.GetObject(), name + " stripe " + std::to_string(i))
                                    .GetObject()
                                    .AddComponent<engine::Image>();
        stripe.color = look.fill;
        stripe.cornerRadius = 18.0f;
        stripe.fillMethod = engine::FillMethod::Horizontal;
        stripe.fillOrigin = engine::Image::kOriginLeft;
        stripe.fillAmount = 0.0f;
        stripe.raycastTarget = false;
        // Stripe and slot are appended together, so the same index finds both; Arrange loops over
        // the stripe count and reads the slots with it.
        p.stripes->emplace_back(&stripe);
        p.slots.emplace_back(&slot.GetObject());
    }
    for (int i = 0; i < look.points; ++i) {
        // The zone being played: a white ring; a zone done: a disc of the layout's colour.
        engine::Image& ring = ScreenParts::Disc(tab, name + " point " + std::to_string(i), Vector2(0.5f, 0.5f), kNode,
                                                Vector2(0.0f), ScreenParts::Cream());
        ring.raycastTarget = false;
        ScreenParts::Disc(ring.GetObject(), name + " point hole " + std::to_string(i), Vector2(0.5f, 0.5f), kNode - 18.0f,
                          Vector2(0.0f), ScreenParts::Ink())
            .raycastTarget = false;
        engine::Image& done = ScreenParts::Disc(tab, name + " filled point " + std::to_string(i), Vector2(0.5f, 0.5f),
                                                kNode, Vector2(0.0f), ScreenParts::Cream());
        done.raycastTarget = false;
        ScreenParts::Disc(done.GetObject(), name + " filled point face " + std::to_string(i), Vector2(0.5f, 0.5f),
                          kNode - 14.0f, Vector2(0.0f), ScreenParts::Shade(look.fill, 0.9f))
            .raycastTarget = false;
        // Ring and disc of one zone are separate objects sharing an index. Arrange puts both at
        // the same spot, and they are switched on at different moments.
        p.points->emplace_back(&ring.GetObject());
        p.filled->emplace_back(&done.GetObject());
        ring.GetObject().SetActive(false);
        done.GetObject().SetActive(false);
    }
    *p.nextText = &circle("next", edge, look.next, false);
    // Passing the level lights the next level's circle: a gold ring and a star.
    engine::Object& passed = ScreenParts::Rect(tab, name + " level passed", Vector2(0.5f, 0.5f), Vector2(kCircle + 24.0f),
                                               Vector2(edge, 0.0f))
                                 .GetObject();
    // The ring is 154 across and the face 126, which leaves a band 14 wide and covers the 130
    // circle of the next level at the same centre.
    ScreenParts::Disc(passed, name + " level passed ring", Vector2(0.5f, 0.5f), kCircle + 24.0f, Vector2(0.0f),
                      ScreenParts::Gold())
        .raycastTarget = false;
    ScreenParts::Disc(passed, name + " level passed face", Vector2(0.5f, 0.5f), kCircle - 4.0f, Vector2(0.0f),
                      ScreenParts::Leaf())
        .raycastTarget = false;
    ScreenParts::Star(passed, name + " level passed star", Vector2(0.5f, 0.5f), 96.0f, Vector2(0.0f, 2.0f), ScreenParts::Cream())
        .raycastTarget = false;
    *p.levelPassed = &passed;
    passed.SetActive(false);
    // The layout's badge over the next level's circle: a crown before a boss, a star on the first level.
    if (look.badge == "crown") {
        // The badge is picked by its text in the content; a value other than "crown" or "star"
        // gives no badge.
        engine::Object& crown = ScreenParts::Rect(tab, name + " crown", Vector2(0.5f, 0.5f), Vector2(96.0f, 64.0f),
                                                  Vector2(edge, 58.0f))
                                    .GetObject();
        ScreenParts::Panel(crown, "Crown band", Vector2(0.5f, 0.0f), Vector2(86.0f, 24.0f), Vector2(0.0f), ScreenParts::Gold(), 8.0f)
            .raycastTarget = false;
        // Three spikes at -28, 0 and 28; at 34 wide they overlap by 6, so the crown has no gaps.
        // The names count from 0.
        for (int k = -1; k <= 1; ++k)
            ScreenParts::Shape(crown, "Crown spike " + std::to_string(k + 1), Vector2(0.5f, 0.0f), Vector2(34.0f, 48.0f),
                               Vector2(28.0f * static_cast<float>(k), 18.0f), ScreenParts::Gold(),
                               {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}})
                .raycastTarget = false;
    } else if (look.badge == "star") {
        ScreenParts::Star(tab, name + " star", Vector2(0.5f, 0.5f), 64.0f, Vector2(edge + 52.0f, 50.0f), ScreenParts::Gold())
            .raycastTarget = false;
    }
    // Stays hidden until ActivateTab picks a layout, or ResetProgress does so while the bar is
    // shown.
    tab.SetActive(false);
}

// Divides the track evenly among the level's zones, so it must run again when the zone count
// changes, even if the layout stays the same.
void LevelProgressUI::Arrange(Layout layout) {
    Parts& p = PartsOf(layout);
    const int stripes = static_cast<int>(p.stripes->size());
    // The inner max keeps the upper limit from falling below 1 for a layout without stripes;
    // std::clamp is undefined when its limits are crossed.
    const int zones = std::clamp(ZoneCount(), 1, std::max(1, stripes));
    const float width = (kTrackWidth - kGap * static_cast<float>(zones - 1)) / static_cast<float>(zones);
    // Three zones: width = (600 - 2 x 16) / 3 = 189.3, so the right ends are at -110.7, 94.7 and
    // 300, the last one exactly on the track's end. Points use the same ends, moved 15 to the
    // left.
    auto rightEnd = [&](int i) { return -0.5f * kTrackWidth + (width + kGap) * static_cast<float>(i) + width; };
    for (int i = 0; i < stripes; ++i) {
        engine::Object* slot = p.slots[static_cast<size_t>(i)].Get();
        if (!slot) continue;
        // Spare slots are switched off together with the stripes inside them, and come back when a
        // later level has more zones.
        slot->SetActive(i < zones);
        if (auto* rt = slot->GetComponent<engine::RectTransform>()) {
            rt->sizeDelta = Vector2(width, 36.0f);
            rt->anchoredPosition = Vector2(rightEnd(i) - 0.5f * width, 0.0f);
        }
    }
    // A zone's points sit at the end of its stripe; zones past the stripes share the last end.
    for (std::vector<engine::Ref<engine::Object>>* list : {p.points, p.filled})
        for (size_t i = 0; i < list->size(); ++i)
            if (engine::Object* point = (*list)[i].Get())
                if (auto* rt = point->GetComponent<engine::RectTransform>())
                    rt->anchoredPosition = Vector2(rightEnd(std::min(static_cast<int>(i), zones - 1)) - kNode * 0.3f, 0.0f);
}

// ---------------------------------------------------------------- the layout

LevelProgressUI::Layout LevelProgressUI::ChooseLayout() {
    GameData* data = Data();
    if (!data) return Layout::OneStage;
    const int z = ZoneCount();
    // Tested before the boss flag, so a boss level with a single zone still gets the one-stage
    // bar.
    if (data->isSuperEasyLevel1Stage() || z < 2) return Layout::OneStage;
    if (data->isBossLevel) return Layout::Boss;
    // Both conditions are needed: a level above the cap that has just two zones falls through to
    // the easy layout.
    if (data->Level() > data->easyLevelCap2Stages && z > 2) return Layout::Normal;
    return Layout::Easy;
}

LevelProgressUI::Layout LevelProgressUI::CurrentLayout() {
    // Chooses at most once. Later calls return the stored layout even if the level data has
    // changed since, until ActivateTab or ResetProgress chooses again.
    if (!chosen_) {
        layout_ = ChooseLayout();
        chosen_ = true;
    }
    return layout_;
}

void LevelProgressUI::ActivateTab() {
    // Always a fresh choice, but fills, points and numbers are left as they are; clearing them is
    // the job of ResetProgress.
    layout_ = ChooseLayout();
    chosen_ = true;
    shown = true;
    for (Layout layout : {Layout::Normal, Layout::Easy, Layout::Boss, Layout::OneStage}) {
        if (engine::Object* tab = PartsOf(layout).tab->Get()) tab->SetActive(layout == layout_);
    }
    Arrange(layout_);
}

void LevelProgressUI::DeactivateTab() {
    // Hides without forgetting: the layout, currentStage and the fills survive, and progress calls
    // still update the hidden objects.
    shown = false;
    for (Parts& p : parts_)
        if (engine::Object* tab = p.tab->Get()) tab->SetActive(false);
}

// ---------------------------------------------------------------- progress

void LevelProgressUI::ResetProgress() {
    currentStage = 0;
    // A new level or attempt: the bar's layout is chosen again for it.
    layout_ = ChooseLayout();
    chosen_ = true;
    // All four layouts are cleared, not just the chosen one. Otherwise a layout used on an earlier
    // level would come back with its old fills and points.
    for (Parts& p : parts_) {
        for (auto& stripe : *p.stripes)
            if (engine::Image* image = stripe.Get()) image->fillAmount = 0.0f;
        for (std::vector<engine::Ref<engine::Object>>* list : {p.points, p.filled})
            for (auto& point : *list)
                if (engine::Object* o = point.Get()) o->SetActive(false);
        if (engine::Object* passed = p.levelPassed->Get()) passed->SetActive(false);
    }
    Arrange(layout_);
    // A hidden bar stays hidden; only a bar already on screen is switched to the new layout.
    if (shown)
        for (Layout layout : {Layout::Normal, Layout::Easy, Layout::Boss, Layout::OneStage})
            if (engine::Object* tab = PartsOf(layout).tab->Get()) tab->SetActive(layout == layout_);
    UpdateLevel();
}

// Writes to all four layouts, so a later change of layout needs no new text. Saved level 7 gives 7
// and 8; without a record the numbers are 1 and 2.
void LevelProgressUI::UpdateLevel() {
    GameData* data = Data();
    const int level = data ? data->Level() : 1;
    for (Parts& p : parts_) {
        if (engine::Text* t = p.currentText->Get()) t->text = std::to_string(level);
        if (engine::Text* t = p.nextText->Get()) t->text = std::to_string(level + 1);
    }
}

// A bad index is logged and changes nothing. The fill is clamped, so a progress of 1.2 is stored
// as 1.
void LevelProgressUI::SetStripe(Layout layout, int index, float fill) {
    Parts& p = PartsOf(layout);
    if (index < 0 || index >= static_cast<int>(p.stripes->size())) {
        engine::Log::Error("Level bar: no stripe " + std::to_string(index) + " in the " + LayoutName(layout) + " layout");
        return;
    }
    if (engine::Image* stripe = (*p.stripes)[static_cast<size_t>(index)].Get()) stripe->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// Can only switch a point on; hiding is left to ResetProgress. The argument what is used just for
// the log text.
void LevelProgressUI::ShowPoint(std::vector<engine::Ref<engine::Object>>& list, int index, const char* what) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Error(std::string("Level bar: no ") + what + " " + std::to_string(index) + " in the " +
                           LayoutName(CurrentLayout()) + " layout");
        return;
    }
    if (engine::Object* point = list[static_cast<size_t>(index)].Get()) point->SetActive(true);
}

void LevelProgressUI::UpdateProgress() {
    const Layout layout = CurrentLayout();
    // A level with more zones than the layout has stripes stops at the last stripe.
    if (currentStage >= static_cast<int>(PartsOf(layout).stripes->size())) return;
    GameData* data = Data();
    const Level* level = data ? data->CurrentLevel.Get() : nullptr;
    SetStripe(layout, currentStage, level ? level->ZoneProgress() : 0.0f);
}

void LevelProgressUI::ActivateCurrentPoint() {
    const Layout layout = CurrentLayout();
    Parts& p = PartsOf(layout);
    ShowPoint(*p.points, currentStage, "point");
    // The size check keeps SetStripe quiet for zones past the last stripe. The 1 set here lasts
    // until the next UpdateProgress, which writes the zone's own progress over it.
    if (currentStage < static_cast<int>(p.stripes->size())) SetStripe(layout, currentStage, 1.0f);
}

// Works on currentStage itself, so it must run before the index moves. The zone's ring stays
// active as well.
void LevelProgressUI::FillPreviousPoint() { ShowPoint(*PartsOf(CurrentLayout()).filled, currentStage, "filled point"); }

// The order matters: with the index raised first, the disc of the zone about to start would fill
// instead.
void LevelProgressUI::NextStage() {
    FillPreviousPoint();
    currentStage += 1;
}

// Fills the last zone's disc without raising currentStage, so NextStage must not be called for
// that zone beforehand.
void LevelProgressUI::LevelPassed() {
    FillPreviousPoint();
    for (Parts& p : parts_)
        if (engine::Object* passed = p.levelPassed->Get()) passed->SetActive(true);
}

// ---------------------------------------------------------------- read access

float LevelProgressUI::StripeFill(Layout layout, int index) const {
    const Parts& p = PartsOf(layout);
    // SetStripe keeps fills within 0..1, so -1 can't be mistaken for an empty stripe.
    if (index < 0 || index >= static_cast<int>(p.stripes->size())) return -1.0f;
    const engine::Image* stripe = (*p.stripes)[static_cast<size_t>(index)].Get();
    return stripe ? stripe->fillAmount : -1.0f;
}

// Reads the point's own switch, so the answer doesn't depend on whether its tab is being shown.
bool LevelProgressUI::PointShown(Layout layout, int index) const {
    const Parts& p = PartsOf(layout);
    if (index < 0 || index >= static_cast<int>(p.points->size())) return false;
    const engine::Object* point = (*p.points)[static_cast<size_t>(index)].Get();
    return point && point->ActiveSelf();
}

bool LevelProgressUI::PointFilled(Layout layout, int index) const {
    const Parts& p = PartsOf(layout);
    if (index < 0 || index >= static_cast<int>(p.filled->size())) return false;
    const engine::Object* point = (*p.filled)[static_cast<size_t>(index)].Get();
    return point && point->ActiveSelf();
}

bool LevelProgressUI::LevelPassedPointShown(Layout layout) const {
    const engine::Object* passed = PartsOf(layout).levelPassed->Get();
    return passed && passed->ActiveSelf();
}

// Looks at the tab object itself, not at the shown flag.
bool LevelProgressUI::LayoutShown(Layout layout) const {
    const engine::Object* tab = PartsOf(layout).tab->Get();
    return tab && tab->ActiveSelf();
}

// Gives the filling stripe's object, not the slot around it.
const engine::Object* LevelProgressUI::PartsStripe(Layout layout, int index) const {
    const Parts& p = PartsOf(layout);
    if (index < 0 || index >= static_cast<int>(p.stripes->size())) return nullptr;
    const engine::Image* stripe = (*p.stripes)[static_cast<size_t>(index)].Get();
    return stripe ? &stripe->GetObject() : nullptr;
}
