// The level bar: the layout chosen for each kind of level is the one shown and the one that fills;
// a three-zone level from its reset to the level passed; indices past a layout's arrays; the
// onboarding bar and hint.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/ui/OnBoardingBar.h"
#include "game/ui/OnBoardingUI.h"
#include "tests/game/hud/HudTestScene.h"

namespace {

using Layout = LevelProgressUI::Layout;

struct BarCase {
    const char* what;
    int level;
    int zones;  // 0 keeps the level's own
    bool boss;
    bool bossFight;
    Layout expected;
};

class BarsTest : public HudTest {};

TEST_F(BarsTest, TheBarShownIsTheOneThatFills) {
    const BarCase cases[] = {
        {"level 1", 1, 0, false, false, Layout::OneStage},
        {"easy: two zones at level 3", 3, 2, false, false, Layout::Easy},
        {"normal: three zones at level 7", 7, 3, false, false, Layout::Normal},
        {"boss level before the fight", 10, 3, true, false, Layout::Boss},
        {"boss level during the fight", 10, 3, true, true, Layout::Boss},
        {"two zones above easyLevelCap2Stages", 7, 2, false, false, Layout::Easy},
        {"one zone at level 5", 5, 1, false, false, Layout::OneStage},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.what);
        BuildWithZones(c.level, c.zones);
        ASSERT_GE(CurrentLevel().GetZonesCount(), CurrentLevel().finalZone);
        Data().isBossLevel = c.boss;
        Data().isBossFight = c.bossFight;
        Start();
        EXPECT_EQ(ShownLayout(), LevelProgressUI::LayoutName(c.expected));
        EXPECT_TRUE(Bar().PointShown(c.expected, 0));
        HitBall();
        const float progress = CurrentLevel().ZoneProgress();
        ASSERT_GT(progress, 0.0f);
        EXPECT_FLOAT_EQ(Bar().StripeFill(c.expected, 0), progress);
        for (Layout other : kLayouts) {
            if (other == c.expected) continue;
            EXPECT_FLOAT_EQ(Bar().StripeFill(other, 0), 0.0f) << LevelProgressUI::LayoutName(other);
        }
    }
}

TEST_F(BarsTest, AThreeZoneLevelFromResetToLevelPassed) {
    BuildWithZones(7, 3);
    const Layout normal = Layout::Normal;
    // Scene build: everything empty, the level numbers written.
    EXPECT_EQ(Bar().currentStage, 0);
    EXPECT_EQ(Bar().currentLevelText->text, "7");
    EXPECT_EQ(Bar().nextLevelText->text, "8");
    EXPECT_EQ(Bar().currentSuperEasyLevelText->text, "7");  // all four layouts keep in step
    Start();
    ASSERT_EQ(ShownLayout(), "normal");
    struct Row {
        const char* moment;
        int stage;
        float stripes[3];
        bool points[3];
        bool filled[3];
    };
    std::vector<Row> seen;
    auto snap = [&](const char* moment) {
        Row r{moment, Bar().currentStage, {}, {}, {}};
        for (int i = 0; i < 3; ++i) {
            r.stripes[i] = Bar().StripeFill(normal, i);
            r.points[i] = Bar().PointShown(normal, i);
            r.filled[i] = Bar().PointFilled(normal, i);
        }
        seen.push_back(r);
    };
    snap("start");
    const float need0 = CurrentLevel().zoneNeedBallsToHit[0];
    HitBall();
    snap("one hit");
    ClearCurrentZone();  // NextStageBar: the zone's point fills, the index moves on
    snap("zone 1 cleared");
    ASSERT_TRUE(CrossBridge());  // PlayerMovedToNextStage: the next point
    snap("zone 2 reached");
    ClearCurrentZone();
    ASSERT_TRUE(CrossBridge());
    snap("zone 3 reached");
    ClearCurrentZone();
    ASSERT_TRUE(engine->RunUntil([&] { return UI().UIState == GameUI::LevelPassedUIState; }, 60 * 3));
    snap("level passed");
    // ActivateCurrentPoint lights a zone's stripe full; each return sets it to the zone's progress.
    const Row expected[] = {
        {"start", 0, {1, 0, 0}, {true, false, false}, {false, false, false}},
        {"one hit", 0, {1.0f / need0, 0, 0}, {true, false, false}, {false, false, false}},
        {"zone 1 cleared", 1, {1.0f / need0, 0, 0}, {true, false, false}, {true, false, false}},
        {"zone 2 reached", 1, {1.0f / need0, 1, 0}, {true, true, false}, {true, false, false}},
        {"zone 3 reached", 2, {1.0f / need0, 1, 1}, {true, true, true}, {true, true, false}},
        {"level passed", 2, {1.0f / need0, 1, 1}, {true, true, true}, {true, true, true}},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t k = 0; k < seen.size(); ++k) {
        SCOPED_TRACE(expected[k].moment);
        EXPECT_EQ(seen[k].stage, expected[k].stage);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(seen[k].stripes[i], expected[k].stripes[i]) << "stripe " << i;
            EXPECT_EQ(seen[k].points[i], expected[k].points[i]) << "point " << i;
            EXPECT_EQ(seen[k].filled[i], expected[k].filled[i]) << "filled point " << i;
        }
    }
    for (Layout l : kLayouts) EXPECT_TRUE(Bar().LevelPassedPointShown(l)) << LevelProgressUI::LayoutName(l);
    // The next attempt starts the bar over.
    Core().NextLevelButton();
    EXPECT_EQ(Bar().currentStage, 0);
    EXPECT_FALSE(Bar().LevelPassedPointShown(normal));
    EXPECT_FALSE(Bar().PointFilled(normal, 0));
    EXPECT_EQ(Bar().currentLevelText->text, "8");
}

TEST_F(BarsTest, IndicesPastTheArraysAreSkippedWithAnErrorAndFillsAreClamped) {
    BuildWithZones(7, 3);
    Start();
    ASSERT_EQ(ShownLayout(), "normal");
    LogLines log;
    Bar().currentStage = 5;
    Bar().ActivateCurrentPoint();
    Bar().FillPreviousPoint();
    EXPECT_TRUE(log.Contains("Level bar: no point 5 in the normal layout"));
    EXPECT_TRUE(log.Contains("Level bar: no filled point 5 in the normal layout"));
    Bar().UpdateProgress();  // past the stripes: the bar stops at its last stripe, silently
    Bar().currentStage = 0;
    CurrentLevel().zoneBallsHitted[0] = 40.0f;  // more returns than the zone needs
    Bar().UpdateProgress();
    EXPECT_FLOAT_EQ(Bar().StripeFill(Layout::Normal, 0), 1.0f);
}

TEST_F(BarsTest, TheOnboardingLevelHasItsOwnBarAndAHintThatTheFirstTouchHides) {
    Build();  // a new player: the onboarding level, started at once
    ASSERT_TRUE(Data().isOnBoardingLevel);
    ASSERT_TRUE(UI().OnBoardingBar()->IsShown());
    EXPECT_FLOAT_EQ(UI().OnBoardingBar()->Progress(), 0.0f);
    UI().OnBoardingBar()->UpdateProgress(0.4f);
    EXPECT_FLOAT_EQ(UI().OnBoardingBar()->Progress(), 0.4f);
    UI().OnBoardingBar()->UpdateProgress(1.7f);
    EXPECT_FLOAT_EQ(UI().OnBoardingBar()->Progress(), 1.0f);
    engine->RunFrames(2);
    ASSERT_TRUE(UI().onBoardingUI->IsShown());
    EXPECT_EQ(UI().onBoardingUI->hintText->text, "Drag to move and turn");
    engine::InputControl::PointerDown({540.0f, 400.0f});
    engine->RunFrames(1);
    EXPECT_FALSE(UI().onBoardingUI->IsShown());
    engine::InputControl::Reset();
}

}  // namespace
