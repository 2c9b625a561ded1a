#pragma once
// The fonts the interface draws with, in fallback order, and the glyph atlas they rasterize into.
// FreeType rasterizes, HarfBuzz reads coverage and shapes (see TextShaper). A font file that is
// missing is logged with its path and skipped; text then falls back to the next font.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/GlyphAtlas.h"

struct FT_LibraryRec_;
struct hb_font_t;

namespace engine {

struct FontSource {
    std::string path;      // the regular face
    std::string boldPath;  // empty: bold is drawn by emboldening the regular outlines
    int faceIndex = 0;     // face inside a collection (.ttc)
    // ISO 15924 script tags ("Arab", "Deva", "Hani", ...) this font is tried first for.
    std::vector<std::string> preferredScripts;
};

// Where a rasterized glyph sits in the atlas and how it hangs off the pen position.
struct GlyphImage {
    int page = -1;  // -1: nothing to draw (a space, or a bitmap too large for a page)
    Vector2 uvMin{0.0f};
    Vector2 uvMax{0.0f};
    int width = 0;  // pixels
    int height = 0;
    int left = 0;  // pixels right of the pen
    int top = 0;   // pixels above the baseline
};

class FontLibrary {
public:
    // DejaVu Sans (+Bold), WenQuanYi Micro Hei (CJK), Noto Sans Arabic UI and Noto Sans
    // Devanagari UI (+Bold) from the system font folders.
    static std::vector<FontSource> DefaultSources();

    explicit FontLibrary(std::vector<FontSource> sources = DefaultSources());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // --- fonts ---
    int FontCount() const { return static_cast<int>(faces_.size()); }
    bool IsLoaded(int font) const;
    const std::string& Path(int font) const;
    bool Covers(int font, char32_t codePoint) const;
    // First loaded font covering the code point, trying the fonts that prefer `script` (a
    // HarfBuzz script value) first; -1 when no font has it.
    int FontFor(char32_t codePoint, std::uint32_t script) const;
    // Glyph the font maps the code point to without shaping (0: none).
    std::uint32_t NominalGlyph(int font, char32_t codePoint, bool bold = false) const;

    // --- metrics, in pixels at a pixel size (the em height) ---
    float Ascender(int font, float pixelSize) const;
    float Descender(int font, float pixelSize) const;  // negative: below the baseline
    float LineHeight(int font, float pixelSize) const;
    // Font design units per em, for scaling shaped positions.
    int UnitsPerEm(int font) const;

    // --- raster ---
    // Rasterizes a glyph once per (font, weight, glyph, pixel size) and returns its atlas place.
    const GlyphImage& Glyph(int font, bool bold, std::uint32_t glyphId, int pixelSize);
    GlyphAtlas& Atlas() { return atlas_; }

    // The HarfBuzz font used to shape with (the bold face when there is one); for TextShaper.
    hb_font_t* ShapingFont(int font, bool bold) const;

private:
    struct Face;
    FT_LibraryRec_* ft_ = nullptr;
    std::vector<std::unique_ptr<Face>> faces_;
    GlyphAtlas atlas_;
    std::map<std::tuple<int, bool, std::uint32_t, int>, GlyphImage> glyphs_;
};

}  // namespace engine
