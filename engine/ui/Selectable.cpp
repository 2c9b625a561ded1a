/*
 * Works out whether a control reacts and tints its graphic to match: the pointer calls only flip a
 * flag, which RefreshVisuals reads with IsInteractable to pick a tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the control's own object, so a CanvasGroup beside the control counts too.
    for (const Object* o = &GetObject(); o; o = o->transform.Parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->interactable) return false;
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetObject().GetComponent<Graphic>();
}

void Selectable::PointerDown(const Vector2&) { pressed_ = true; }

void Selectable::PointerUp(const Vector2&, bool) { pressed_ = false; }

void Selectable::RefreshVisuals() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    // Disabled is tested first, so it wins over pressed.
    if (!IsInteractable()) g->SetStateTint(colors.disabledColor);
    else if (pressed_) g->SetStateTint(colors.pressedColor);
    else g->SetStateTint(colors.normalColor);
}

}  // namespace engine
