/*
 * Holds the typed string and pushes it into the label and placeholder. Insert and Backspace edit a
 * copy and hand it to SetText, which applies the limit, refreshes and raises onValueChanged once
 * per call if the text really changed.
 */
#include "engine/ui/TextField.h"

#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

void TextField::SetText(const std::string& utf8) {
    // Cut as code points, so the limit never splits a UTF-8 sequence.
    std::u32string cps = Utf8::Decode(utf8);
    if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit)
        cps.resize(static_cast<std::size_t>(characterLimit));
    const std::string next = Utf8::Encode(cps);
    if (next == text_) return;
    text_ = next;
    RefreshVisuals();
    onValueChanged.Invoke(text_);
}

void TextField::Insert(const std::string& utf8) {
    std::u32string cps = Utf8::Decode(text_);
    for (char32_t c : Utf8::Decode(utf8)) {
        if (c < 0x20 || c == 0x7F) continue;
        if (characterLimit > 0 && static_cast<int>(cps.size()) >= characterLimit) break;
        cps.push_back(c);
    }
    SetText(Utf8::Encode(cps));
}

void TextField::Backspace() {
    if (text_.empty()) return;
    std::string next = text_;
    Utf8::PopBack(next);
    SetText(next);
}

void TextField::Submit() {
    // Focus goes first, so the caret is gone before onSubmit handlers run.
    focused_ = false;
    RefreshVisuals();
    onSubmit.Invoke(text_);
}

void TextField::RefreshVisuals() {
    Selectable::RefreshVisuals();
    if (Text* t = textComponent.Get()) {
        t->richText = false;
        t->text = text_;
        t->SetCaretVisible(focused_);
    }
    if (Graphic* p = placeholder.Get(); p && p->Enabled() != text_.empty()) p->SetEnabled(text_.empty());
}

}  // namespace engine
