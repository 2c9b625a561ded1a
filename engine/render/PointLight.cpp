#include "engine/render/PointLight.h"

#include <algorithm>

namespace engine {

float PointLight::Attenuation(float distance) const {
    if (range <= 0.0f) return 0.0f;
    // Same falloff as the shader: (1 - (d/r)^2)^2, smooth and exactly zero at the range.
    const float x = std::clamp(distance / range, 0.0f, 1.0f);
    const float f = 1.0f - x * x;
    return f * f;
}

}  // namespace engine
