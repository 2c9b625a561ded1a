/*
 * Checks how a canvas turns the screen size into a scale, and how anchored rectangles are then
 * placed inside it. The tests build a small tree of objects, read Rect() in canvas units or
 * ScreenRect() in pixels, and compare the result with corners and sizes worked out by hand. The y
 * axis points up, so a rectangle's y is its bottom edge. No frame is run before reading, so a new
 * screen size, scale rule or object scale has to show in the very next read.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// The checks are non-fatal, so one wrong number still lets the other three report. A failure
// points at a line in this helper, and the label is what tells which rectangle was meant.
void ExpectRect(const UiRect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

struct LayoutCase {
    Vector2 screen;
    float scale;          // pixels per canvas unit (width matched)
    float canvasHeight;   // canvas units
    UiRect header;        // screen pixels
    UiRect footer;
    UiRect badge;
};

}  // namespace

class LayoutAtScreenSize : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// A header pinned to the top centre, a footer stretched over the bottom half with margins, and a
// badge in the header's bottom-left corner, laid out at three phone sizes.
TEST_P(LayoutAtScreenSize, AnchorsPivotsAndChildrenFollowTheScreen) {
    const LayoutCase& c = GetParam();
    // Overrides the 1080 x 1920 screen set by the fixture's constructor, so it has to come before
    // the rectangles are read.
    InputControl::SetScreenSize(c.screen);
    Object& canvas = MakeCanvas();

    // The anchor doubles as the pivot, so the header's top centre lies 100 units below the canvas
    // top. On a 1080 x 1920 canvas that point is (540, 1820), which puts the bottom-left corner at
    // (340, 1620); at scale 0.5 this becomes pixel (170, 810).
    RectTransform& header = MakeRect(canvas, "header", {0.5f, 1.0f}, {400.0f, 200.0f}, {0.0f, -100.0f});
    RectTransform& footer = MakeRect(canvas, "footer", {0.5f, 0.5f}, {-40.0f, -40.0f});
    // Once the anchors are spread apart, the size is added to the span between them. The width is
    // 1080 - 40 = 1040 and the height 1920 / 2 - 40 = 920, and the centred pivot splits the 40
    // into margins of 20 on each side.
    footer.anchorMin = {0.0f, 0.0f};
    footer.anchorMax = {1.0f, 0.5f};
    // Placed relative to the header, not the canvas: (340 + 10, 1620 + 20) gives (350, 1640).
    RectTransform& badge = MakeRect(header.GetObject(), "badge", {0.0f, 0.0f}, {50.0f, 60.0f}, {10.0f, 20.0f});

    EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->Size().y, c.canvasHeight, 0.01f);
    ExpectRect(header.ScreenRect(), c.header.x, c.header.y, c.header.width, c.header.height, "header");
    ExpectRect(footer.ScreenRect(), c.footer.x, c.footer.y, c.footer.width, c.footer.height, "footer");
    ExpectRect(badge.ScreenRect(), c.badge.x, c.badge.y, c.badge.width, c.badge.height, "badge");
    // Rect() is the same rectangle in canvas units.
    const UiRect hr = header.Rect();
    // The x is the same for all three phones because matching the width keeps the canvas 1080
    // units wide; only y depends on the canvas height.
    EXPECT_NEAR(hr.x, 340.0f, 0.01f);
    EXPECT_NEAR(hr.y, c.canvasHeight - 300.0f, 0.01f);
    EXPECT_NEAR(hr.width, 400.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    PhoneSizes, LayoutAtScreenSize,
    ::testing::Values(
        // 540 x 960: half scale, canvas 1080 x 1920.
        LayoutCase{{540, 960}, 0.5f, 1920.0f, {170, 810, 200, 100}, {10, 10, 520, 460}, {175, 820, 25, 30}},
        // 1080 x 1920: the reference itself.
        LayoutCase{{1080, 1920}, 1.0f, 1920.0f, {340, 1620, 400, 200}, {20, 20, 1040, 920}, {350, 1640, 50, 60}},
        // 720 x 1600: a taller phone; the width fits, the canvas grows to 2400 units tall.
        LayoutCase{{720, 1600},
                   2.0f / 3.0f,
                   2400.0f,
                   {340.0f * 2 / 3, 2100.0f * 2 / 3, 400.0f * 2 / 3, 200.0f * 2 / 3},
                   {20.0f * 2 / 3, 20.0f * 2 / 3, 1040.0f * 2 / 3, 1160.0f * 2 / 3},
                   {350.0f * 2 / 3, 2120.0f * 2 / 3, 50.0f * 2 / 3, 60.0f * 2 / 3}}));

TEST(CanvasScale, RulesPickWidthHeightOrTheSmallerFit) {
    struct Case {
        Vector2 screen;
        CanvasScaleRule rule;
        float expected;
    };
    // Fit takes the smaller of the two ratios. For 720 x 1600 they are about 0.667 and 0.833, so
    // the width decides; for 1920 x 1080 they are about 1.778 and 0.5625, so the height does.
    const Case cases[] = {
        {{720, 1600}, CanvasScaleRule::MatchWidth, 720.0f / 1080.0f},
        {{720, 1600}, CanvasScaleRule::MatchHeight, 1600.0f / 1920.0f},
        {{720, 1600}, CanvasScaleRule::Fit, 720.0f / 1080.0f},
        {{1920, 1080}, CanvasScaleRule::MatchWidth, 1920.0f / 1080.0f},
        {{1920, 1080}, CanvasScaleRule::MatchHeight, 1080.0f / 1920.0f},
        {{1920, 1080}, CanvasScaleRule::Fit, 1080.0f / 1920.0f},
    };
    Engine e;
    Object& o = e.ActiveScene().CreateObject("canvas");
    Canvas& canvas = o.AddComponent<Canvas>();
    for (const Case& c : cases) {
        InputControl::SetScreenSize(c.screen);
        canvas.scaleRule = c.rule;
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
        // Whichever rule picks the scale, the canvas width in units times that scale must give
        // back the full screen width.
        EXPECT_NEAR(canvas.Size().x * canvas.ScaleFactor(), c.screen.x, 0.01f);
    }
}

TEST_F(UiFixture, ObjectScaleActsAboutThePivotAndCarriesToChildren) {
    Object& canvas = MakeCanvas();
    RectTransform& header = MakeRect(canvas, "header", {0.5f, 1.0f}, {400.0f, 200.0f}, {0.0f, -100.0f});
    RectTransform& badge = MakeRect(header.GetObject(), "badge", {0.0f, 0.0f}, {50.0f, 60.0f}, {10.0f, 20.0f});
    header.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The pivot (top centre, at 540, 1820) stays put; everything else doubles away from it.
    ExpectRect(header.Rect(), 140.0f, 1420.0f, 800.0f, 400.0f, "scaled header");
    // The child's offset and its size both double: 140 + 2 * 10 = 160, 1420 + 2 * 20 = 1460, and
    // 50 x 60 becomes 100 x 120.
    ExpectRect(badge.Rect(), 160.0f, 1460.0f, 100.0f, 120.0f, "child of scaled header");
    // The local rectangle is the unscaled layout.
    ExpectRect(badge.LocalRect(), 350.0f, 1640.0f, 50.0f, 60.0f, "local");
}

TEST_F(UiFixture, PlainObjectsPassTheirParentsRectangleThrough) {
    Object& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "panel", {0.0f, 0.0f}, {500.0f, 500.0f}, {100.0f, 100.0f});
    // The group has no RectTransform, so the fill below it must resolve its anchors against the
    // panel's rectangle instead.
    Object& group = e.ActiveScene().CreateObject("group", &panel.GetObject());
    RectTransform& fill = MakeRect(group, "fill", {0.0f, 0.0f}, {0.0f, 0.0f});
    fill.Stretch();
    ExpectRect(fill.Rect(), 100.0f, 100.0f, 500.0f, 500.0f, "fill through a plain object");
}
