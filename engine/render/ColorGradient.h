#pragma once
// Colour over a 0..1 parameter (a particle's life, a trail's length): keys linearly interpolated,
// held flat before the first and after the last key.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct ColorKey {
    float time = 0.0f;  // 0..1
    Vector4 color{1.0f};
};

class ColorGradient {
public:
    ColorGradient() = default;
    // Keys in any order; they are sorted by time.
    explicit ColorGradient(std::vector<ColorKey> keys);
    // A gradient from one colour to another.
    static ColorGradient FromTo(const Vector4& from, const Vector4& to);

    // The colour at t (clamped to 0..1); opaque white without keys.
    Vector4 Evaluate(float t) const;
    const std::vector<ColorKey>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

private:
    std::vector<ColorKey> keys_;
};

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

// A scalar over a 0..1 parameter, keys linearly interpolated (size over life, trail width).
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    static Curve Constant(float value) { return Curve({{0.0f, value}}); }
    static Curve Linear(float from, float to) { return Curve({{0.0f, from}, {1.0f, to}}); }

    // The value at t (clamped to 0..1); 1 without keys.
    float Evaluate(float t) const;
    bool Empty() const { return keys_.empty(); }

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine
