/*
 * Turns a label's string into textured quads. Populate derives the pixel size and box from the
 * frame, asks Layout for parsed text and placed glyphs, then looks up each glyph's image and adds
 * a quad, effect copies first and the label itself after them. Layout keeps its result in cache_
 * and redoes the work only when the string, the rich-text flag or a setting differs, so a label
 * that merely moves or changes colour is not shaped again.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiDrawBuilder.h"

namespace engine {
namespace {
// Part of the cache key: a new layout setting must be compared here too, or changing it would
// leave the old layout on screen.
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.pixelSize == b.pixelSize && a.lineSpacing == b.lineSpacing && a.bold == b.bold && a.wrap == b.wrap &&
           a.truncate == b.truncate && a.alignment == b.alignment && a.boxSize == b.boxSize;
}
}  // namespace

RichTextResult Text::Parsed() const { return richText ? RichText::Parse(text) : RichText::Plain(text); }

const Text::Cache& Text::Layout(TextShaper& shaper, const TextLayoutSettings& settings) {
    if (!cache_.valid || cache_.source != text || cache_.rich != richText || !SameSettings(cache_.settings, settings)) {
        cache_.source = text;
        cache_.rich = richText;
        cache_.settings = settings;
        cache_.parsed = Parsed();
        cache_.layout = TextLayout::Layout(shaper, cache_.parsed.text, settings);
        cache_.valid = true;
    }
    return cache_;
}

void Text::Populate(UiDrawBuilder& b, const UiFrame& frame, const Vector4& finalColor) {
    // Lay out and rasterize at the canvas's size; object scales (pop animations) only scale the
    // quads, so an animated label neither re-wraps nor fills the atlas with in-between sizes.
    const float canvasScale = frame.canvasScale > 0.0f ? frame.canvasScale : 1.0f;
    const Vector2 k = frame.scale / canvasScale;
    const float px = fontSize * canvasScale;
    // Leaves before the division by k below, which a scale near zero would blow up.
    if (px < 0.5f || finalColor.a <= 0.0f || std::fabs(k.x) < 1e-4f || std::fabs(k.y) < 1e-4f) return;
    const UiRect r = frame.ScreenRect();
    TextLayoutSettings s;
    s.pixelSize = px;
    s.lineSpacing = lineSpacing;
    s.bold = fontStyle == FontStyle::Bold;
    s.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    s.truncate = verticalOverflow == VerticalOverflow::Truncate;
    s.alignment = alignment;
    s.boxSize = r.Size() / glm::abs(k);
    const Cache& c = Layout(b.Shaper(), s);
    FontLibrary& fonts = b.Fonts();
    const int rasterSize = static_cast<int>(std::lround(px));
    const Vector2 ak = glm::abs(k);

    auto drawGlyphs = [&](const Vector2& shift, const Vector4* overrideColor) {
        for (const PlacedGlyph& g : c.layout.glyphs) {
            if (g.glyphId == 0 || g.font < 0) continue;
            const GlyphImage& img = fonts.Glyph(g.font, s.bold, g.glyphId, rasterSize);
            if (img.page < 0) continue;
            Vector4 col = finalColor;
            if (overrideColor) {
                col = *overrideColor;
                col.a *= finalColor.a;
            } else if (const int ci = c.parsed.colorOf[static_cast<std::size_t>(g.charIndex)]; ci >= 0) {
                // A tag's colour replaces the label's but still fades with it: alpha 0.5 in a
                // label at 0.5 gives 0.25.
                col = c.parsed.colors[static_cast<std::size_t>(ci)];
                col.a *= finalColor.a;
            }
            // Pixel-aligned at the unscaled size, then scaled with the object.
            const Vector2 pen{std::round(g.pen.x), std::round(g.pen.y)};
            // top is measured up from the baseline, so the image's lower edge is top - height.
            const Vector2 lo = pen + Vector2(static_cast<float>(img.left), static_cast<float>(img.top - img.height));
            const Vector2 hi = lo + Vector2(static_cast<float>(img.width), static_cast<float>(img.height));
            b.AddQuad(fonts.Atlas().Page(img.page), r.Min() + shift + ak * lo, r.Min() + shift + ak * hi, img.uvMin,
                      img.uvMax, col);
        }
    };
    const Vector2 d = effectDistance * frame.scale;
    if (effect == TextEffect::Shadow) {
        drawGlyphs(d, &effectColor);
    } else if (effect == TextEffect::Outline) {
        for (const Vector2& o : {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)})
            drawGlyphs(o, &effectColor);
    }
    drawGlyphs(Vector2(0.0f), nullptr);

    if (caretVisible_) {
        const float ascender = fonts.Ascender(0, px), descender = fonts.Descender(0, px);
        const Vector2 at = c.layout.caret;
        // The caret spans descender to ascender and is at least one pixel wide; at px 50 it is 3.
        const Vector2 lo{at.x, at.y + descender}, hi{at.x + std::max(1.0f, px * 0.06f), at.y + ascender};
        b.AddQuad(nullptr, r.Min() + ak * lo, r.Min() + ak * hi, {0, 0}, {1, 1}, finalColor);
    }
}

}  // namespace engine
