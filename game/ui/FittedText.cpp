/*
 * Picks a font size from an estimated text width and the width of the label's box. The component
 * added to the label serves as memory for the laid-out size.
 */
#include "game/ui/FittedText.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

float FittedText::WidthInEm(const std::string& text) {
    float em = 0.0f;
    for (char32_t c : engine::Utf8::Decode(text)) {
        if (c >= 0x2E80) em += 1.0f;
        else if (c >= 'A' && c <= 'Z') em += 0.8f;
        else if (c == ' ') em += 0.32f;
        else em += 0.62f;
    }
    return em;
}

void FittedText::Set(engine::Text& label, const std::string& text) {
    engine::Object& o = label.GetObject();
    FittedText* fit = o.GetComponent<FittedText>();
    if (!fit) {
        fit = &o.AddComponent<FittedText>();
        // Must be read before the font is first changed: later calls measure from this size, so a
        // short text after a long one grows back.
        fit->baseSize = label.fontSize;
    }
    label.text = text;
    const engine::RectTransform* rect = o.GetComponent<engine::RectTransform>();
    const float width = rect ? rect->Size().x : 0.0f;
    const float em = WidthInEm(text);
    float size = fit->baseSize;
    // With a box 300 wide, 10 em of text and a base of 40, the size is 30. The floor here is 24,
    // at which a longer text runs past the box. An empty text or a box without width keeps the
    // base size.
    if (width > 0.0f && em > 0.0f) size = std::clamp(width / em, fit->baseSize * 0.6f, fit->baseSize);
    label.fontSize = size;
    // Fitted captions never wrap: a line break inside a button reads as two buttons.
    label.horizontalOverflow = engine::HorizontalOverflow::Overflow;
}
