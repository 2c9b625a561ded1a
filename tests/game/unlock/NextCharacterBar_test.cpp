// The next-character bar: which row of points it shows and how many of them at each level
// between two unlock levels (the last level before an unlock has its point: row n holds n + 1),
// the number before and after the bar arrives, the singular caption at one level left, the text
// pulse and the point animation; rows off the list are refused, never read past.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/ui/AnimationHelperNextSkinBar.h"
#include "tests/game/unlock/UnlockFixture.h"

namespace {

int PointsShown(const NextCharacterNeedLevelBar& bar) {
    int n = 0;
    for (int i = 0; i < bar.PointCount(); ++i) n += bar.IsPointShown(i);
    return n;
}

bool Near(const engine::Vector4& a, const engine::Vector4& b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.z - b.z) < 0.01f &&
           std::abs(a.w - b.w) < 0.01f;
}

}  // namespace

class NextCharacterBar : public UnlockTest {};

// With the default unlock levels 0, 10, 20, ... 70 (the level is the one just passed).
TEST_F(NextCharacterBar, ShowPointsByLevel) {
    struct Case {
        int level;
        bool shown;
        int row;       // NextSkinOn - PreviousSkinWasAt - 2
        int before;    // points shown before the bar arrives (level - PreviousSkinWasAt - 1)
        int number;    // levels left (NextSkinOn - level); shown + 1 before the arrival
        bool singular;
    };
    const Case cases[] = {
        {5, true, 8, 4, 5, false},    // before the first unlock level: counted from 0
        {11, true, 8, 0, 9, false},   // the first level after an unlock: no point yet, point 0 comes
        {15, true, 8, 4, 5, false},
        {19, true, 8, 8, 1, true},    // the last level before 20: point 8, the ninth of nine
        {20, false, 0, 0, 0, false},  // an unlock level: the unlocked-character screen instead
        {70, false, 0, 0, 0, false},  // the last unlock level
        {71, false, 0, 0, 0, false},  // past the last entry: no character to come
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        BuildAt(c.level);
        UI().ShowNextSkinWinsBar();
        ASSERT_EQ(Bar().IsShown(), c.shown);
        if (!c.shown) continue;
        NextCharacterNeedLevelBar* row = Bar().CurrentBar();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row, Bar().pointsBars[static_cast<size_t>(c.row)].Get());
        EXPECT_EQ(row->PointCount(), c.row + 1);
        EXPECT_EQ(PointsShown(*row), c.before);
        const int k = c.singular ? 0 : 1;
        EXPECT_TRUE(Shown(Bar().needWin[static_cast<size_t>(k)].Get()));
        EXPECT_FALSE(Shown(Bar().needWin[static_cast<size_t>(1 - k)].Get()));
        EXPECT_TRUE(Shown(Bar().newCharacterInXWins[static_cast<size_t>(k)].Get()));
        EXPECT_FALSE(Shown(Bar().newCharacterInXWins[static_cast<size_t>(1 - k)].Get()));
        EXPECT_EQ(Bar().needWins->text, std::to_string(c.number + 1));

        // The bar slides in, then the number counts the level off and its point comes.
        ASSERT_TRUE(engine->RunUntil([&] { return Bar().arrivedCount == 1; }, 60 * 2));
        EXPECT_EQ(Bar().needWins->text, std::to_string(c.number));
        EXPECT_TRUE(row->IsPointShown(c.before));
        EXPECT_EQ(PointsShown(*row), c.before + 1);
        EXPECT_TRUE(row->IsAnimating());
    }
}

TEST_F(NextCharacterBar, OneLevelLeftShowsTheSingularCaptionAndTwoThenOne) {
    BuildAt(19);
    LoadShippedTexts();
    UI().ShowNextSkinWinsBar();
    ASSERT_TRUE(Bar().IsShown());
    EXPECT_EQ(Bar().needWins.Get(), Bar().needWin[0].Get());
    EXPECT_EQ(Bar().needWins->text, "2");
    EXPECT_EQ(Bar().newCharacterInXWins[0]->text,
              ScreenParts::Localized("next_character_win", "win to a new character"));
    ASSERT_TRUE(engine->RunUntil([&] { return Bar().arrivedCount == 1; }, 60 * 2));
    EXPECT_EQ(Bar().needWins->text, "1");
}

TEST_F(NextCharacterBar, ARowOffTheListIsRefusedAndNothingIsReadPastIt) {
    BuildAt(11);
    Bar().ActivateTab();
    const int rows = static_cast<int>(Bar().pointsBars.size());
    for (int points : {-2, -1, rows, rows + 5}) {
        SCOPED_TRACE(points);
        Bar().ShowPoints(points, 60, 3);
        EXPECT_EQ(Bar().CurrentBar(), nullptr);
        Bar().BarArrived();  // no row: only the number changes
        EXPECT_EQ(Bar().needWins->text, "3");
    }
    // A point off a row is refused too.
    NextCharacterNeedLevelBar& row = *Bar().pointsBars[2];
    row.GetObject().SetActive(true);
    row.AnimatePoint(row.PointCount());
    row.AnimatePoint(-1);
    EXPECT_FALSE(row.IsAnimating());
    // Showing points till the row's length shows none (only 0 .. n - 1 can be asked for).
    row.ShowPointsTill(row.PointCount());
    EXPECT_EQ(PointsShown(row), 0);
    row.ShowPointsTill(row.PointCount() - 1);
    EXPECT_EQ(PointsShown(row), row.PointCount() - 1);
}

TEST_F(NextCharacterBar, TheNumberPulsesAndThePointSwellsAndSettlesBack) {
    BuildAt(15);
    UI().ShowNextSkinWinsBar();
    ASSERT_TRUE(engine->RunUntil([&] { return Bar().arrivedCount == 1; }, 60 * 2));
    NextCharacterNeedLevelBar& row = *Bar().CurrentBar();
    engine::Image& point = *row.points[4];
    const engine::Vector3 textDefault = Bar().needLevelsTextDefaultScale;
    EXPECT_TRUE(Bar().IsTextPulsing());
    // Half way through the point's first half: between default and enlarged, colour on its way.
    RunSeconds(0.15f);
    const float pointScale = point.GetObject().transform.LocalScale().x;
    EXPECT_GT(pointScale, row.pointDefaultScale.x);
    EXPECT_LT(pointScale, row.pointEnlargedScale.x);
    // At 0.4 s the number is at its largest (1.5 x).
    RunSeconds(0.23f);
    EXPECT_NEAR(Bar().needWins->GetObject().transform.LocalScale().x, textDefault.x * 1.5f, 0.06f);
    // Both end where they began.
    RunSeconds(0.5f);
    EXPECT_FALSE(row.IsAnimating());
    EXPECT_FALSE(Bar().IsTextPulsing());
    EXPECT_FLOAT_EQ(point.GetObject().transform.LocalScale().x, row.pointDefaultScale.x);
    EXPECT_TRUE(Near(point.color, row.pointDefaultColor));
    EXPECT_FLOAT_EQ(Bar().needWins->GetObject().transform.LocalScale().x, textDefault.x);
    EXPECT_FLOAT_EQ(row.pointEnlargedScale.x, row.pointDefaultScale.x * 1.4f);
}

TEST_F(NextCharacterBar, ThePlayAndTheMainScreenHideIt) {
    BuildAt(15);
    UI().ShowNextSkinWinsBar();
    ASSERT_TRUE(Bar().IsShown());
    Core().PlayButton();
    EXPECT_FALSE(Bar().IsShown());
    EXPECT_EQ(Bar().CurrentBar(), nullptr);
    UI().ShowNextSkinWinsBar();
    ASSERT_TRUE(Bar().IsShown());
    UI().ShowMainScreen(false, false);
    EXPECT_FALSE(Bar().IsShown());
}
