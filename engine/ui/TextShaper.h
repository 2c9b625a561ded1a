#pragma once
// Turns one paragraph of text into positioned glyphs: FriBidi resolves the embedding levels
// (right-to-left runs), the text is cut into runs of one level, script and font (the first font
// of the fallback list that covers the characters, fonts that prefer the script first), and
// HarfBuzz shapes each run (Arabic joining, Devanagari reordering, ligatures, marks).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontLibrary;

struct ShapedGlyph {
    int font = -1;
    std::uint32_t glyphId = 0;  // 0: the font has no glyph (missing)
    int cluster = 0;            // index of the first code point of its cluster in the paragraph
    float advance = 0.0f;       // pixels
    float offsetX = 0.0f;       // pixels
    float offsetY = 0.0f;       // pixels, up
};

// Glyphs of one run in visual order (right-to-left runs come out already reversed).
struct ShapedRun {
    int start = 0;  // code points [start, end) of the paragraph
    int end = 0;
    int level = 0;  // bidi embedding level; odd = right to left
    int font = -1;
    std::uint32_t script = 0;  // HarfBuzz script value
    std::vector<ShapedGlyph> glyphs;
};

struct ShapedParagraph {
    std::u32string text;
    int baseLevel = 0;        // 1 when the paragraph reads right to left
    std::vector<ShapedRun> runs;  // logical order
};

class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts) : fonts_(fonts) {}

    // Shapes one paragraph (no line breaks) at a pixel size (em height).
    ShapedParagraph Shape(const std::u32string& paragraph, float pixelSize, bool bold = false) const;
    // Glyphs of a one-line text in visual order, left to right (for tests and measuring).
    std::vector<ShapedGlyph> ShapeLine(std::string_view utf8, float pixelSize, bool bold = false) const;
    // Glyphs no font could provide (shaped as glyph 0), over every line of the text.
    int CountMissingGlyphs(std::string_view utf8) const;

    // Visual order of items with the given embedding levels (rule L2 of the bidi algorithm):
    // returns item indices from left to right.
    static std::vector<int> VisualOrder(const std::vector<int>& levels);

    FontLibrary& Fonts() const { return fonts_; }

private:
    FontLibrary& fonts_;
};

}  // namespace engine
