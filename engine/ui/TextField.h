#pragma once
// A one-line text entry. A press focuses it (a press anywhere else takes the focus away); while
// focused, UiSystem::InputText and InputKey edit it. The text label shows the typed text
// literally (rich text off) with a caret; the placeholder shows while the text is empty.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

class TextField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // code points; 0: no limit
    UiEvent<const std::string&> onValueChanged;
    // Enter was pressed (the field loses focus).
    UiEvent<const std::string&> onSubmit;

    const std::string& GetText() const { return text_; }
    // Replaces the text (cut to the character limit).
    void SetText(const std::string& utf8);
    bool IsFocused() const { return focused_; }

    // --- editing (the UiSystem calls these for the focused field) ---
    // Appends typed text; control characters are dropped, the limit is kept.
    void Insert(const std::string& utf8);
    // Removes the last code point.
    void Backspace();
    void Submit();
    void SetFocused(bool focused) { focused_ = focused; }

    void RefreshVisuals() override;

private:
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
