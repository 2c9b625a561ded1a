/*
 * Keeps a number inside the slider's limits and maps pointer positions to it and back to anchors.
 * A press or drag becomes a 0..1 fraction of the rectangle, then SetNormalizedValue and SetValue
 * turn it into a stored value, raise the event if it changed and move the fill and handle.
 * RefreshVisuals derives the anchors from the current value and limits.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {

float Slider::Constrain(float v) const {
    // std::clamp needs lo <= hi, so limits given in reverse order are sorted first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Constrained again on reading because the limits are public and may have changed since the value
// was stored.
float Slider::Value() const { return Constrain(value_); }

void Slider::SetValue(float value) {
    const float before = Value();
    value_ = Constrain(value);
    if (value_ != before) onValueChanged.Invoke(value_);
    RefreshVisuals();
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Constrain(value);
    RefreshVisuals();
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero below.
    if (maxValue == minValue) return 0.0f;
    return Clamp01((Value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Clamp01(n)); }

void Slider::SetFromPointer(const Vector2& p) {
    const RectTransform* rt = GetObject().GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->ScreenRect();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    if (length <= 0.0f) return;
    float n = horizontal ? (p.x - r.x) / length : (p.y - r.y) / length;
    // Press at x 150 on a rectangle from 100, 200 wide: n is 0.25, or 0.75 from right to left;
    // limits 0 and 10 make that 7.5.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::PointerDown(const Vector2& p) {
    Selectable::PointerDown(p);
    if (IsInteractable()) SetFromPointer(p);
}

void Slider::PointerDrag(const Vector2& p) {
    if (IsInteractable()) SetFromPointer(p);
}

void Slider::RefreshVisuals() {
    Selectable::RefreshVisuals();
    const float n = NormalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1.0f - n : n;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

}  // namespace engine
