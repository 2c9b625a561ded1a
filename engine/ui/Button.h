#pragma once
// A control that reports presses: onDown when the pointer goes down on it, onUp when it comes
// up again (anywhere), onClick when it comes up over the button.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onDown;
    UiEvent<> onUp;

    void PointerDown(const Vector2& screenPoint) override;
    void PointerUp(const Vector2& screenPoint, bool inside) override;
};

}  // namespace engine
