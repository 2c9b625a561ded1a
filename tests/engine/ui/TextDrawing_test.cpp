/*
 * Checks what labels put into the interface draw list, and how the glyph atlas behind them stores
 * bitmaps. The label tests change a Text, run one frame so that the UiSystem lays it out and
 * rebuilds its list, and then read vertices, colours or the last layout. Without that frame they
 * would see the previous state. The atlas test works on a GlyphAtlas directly, with no engine.
 * Counts rest on each glyph being a quad of four vertices and six indices.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphAtlas.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {
// Steps one quad at a time and looks only at its first corner, which stands for the whole quad.
// The v + 3 bound skips an incomplete group at the end, and an empty list gives 0.
int QuadsWithColor(const UiDrawList& list, const Vector4& color) {
    int n = 0;
    for (std::size_t v = 0; v + 3 < list.vertices.size(); v += 4)
        if (list.vertices[v].color == color) ++n;
    return n;
}
}  // namespace

TEST_F(UiFixture, LabelsDrawGlyphQuadsFromTheAlphaAtlasInTheirTagColours) {
    Object& canvas = MakeCanvas();
    Text& label = MakeRect(canvas, "label", {0.5f, 0.5f}, {800.0f, 200.0f}).GetObject().AddComponent<Text>();
    // The tags must add no quads: only a, b, c and d are drawn, two in the label's own colour and
    // two in red.
    label.text = "ab<color=red>cd</color>";
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    e.RunFrames(1);
    const UiDrawList& list = ui.DrawList();
    ASSERT_FALSE(list.commands.empty());
    for (const auto& c : list.commands) {
        ASSERT_NE(c.texture, nullptr);
        EXPECT_EQ(c.texture->format, UiTexture::Format::Alpha8);
        // An Alpha8 texture holds one byte per texel, so the byte count equals the area.
        EXPECT_EQ(c.texture->pixels.size(), static_cast<std::size_t>(c.texture->width * c.texture->height));
    }
    EXPECT_EQ(list.vertices.size(), 16u) << "four glyphs, four corners each";
    EXPECT_EQ(list.indices.size(), 24u);
    EXPECT_EQ(QuadsWithColor(list, Vector4(1, 1, 1, 1)), 2);
    EXPECT_EQ(QuadsWithColor(list, Vector4(1, 0, 0, 1)), 2);
    // Every glyph sits inside the label's rectangle (centred 800 x 200 on the 1080 x 1920 screen).
    for (const auto& v : list.vertices) {
        EXPECT_GE(v.position.x, 140.0f);
        EXPECT_LE(v.position.x, 940.0f);
        EXPECT_LE(v.position.y, 1060.0f);
        EXPECT_GE(v.position.y, 860.0f);
    }
}

TEST_F(UiFixture, ShadowAndOutlineDrawCopiesUnderTheText) {
    struct Case {
        TextEffect effect;
        std::size_t copies;
    };
    // The copies include the text itself: a shadow adds one and an outline adds four. With two
    // glyphs of four vertices each, the expected totals are 8, 16 and 40.
    const Case cases[] = {{TextEffect::None, 1}, {TextEffect::Shadow, 2}, {TextEffect::Outline, 5}};
    Object& canvas = MakeCanvas();
    Text& label = MakeRect(canvas, "label", {0.5f, 0.5f}, {800.0f, 200.0f}).GetObject().AddComponent<Text>();
    label.text = "Go";
    label.effectColor = {0.0f, 0.0f, 0.0f, 1.0f};
    for (const Case& c : cases) {
        label.effect = c.effect;
        e.RunFrames(1);
        EXPECT_EQ(ui.DrawList().vertices.size(), 8u * c.copies);
        if (c.copies > 1) {
            // Later vertices paint over earlier ones, so the effect colour must lead the list and
            // the text colour must end it. The text colour is not set in this test, so the white
            // expected at the back is the label's default.
            EXPECT_EQ(ui.DrawList().vertices.front().color, Vector4(0, 0, 0, 1)) << "the effect draws first";
            EXPECT_EQ(ui.DrawList().vertices.back().color, Vector4(1, 1, 1, 1));
        }
    }
}

TEST_F(UiFixture, BoldUsesWiderGlyphsAndCanvasGroupsFadeLabels) {
    Object& canvas = MakeCanvas();
    Text& label = MakeRect(canvas, "label", {0.5f, 0.5f}, {800.0f, 200.0f}).GetObject().AddComponent<Text>();
    label.text = "WWWW";
    e.RunFrames(1);
    // Copied as a number, because the next frame lays the label out again and replaces the width
    // held by LastLayout.
    const float regular = label.LastLayout().width;
    label.fontStyle = FontStyle::Bold;
    e.RunFrames(1);
    EXPECT_GT(label.LastLayout().width, regular);

    // The group sits on the canvas while the text is on a child, so this also shows that the fade
    // reaches descendants.
    canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
    e.RunFrames(1);
    ASSERT_FALSE(ui.DrawList().vertices.empty());
    EXPECT_FLOAT_EQ(ui.DrawList().vertices.front().color.a, 0.5f);
    canvas.GetComponent<CanvasGroup>()->alpha = 0.0f;
    e.RunFrames(1);
    // At zero alpha the label adds no vertices at all, rather than fully transparent ones.
    EXPECT_TRUE(ui.DrawList().vertices.empty());
}

TEST_F(UiFixture, LabelsFollowTheScreenScale) {
    Object& canvas = MakeCanvas();
    Text& label = MakeRect(canvas, "label", {0.5f, 0.5f}, {1000.0f, 200.0f}).GetObject().AddComponent<Text>();
    label.text = "LOADING";
    // Keeps the box width from wrapping the word, so the two widths compare the same single line.
    label.horizontalOverflow = HorizontalOverflow::Overflow;
    e.RunFrames(1);
    const float full = label.LastLayout().width;
    InputControl::SetScreenSize({540.0f, 960.0f});
    e.RunFrames(1);
    // The layout is measured in screen pixels: a 540-pixel screen halves the canvas scale, and the
    // width halves with it. The 3% margin leaves room for glyph metrics that do not scale exactly.
    EXPECT_NEAR(label.LastLayout().width, full * 0.5f, full * 0.03f) << "half the pixels at half the screen";
}

TEST(GlyphAtlas, PacksBitmapsBottomUpAndStartsANewPageWhenFull) {
    GlyphAtlas atlas(32);
    const std::uint8_t bitmap[] = {1, 2, 3, 4, 5, 6};  // 3 wide, 2 rows, top row first
    const AtlasSlot a = atlas.Add(3, 2, bitmap, 3);
    ASSERT_EQ(a.page, 0);
    const UiTexture& page = *atlas.Page(0);
    EXPECT_EQ(page.format, UiTexture::Format::Alpha8);
    // Taken by value before more glyphs are added, so it can be compared with the page's later
    // version.
    const std::uint64_t version = page.version;
    // uvMin is the bottom-left texel; the page's rows are stored bottom up.
    const int x = static_cast<int>(a.uvMin.x * 32.0f + 0.5f), y = static_cast<int>(a.uvMin.y * 32.0f + 0.5f);
    // The source bitmap is top row first, so its second row (4, 5, 6) must land on the lower page
    // row y and its first row (1, 2, 3) on y + 1. That is why the 3 is found one row up and two
    // texels across.
    EXPECT_EQ(page.pixels[static_cast<std::size_t>(y * 32 + x)], 4) << "bottom row, first texel";
    EXPECT_EQ(page.pixels[static_cast<std::size_t>((y + 1) * 32 + x + 2)], 3) << "top row, last texel";
    EXPECT_NEAR((a.uvMax.x - a.uvMin.x) * 32.0f, 3.0f, 1e-4f);
    EXPECT_NEAR((a.uvMax.y - a.uvMin.y) * 32.0f, 2.0f, 1e-4f);

    std::vector<std::uint8_t> big(10 * 10, 9);
    std::set<int> pages;
    // A 32 x 32 page holds at most nine 10 x 10 squares, three by three, so twelve of them must
    // spill onto a second page.
    for (int i = 0; i < 12; ++i) pages.insert(atlas.Add(10, 10, big.data(), 10).page);
    EXPECT_GT(atlas.PageCount(), 1);
    // The set keeps distinct page numbers, so this fails if a page was opened and left unused, or
    // if a failed Add put -1 in the set.
    EXPECT_EQ(static_cast<int>(pages.size()), atlas.PageCount());
    EXPECT_GT(atlas.Page(0)->version, version) << "every change bumps the version";
    EXPECT_EQ(atlas.Add(40, 4, big.data(), 40).page, -1) << "wider than a page";
}

TEST_F(UiFixture, ScaledLabelsScaleTheirQuadsWithoutNewGlyphSizes) {
    Object& canvas = MakeCanvas();
    Text& label = MakeRect(canvas, "label", {0.5f, 0.5f}, {600.0f, 200.0f}).GetObject().AddComponent<Text>();
    label.text = "Hit the ball over the wall";
    label.alignment = TextAnchor::MiddleCenter;
    e.RunFrames(1);
    const int lines = label.LastLayout().lineCount;
    // Measures the drawn width from the leftmost to the rightmost vertex. It reads the draw list
    // on each call, so a frame must run between a change and the next measurement.
    auto extent = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : ui.DrawList().vertices) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
        return hi - lo;
    };
    const float width = extent();
    // The atlas version changes whenever a glyph is added, so an unchanged version after the loop
    // shows that the scaled labels reused the bitmaps of the first frame.
    const std::uint64_t version = ui.Fonts().Atlas().Page(0)->version;
    for (float s : {0.5f, 0.8f, 1.3f}) {
        // Each scale replaces the last one rather than multiplying it, so every width is compared
        // with the unscaled one: at 0.5 the text must be half as wide, within a pixel.
        label.GetTransform().SetLocalScale({s, s, 1.0f});
        e.RunFrames(1);
        EXPECT_EQ(label.LastLayout().lineCount, lines) << "scaling does not re-wrap";
        EXPECT_NEAR(extent(), width * s, 1.0f);
    }
    EXPECT_EQ(ui.Fonts().Atlas().Page(0)->version, version) << "no glyph was rasterized again";
}
