// The interface keeps what it found and the shapes it cut between frames; every change a game makes
// between frames must still show in the next draw list, exactly as a fresh build would draw it.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/UiDrawBuilder.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

std::vector<Vector2> Positions(const UiDrawList& list) {
    std::vector<Vector2> out;
    for (const UiVertex& v : list.vertices) out.push_back(v.position);
    return out;
}

}  // namespace

// Each row changes one thing the image's shape is made from; the draw list must match what the
// shape functions give for the new values (the screen is 1080 wide: one canvas unit is one pixel).
TEST_F(UiFixture, ImageShapesFollowEveryChangeBetweenFrames) {
    Object& canvas = MakeCanvas();
    Image& img = MakeImage(canvas, "ring", {0.0f, 0.0f}, {300.0f, 200.0f}, {100.0f, 100.0f});
    RectTransform& rt = *img.GetObject().GetComponent<RectTransform>();
    img.cornerRadius = 40.0f;
    img.fillMethod = FillMethod::Radial360;
    img.fillAmount = 0.7f;

    struct Row {
        const char* change;
        std::function<void()> apply;
    };
    const std::vector<Row> rows = {
        {"first frame", [] {}},
        {"same values again", [] {}},
        {"fill amount", [&] { img.fillAmount = 0.4f; }},
        {"fill amount back", [&] { img.fillAmount = 0.7f; }},
        {"corner radius", [&] { img.cornerRadius = 12.0f; }},
        {"moved", [&] { rt.anchoredPosition = {160.0f, 90.0f}; }},
        {"resized", [&] { rt.sizeDelta = {250.0f, 250.0f}; }},
        {"direction", [&] { img.fillClockwise = false; }},
        {"origin", [&] { img.fillOrigin = Image::kRadialLeft; }},
        {"horizontal", [&] { img.fillMethod = FillMethod::Horizontal; }},
        {"vertical from the top", [&] {
             img.fillMethod = FillMethod::Vertical;
             img.fillOrigin = Image::kOriginTop;
         }},
        {"full", [&] { img.fillAmount = 1.0f; }},
        {"square corners again cut", [&] {
             img.cornerRadius = 0.0f;
             img.fillAmount = 0.5f;
         }},
    };
    for (const Row& row : rows) {
        row.apply();
        e.RunFrames(1);
        const UiRect r{rt.anchoredPosition.x, rt.anchoredPosition.y, rt.sizeDelta.x, rt.sizeDelta.y};
        const std::vector<Vector2> outline = Image::Outline(r, img.cornerRadius);
        UiDrawList expected;
        UiDrawBuilder builder(expected, ui.Fonts(), ui.Shaper());
        if (img.fillAmount >= 1.0f) {
            builder.AddConvex(nullptr, outline, r, img.color);
        } else {
            const std::vector<Vector2> part =
                Image::FilledPart(outline, r, img.fillMethod, img.fillOrigin, img.fillClockwise, img.fillAmount);
            if (img.fillMethod == FillMethod::Radial360)
                builder.AddFan(nullptr, r.Center(), part, r, img.color);
            else
                builder.AddConvex(nullptr, part, r, img.color);
        }
        ASSERT_FALSE(expected.vertices.empty()) << row.change;
        EXPECT_EQ(Positions(ui.DrawList()), Positions(expected)) << row.change;
        EXPECT_EQ(ui.DrawList().indices, expected.indices) << row.change;
    }
}

// An icon drawn from a shape keeps its points between frames too; each row changes one thing they
// are made from (the points themselves included, edited in place), and the draw list must match a
// fresh build from the shape functions.
TEST_F(UiFixture, ShapedImagesFollowEveryChangeBetweenFrames) {
    Object& canvas = MakeCanvas();
    Image& img = MakeImage(canvas, "icon", {0.0f, 0.0f}, {200.0f, 200.0f}, {100.0f, 100.0f});
    RectTransform& rt = *img.GetObject().GetComponent<RectTransform>();
    img.shape = {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}};

    struct Row {
        const char* change;
        std::function<void()> apply;
    };
    const std::vector<Row> rows = {
        {"first frame", [] {}},
        {"same values again", [] {}},
        {"a point moved in place", [&] { img.shape[1] = {0.9f, 0.6f}; }},
        {"a point added", [&] { img.shape.push_back({-0.1f, 0.5f}); }},
        {"moved", [&] { rt.anchoredPosition = {140.0f, 60.0f}; }},
        {"resized", [&] { rt.sizeDelta = {120.0f, 260.0f}; }},
        {"cut horizontally", [&] { img.fillAmount = 0.5f; }},
        {"swept", [&] { img.fillMethod = FillMethod::Radial360; }},
        {"swept further", [&] { img.fillAmount = 0.8f; }},
        {"full again", [&] { img.fillAmount = 1.0f; }},
        {"a square of the same size", [&] { img.shape = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}; }},
        {"no shape: the rounded rectangle", [&] {
             img.shape.clear();
             img.cornerRadius = 30.0f;
         }},
        {"the shape back", [&] { img.shape = {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}}; }},
    };
    for (const Row& row : rows) {
        row.apply();
        e.RunFrames(1);
        const UiRect r{rt.anchoredPosition.x, rt.anchoredPosition.y, rt.sizeDelta.x, rt.sizeDelta.y};
        UiDrawList expected;
        UiDrawBuilder builder(expected, ui.Fonts(), ui.Shaper());
        if (img.shape.empty()) {
            builder.AddConvex(nullptr, Image::Outline(r, img.cornerRadius), r, img.color);
        } else {
            std::vector<Vector2> outline;
            for (const Vector2& p : img.shape) outline.push_back({r.x + p.x * r.width, r.y + p.y * r.height});
            if (img.fillAmount >= 1.0f) {
                outline.push_back(outline.front());
                builder.AddFan(nullptr, r.Center(), outline, r, img.color);
            } else {
                const std::vector<Vector2> part =
                    Image::FilledPart(outline, r, img.fillMethod, img.fillOrigin, img.fillClockwise, img.fillAmount);
                if (img.fillMethod == FillMethod::Radial360)
                    builder.AddFan(nullptr, r.Center(), part, r, img.color);
                else
                    builder.AddConvex(nullptr, part, r, img.color);
            }
        }
        ASSERT_FALSE(expected.vertices.empty()) << row.change;
        EXPECT_EQ(Positions(ui.DrawList()), Positions(expected)) << row.change;
        EXPECT_EQ(ui.DrawList().indices, expected.indices) << row.change;
    }
}

// Canvases and controls made, switched or destroyed in later frames are found without a rescan of
// the whole scene every frame: activation and enabled flags apply at once, new and destroyed
// objects from the next frame.
TEST_F(UiFixture, CanvasesAndControlsFollowTheSceneAcrossFrames) {
    Object& first = MakeCanvas("first");
    MakeImage(first, "a", {0.5f, 0.5f}, {10.0f, 10.0f});
    e.RunFrames(1);
    EXPECT_EQ(ui.DrawList().vertices.size(), 4u);

    Object& second = MakeCanvas("second", 1);
    Image& b = MakeImage(second, "b", {0.5f, 0.5f}, {10.0f, 10.0f});
    b.color = {0, 1, 0, 1};
    e.RunFrames(1);
    ASSERT_EQ(ui.DrawList().vertices.size(), 8u) << "a canvas made after the first frame";
    EXPECT_EQ(ui.DrawList().vertices[4].color, b.color) << "the higher sort order draws last";

    first.SetActive(false);
    e.RunFrames(1);
    EXPECT_EQ(ui.DrawList().vertices.size(), 4u) << "deactivated";
    first.SetActive(true);
    e.RunFrames(1);
    EXPECT_EQ(ui.DrawList().vertices.size(), 8u) << "active again";
    second.GetComponent<Canvas>()->SetEnabled(false);
    e.RunFrames(1);
    EXPECT_EQ(ui.DrawList().vertices.size(), 4u) << "canvas disabled";
    second.GetComponent<Canvas>()->SetEnabled(true);
    second.GetComponent<Canvas>()->sortOrder = -1;
    e.RunFrames(1);
    ASSERT_EQ(ui.DrawList().vertices.size(), 8u);
    EXPECT_EQ(ui.DrawList().vertices[0].color, b.color) << "a new sort order applies at once";

    // A control added later gets its state tint, and one on a destroyed canvas is dropped.
    Button& button = b.GetObject().AddComponent<Button>();
    button.interactable = false;
    e.RunFrames(1);
    EXPECT_EQ(b.StateTint(), button.colors.disabledColor);
    EXPECT_EQ(ui.DrawList().vertices[0].color, b.color * button.colors.disabledColor);

    Destroy(&first);
    e.RunFrames(1);
    EXPECT_EQ(ui.DrawList().vertices.size(), 4u) << "destroyed";
    second.MakePersistent();
    e.RunFrames(1);
    EXPECT_EQ(ui.DrawList().vertices.size(), 4u) << "persistent canvases draw too";
    EXPECT_EQ(ui.ControlAt({540.0f, 960.0f}), &b);
}
