/*
 * Evaluates keyed colours and scalars over 0..1. Both constructors sort their keys by time, and
 * the shared Sample relies on that order to find the two keys around t.
 */
#include "engine/render/ColorGradient.h"

#include <algorithm>

namespace engine {
namespace {

template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, float t, Value Key::*field, Value fallback) {
    if (keys.empty()) return fallback;
    t = Clamp01(t);
    if (t <= keys.front().time) return keys.front().*field;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.1 / 0.4 = 0.25.
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return glm::mix(keys[i - 1].*field, keys[i].*field, f);
        }
    }
    return keys.back().*field;
}

}  // namespace

ColorGradient::ColorGradient(std::vector<ColorKey> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and form a step: the first holds at
    // that time, the last just after it.
    std::stable_sort(keys_.begin(), keys_.end(), [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

ColorGradient ColorGradient::FromTo(const Vector4& from, const Vector4& to) {
    return ColorGradient({{0.0f, from}, {1.0f, to}});
}

Vector4 ColorGradient::Evaluate(float t) const { return Sample(keys_, t, &ColorKey::color, Vector4(1.0f)); }

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::Evaluate(float t) const { return Sample(keys_, t, &CurveKey::value, 1.0f); }

}  // namespace engine
