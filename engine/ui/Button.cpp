/*
 * Fires the button's events after Selectable has handled the pointer.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::PointerDown(const Vector2& p) {
    Selectable::PointerDown(p);
    onDown.Invoke();
}

void Button::PointerUp(const Vector2& p, bool inside) {
    Selectable::PointerUp(p, inside);
    onUp.Invoke();
    // onUp handlers run first, so they can still change whether the click counts.
    if (inside && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
