#pragma once
// Keeps a caption on one line in its box: texts of other languages ("NOCHMAL VERSUCHEN") shrink
// the label's font, never below 60% of its laid-out size, instead of wrapping inside a button.
// The width is estimated from the characters (bold Latin capitals 0.8 em, other Latin 0.62 em,
// CJK and kana 1 em), which errs on the wide side for the game's bold font.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class FittedText : public engine::Component {
public:
    float baseSize = 0.0f;  // the laid-out font size (set on first use)

    // Sets the label's text and the largest font up to the laid-out size that fits its box.
    static void Set(engine::Text& label, const std::string& text);
    // Estimated width of text in em.
    static float WidthInEm(const std::string& text);
};
