#pragma once
// Rich-text colour tags of text labels: <color=name>, <color=#RRGGBB>, <color=#RRGGBBAA>
// closed by </color>, nested. A tag that is malformed, names an unknown colour, or has no
// partner (an opening tag never closed, a closing tag never opened) is shown literally, so a
// typo in a string is visible on screen instead of silently colouring the rest of the label.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A stretch of the plain text with one colour (nullopt: the label's own colour).
struct RichSegment {
    std::string text;  // UTF-8
    std::optional<Vector4> color;
};

struct RichTextResult {
    std::u32string text;            // the plain text, tags removed
    std::vector<int> colorOf;       // per code point: index into colors, -1 = the label's colour
    std::vector<Vector4> colors;    // 0..1, straight alpha
    // Consecutive code points of one colour, merged (for tests and debugging).
    std::vector<RichSegment> Segments() const;
    std::string PlainUtf8() const;
};

class RichText {
public:
    // Splits markup into plain text and colours.
    static RichTextResult Parse(std::string_view utf8);
    // Text without any colouring (what a label with rich text switched off shows).
    static RichTextResult Plain(std::string_view utf8);
    // A colour name (red, green, blue, white, black, yellow, cyan, magenta, grey/gray, orange,
    // purple, brown, lime, navy, ...) or #RRGGBB / #RRGGBBAA, case-insensitive; nullopt if neither.
    static std::optional<Vector4> ParseColor(std::string_view value);
};

}  // namespace engine
