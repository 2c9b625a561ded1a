/*
 * Flips the state when the pointer is released over an interactable toggle, and updates the
 * checkmark before the listeners run, so they already see the control in its new look.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    // Setting the state it already has does nothing, so a listener may set the same value again
    // without starting a loop.
    if (on == isOn_) return;
    isOn_ = on;
    RefreshVisuals();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    RefreshVisuals();
}

void Toggle::PointerUp(const Vector2& p, bool inside) {
    Selectable::PointerUp(p, inside);
    if (inside && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::RefreshVisuals() {
    Selectable::RefreshVisuals();
    if (Graphic* g = checkmark.Get(); g && g->Enabled() != isOn_) g->SetEnabled(isOn_);
}

}  // namespace engine
