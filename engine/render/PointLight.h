#pragma once
// A light bulb or fire: lights surfaces within range, fading smoothly to nothing at the range.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class PointLight : public Component {
public:
    Vector4 color{1.0f, 0.8f, 0.5f, 1.0f};  // linear 0..1
    float intensity = 1.0f;
    float range = 10.0f;  // world units

    // Brightness factor at a distance in world units: 1 at the light, 0 at and beyond the range.
    float Attenuation(float distance) const;
};

}  // namespace engine
