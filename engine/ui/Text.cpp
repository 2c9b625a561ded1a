#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiDrawBuilder.h"

namespace engine {
namespace {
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
    const UiRect r = frame.ScreenRect();
    const float pixelScale = std::fabs(frame.scale.y);
    const float px = fontSize * pixelScale;
    if (px < 0.5f || finalColor.a <= 0.0f) return;
    TextLayoutSettings s;
    s.pixelSize = px;
    s.lineSpacing = lineSpacing;
    s.bold = fontStyle == FontStyle::Bold;
    s.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    s.truncate = verticalOverflow == VerticalOverflow::Truncate;
    s.alignment = alignment;
    s.boxSize = r.Size();
    const Cache& c = Layout(b.Shaper(), s);
    FontLibrary& fonts = b.Fonts();
    const int rasterSize = static_cast<int>(std::lround(px));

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
                col = c.parsed.colors[static_cast<std::size_t>(ci)];
                col.a *= finalColor.a;
            }
            const Vector2 origin = r.Min() + shift + Vector2(std::round(g.pen.x), std::round(g.pen.y));
            const Vector2 min = origin + Vector2(static_cast<float>(img.left), static_cast<float>(img.top - img.height));
            const Vector2 max = min + Vector2(static_cast<float>(img.width), static_cast<float>(img.height));
            b.AddQuad(fonts.Atlas().Page(img.page), min, max, img.uvMin, img.uvMax, col);
        }
    };
    const Vector2 d = effectDistance * Vector2(frame.scale.x, frame.scale.y);
    if (effect == TextEffect::Shadow) {
        drawGlyphs(d, &effectColor);
    } else if (effect == TextEffect::Outline) {
        for (const Vector2& o : {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)})
            drawGlyphs(o, &effectColor);
    }
    drawGlyphs(Vector2(0.0f), nullptr);

    if (caretVisible_) {
        const float ascender = fonts.Ascender(0, px), descender = fonts.Descender(0, px);
        const Vector2 at = r.Min() + c.layout.caret;
        b.AddQuad(nullptr, {at.x, at.y + descender}, {at.x + std::max(1.0f, px * 0.06f), at.y + ascender}, {0, 0},
                  {1, 1}, finalColor);
    }
}

}  // namespace engine
