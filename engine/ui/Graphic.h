#pragma once
// Base of everything the interface draws (images, text labels). A graphic with raycastTarget
// set takes the pointer: it is what hit-testing finds, and it keeps presses off the scene.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiDrawBuilder;

class Graphic : public Component {
public:
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};  // 0..1, straight alpha
    bool raycastTarget = true;

    // The tint a control puts on its target graphic (normal, pressed, disabled look);
    // multiplied with color when drawn.
    const Vector4& StateTint() const { return stateTint_; }
    void SetStateTint(const Vector4& tint) { stateTint_ = tint; }

    // Appends this graphic's triangles for its frame; `finalColor` already carries the tint
    // and the canvas groups' alpha.
    virtual void Populate(UiDrawBuilder& builder, const UiFrame& frame, const Vector4& finalColor) = 0;

private:
    Vector4 stateTint_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
