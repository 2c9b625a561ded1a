/*
 * Checks the geometry of images, first from the shape functions alone and then from the draw list
 * of a running interface. Most checks compare areas: a fill must cover its share of the rectangle,
 * rounded corners must remove a known amount, and a shape must cover what its outline encloses.
 * Positions, colours and indices are checked where area says nothing, as with draw order or the
 * side a fill starts from. The drawing tests change an image, run one frame and read the list
 * again, since the list is rebuilt by the frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Signed area by the shoelace sum: positive for counter-clockwise points, negative for clockwise
// ones. The modulo joins the last point to the first, so callers pass an open outline. For (0,0),
// (2,0), (0,2) the sum is 4 and the area 2; an empty outline gives 0.
float Area(const std::vector<Vector2>& poly) {
    float a = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2& p = poly[i];
        const Vector2& q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Area covered by a draw list's triangles (counter-clockwise positive).
float Area(const UiDrawList& list) {
    float a = 0.0f;
    // Adding 2 to i, rather than subtracting from the unsigned size, keeps the test correct for an
    // empty list. Triangles that overlap count twice and reversed ones subtract, so either would
    // spoil the expected total.
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const Vector2 p = list.vertices[list.indices[i]].position;
        const Vector2 q = list.vertices[list.indices[i + 1]].position;
        const Vector2 r = list.vertices[list.indices[i + 2]].position;
        a += 0.5f * ((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
    }
    return a;
}

// Area 20000, centre (100, 50). The sides differ so that a mix-up of width and height changes the
// results.
const UiRect kRect{0.0f, 0.0f, 200.0f, 100.0f};

}  // namespace

TEST(ImageFill, EveryMethodShowsItsShareOfTheRectangle) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    // The radial amounts are whole quarter turns starting at an edge midpoint, where the swept
    // share of the angle equals the share of the area. At other angles in a rectangle that is not
    // square the two need not agree.
    const Case cases[] = {
        {FillMethod::Horizontal, Image::kOriginLeft, true, 0.25f},
        {FillMethod::Horizontal, Image::kOriginRight, true, 0.6f},
        {FillMethod::Vertical, Image::kOriginBottom, true, 0.5f},
        {FillMethod::Vertical, Image::kOriginTop, true, 0.1f},
        {FillMethod::Radial360, Image::kRadialTop, true, 0.25f},
        {FillMethod::Radial360, Image::kRadialBottom, false, 0.5f},
        {FillMethod::Radial360, Image::kRadialLeft, true, 0.75f},
        {FillMethod::Radial360, Image::kRadialRight, false, 1.0f},
    };
    const std::vector<Vector2> outline = Image::Outline(kRect, 0.0f);
    for (const Case& c : cases) {
        const std::vector<Vector2> part = Image::FilledPart(outline, kRect, c.method, c.origin, c.clockwise, c.amount);
        float area = 0.0f;
        if (c.method == FillMethod::Radial360) {
            // A radial part holds only the points along the edge, so its area is the sum of
            // triangles from the centre. The last point is not joined to the first here; the full
            // sweep therefore reaches 20000 only if the part ends where it began.
            for (std::size_t i = 0; i + 1 < part.size(); ++i)
                area += Area(std::vector<Vector2>{kRect.Center(), part[i], part[i + 1]});
        } else {
            area = Area(part);
        }
        EXPECT_NEAR(area, c.amount * 200.0f * 100.0f, 0.5f)
            << "method " << static_cast<int>(c.method) << " amount " << c.amount;
    }
    // Nothing filled means no points at all, not a strip of zero width.
    EXPECT_TRUE(Image::FilledPart(outline, kRect, FillMethod::Horizontal, 0, true, 0.0f).empty());
}

TEST(ImageFill, HorizontalFillFromTheLeftEndsAtItsShare) {
    const std::vector<Vector2> part =
        Image::FilledPart(Image::Outline(kRect, 0.0f), kRect, FillMethod::Horizontal, Image::kOriginLeft, true, 0.25f);
    // An empty part would leave these starting values unchanged and fail both checks below.
    float maxX = 0.0f, minX = 1e9f;
    for (const auto& p : part) {
        maxX = std::max(maxX, p.x);
        minX = std::min(minX, p.x);
    }
    EXPECT_FLOAT_EQ(minX, 0.0f);
    EXPECT_FLOAT_EQ(maxX, 50.0f);
}

TEST(ImageFill, ClockwiseSweepFromTheTopCoversTheTopRightQuarterFirst) {
    const std::vector<Vector2> ring =
        Image::FilledPart(Image::Outline(kRect, 0.0f), kRect, FillMethod::Radial360, Image::kRadialTop, true, 0.25f);
    // Without this an empty ring would pass the loop without checking a single point.
    ASSERT_FALSE(ring.empty());
    for (const auto& p : ring) {
        EXPECT_GE(p.x, 100.0f - 1e-3f);
        EXPECT_GE(p.y, 50.0f - 1e-3f);
    }
}

TEST(ImageShape, RoundedCornersCutTheCornersAway) {
    const float r = 20.0f;
    const std::vector<Vector2> rounded = Image::Outline(kRect, r);
    EXPECT_GT(rounded.size(), 4u);
    // Each corner loses a square of side r but keeps a quarter circle, so all four lose (4 - pi) *
    // r * r, about 343 here. The tolerance of 0.5 percent, about 98, leaves room for arcs made of
    // straight pieces, yet uncut corners would still fail.
    const float expected = 200.0f * 100.0f - (4.0f - kPi) * r * r;
    EXPECT_NEAR(Area(rounded), expected, expected * 0.005f);
    for (const auto& p : rounded) {
        EXPECT_TRUE(kRect.Contains(p) || p.x == 200.0f || p.y == 100.0f);
    }
    // With the radius held at 50 the corners lose about 2146, leaving about 17854.
    EXPECT_NEAR(Area(Image::Outline(kRect, 500.0f)), 200.0f * 100.0f - (4.0f - kPi) * 50.0f * 50.0f, 60.0f)
        << "the radius is limited to half the shorter side";
}

TEST_F(UiFixture, ImagesDrawTheirColourSpriteAndFill) {
    Object& canvas = MakeCanvas();
    Image& img = MakeImage(canvas, "bar", {0.0f, 0.0f}, {400.0f, 100.0f}, {100.0f, 100.0f});
    img.color = {0.2f, 0.4f, 0.6f, 0.8f};
    auto sprite = std::make_shared<UiTexture>();
    sprite->width = sprite->height = 2;
    // 2 x 2 pixels at four bytes each.
    sprite->pixels.assign(16, 255);
    img.sprite = sprite;
    e.RunFrames(1);
    const UiDrawList& list = ui.DrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, sprite);
    EXPECT_NEAR(Area(list), 400.0f * 100.0f, 0.5f);
    EXPECT_EQ(list.vertices[0].color, img.color);
    EXPECT_EQ(list.vertices[0].position, Vector2(100.0f, 100.0f));
    EXPECT_EQ(list.vertices[2].uv, Vector2(1.0f, 1.0f));

    img.fillAmount = 0.3f;
    e.RunFrames(1);
    EXPECT_NEAR(Area(ui.DrawList()), 0.3f * 400.0f * 100.0f, 0.5f);
    img.fillMethod = FillMethod::Radial360;
    img.cornerRadius = 30.0f;
    img.fillAmount = 1.0f;
    e.RunFrames(1);
    // At full amount the radial method cuts nothing, so only the corners are missing: about 773 of
    // 40000, well above the tolerance of 30.
    EXPECT_NEAR(Area(ui.DrawList()), 400.0f * 100.0f - (4.0f - kPi) * 900.0f, 30.0f);
    img.fillAmount = 0.0f;
    e.RunFrames(1);
    EXPECT_TRUE(ui.DrawList().indices.empty());
}

TEST_F(UiFixture, DrawingOrderFollowsTheHierarchyAndCanvasSortOrder) {
    Object& over = MakeCanvas("over", 5);
    Object& under = MakeCanvas("under", 0);
    Image& top = MakeImage(over, "top", {0.5f, 0.5f}, {10.0f, 10.0f});
    Image& parent = MakeImage(under, "parent", {0.5f, 0.5f}, {10.0f, 10.0f});
    Image& child = MakeImage(parent.GetObject(), "child", {0.5f, 0.5f}, {10.0f, 10.0f});
    Image& sibling = MakeImage(under, "sibling", {0.5f, 0.5f}, {10.0f, 10.0f});
    top.color = {1, 0, 0, 1};
    parent.color = {0, 1, 0, 1};
    child.color = {0, 0, 1, 1};
    sibling.color = {1, 1, 0, 1};
    e.RunFrames(1);
    const UiDrawList& list = ui.DrawList();
    // Four quads of four vertices, so each image starts at a multiple of 4. The canvas named over
    // was made first but has the higher sort order, so its image comes last.
    ASSERT_EQ(list.vertices.size(), 16u);
    EXPECT_EQ(list.vertices[0].color, parent.color);
    EXPECT_EQ(list.vertices[4].color, child.color);
    EXPECT_EQ(list.vertices[8].color, sibling.color);
    EXPECT_EQ(list.vertices[12].color, top.color);
    ASSERT_EQ(list.commands.size(), 1u) << "untextured quads merge into one command";
    // Four quads, two triangles each, three indices per triangle.
    EXPECT_EQ(list.commands[0].indexCount, 24u);
}

// Icons are drawn from shapes: a triangle covers half its rectangle, a star-shaped outline is
// filled from the centre without spilling, and a radial fill cuts the shape like a rectangle.
TEST_F(UiFixture, ShapesDrawTheirOutlineInsideTheRectangle) {
    Object& canvas = MakeCanvas();
    Image& img = MakeImage(canvas, "icon", {0.0f, 0.0f}, {200.0f, 100.0f}, {100.0f, 100.0f});
    struct Case {
        const char* name;
        // Points are fractions of the image's rectangle: with the rectangle at (100, 100) and 200
        // x 100 in size, (0.625, 0.375) lands on (225, 137.5).
        std::vector<Vector2> shape;
        float fill;
        float area;  // in pixels at a 1080-wide screen (1 unit = 1 pixel)
    };
    // A four-point star: tips at the edge midpoints, waist at a quarter of the way in.
    const std::vector<Vector2> star{{0.5f, 0.0f}, {0.625f, 0.375f}, {1.0f, 0.5f}, {0.625f, 0.625f},
                                    {0.5f, 1.0f}, {0.375f, 0.625f}, {0.0f, 0.5f}, {0.375f, 0.375f}};
    const Case cases[] = {
        {"right-pointing triangle", {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}}, 1.0f, 0.5f * 200.0f * 100.0f},
        {"diamond", {{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}}, 1.0f, 0.5f * 200.0f * 100.0f},
        // Each of the 8 triangles of the star: centre, tip, waist: |cross| / 2 = 0.5 * 0.5*0.125 ... of the unit
        // square = 0.03125, times 8 = 0.25 of the rectangle.
        {"four-point star", star, 1.0f, 0.25f * 200.0f * 100.0f},
        {"diamond half swept", {{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}}, 0.5f, 0.25f * 200.0f * 100.0f},
    };
    for (const Case& c : cases) {
        img.shape = c.shape;
        img.fillAmount = c.fill;
        // Matters only for the half-filled case; the others draw their whole outline.
        img.fillMethod = FillMethod::Radial360;
        e.RunFrames(1);
        const UiDrawList& list = ui.DrawList();
        EXPECT_NEAR(Area(list), c.area, 1.0f) << c.name;
        // The area would be the same for a shape drawn in the wrong place, so the vertices are
        // also held to the rectangle.
        for (const UiVertex& v : list.vertices) {
            EXPECT_GE(v.position.x, 100.0f - 0.01f) << c.name;
            EXPECT_LE(v.position.x, 300.0f + 0.01f) << c.name;
            EXPECT_GE(v.position.y, 100.0f - 0.01f) << c.name;
            EXPECT_LE(v.position.y, 200.0f + 0.01f) << c.name;
        }
    }
}
