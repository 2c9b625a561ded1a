#pragma once
// An on/off control: a click flips it; the checkmark graphic shows while it is on.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Toggle : public Selectable {
public:
    Ref<Graphic> checkmark;
    // Called with the new state whenever it changes (not by SetIsOnWithoutNotify).
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void PointerUp(const Vector2& screenPoint, bool inside) override;
    void RefreshVisuals() override;

private:
    bool isOn_ = false;
};

}  // namespace engine
