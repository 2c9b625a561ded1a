#pragma once
// A text label: shaped with the font fallback chain (any of the game's languages), wrapped and
// aligned in its rectangle, with rich-text colour tags, an optional shadow or outline and bold.
// Labels do not take the pointer unless raycastTarget is set (a caption over the scene must not
// swallow presses; a button's label sits under the button, which takes them).
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class FontStyle { Normal, Bold };
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };
enum class TextEffect { None, Shadow, Outline };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;         // UTF-8, with colour tags when richText is on
    float fontSize = 40.0f;   // em height in canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool richText = true;
    TextEffect effect = TextEffect::None;
    Vector4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{2.0f, -2.0f};  // canvas units (x right, y up)

    // The text with tags resolved (what is shown), and its colours.
    RichTextResult Parsed() const;
    // Shown text as UTF-8, tags removed.
    std::string PlainText() const { return Parsed().PlainUtf8(); }
    // Layout of the last drawn frame (pixels from the rectangle's bottom left).
    const TextLayoutResult& LastLayout() const { return cache_.layout; }

    // Draws a caret after the text (a focused text field asks for it).
    void SetCaretVisible(bool visible) { caretVisible_ = visible; }

    void Populate(UiDrawBuilder& builder, const UiFrame& frame, const Vector4& finalColor) override;

private:
    struct Cache {
        std::string source;
        bool rich = true;
        TextLayoutSettings settings;
        RichTextResult parsed;
        TextLayoutResult layout;
        bool valid = false;
    };
    const Cache& Layout(TextShaper& shaper, const TextLayoutSettings& settings);

    Cache cache_;
    bool caretVisible_ = false;
};

}  // namespace engine
