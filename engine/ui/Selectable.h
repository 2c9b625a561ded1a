#pragma once
// Base of the controls the pointer drives (buttons, sliders, toggles, text fields). The UiSystem
// finds the control above the graphic a press lands on and sends it down, drag and up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Graphic;

// Tints of the target graphic by state, multiplied with its colour.
struct ColorBlock {
    Vector4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vector4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Vector4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
public:
    bool interactable = true;
    // The graphic that shows the state; empty: the graphic on this object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // interactable, and no CanvasGroup above switches interaction off.
    bool IsInteractable() const;
    // Held down by the pointer right now.
    bool IsPressed() const { return pressed_; }
    Graphic* TargetGraphic() const;

    // --- driven by the UiSystem (screen pixels, origin bottom left) ---
    virtual void PointerDown(const Vector2& screenPoint);
    virtual void PointerDrag(const Vector2& /*screenPoint*/) {}
    // inside: the pointer was released over this control (a click).
    virtual void PointerUp(const Vector2& screenPoint, bool inside);
    // Puts the look in line with the state before drawing (tint; slider fill; checkmark).
    virtual void RefreshVisuals();

private:
    bool pressed_ = false;
};

}  // namespace engine
