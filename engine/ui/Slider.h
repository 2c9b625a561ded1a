#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's own
// rectangle. The fill rectangle stretches from the start to the value and the handle sits at
// the value (their anchors along the slider's axis are rewritten; the other axis is theirs).
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Called with the new value whenever it changes (not by SetValueWithoutNotify).
    UiEvent<float> onValueChanged;

    float Value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0..1 between minValue and maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void PointerDown(const Vector2& screenPoint) override;
    void PointerDrag(const Vector2& screenPoint) override;
    void RefreshVisuals() override;

private:
    float Constrain(float value) const;
    void SetFromPointer(const Vector2& screenPoint);

    float value_ = 0.0f;
};

}  // namespace engine
