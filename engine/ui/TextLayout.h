#pragma once
// Lays shaped text out in a box: paragraphs at line breaks, greedy wrapping at spaces and
// between CJK characters (a word longer than the line is cut between clusters), bidi reordering
// per line, 9-way alignment and vertical truncation. Positions are in pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class TextShaper;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextLayoutSettings {
    float pixelSize = 32.0f;    // em height in pixels
    float lineSpacing = 1.0f;   // multiple of the font's line height
    bool bold = false;
    bool wrap = true;           // false: lines run past the box's sides
    bool truncate = false;      // true: lines below the box are dropped (the first line always stays)
    TextAnchor alignment = TextAnchor::UpperLeft;
    Vector2 boxSize{0.0f};      // pixels
};

struct PlacedGlyph {
    int font = -1;
    std::uint32_t glyphId = 0;
    int charIndex = 0;  // code point of the whole text this glyph's cluster starts at
    Vector2 pen{0.0f};  // pixels from the box's bottom left, y up, on the baseline
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // visual order, line by line
    int lineCount = 0;
    float width = 0.0f;   // widest line, pixels
    float height = 0.0f;  // from the first line's ascender to the last line's descender
    Vector2 caret{0.0f};  // pen after the last line's last glyph (where typing continues)
};

class TextLayout {
public:
    static TextLayoutResult Layout(const TextShaper& shaper, const std::u32string& text,
                                   const TextLayoutSettings& settings);
};

}  // namespace engine
