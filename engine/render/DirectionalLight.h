#pragma once
// Sunlight: lights every surface from the direction its object's +z points along.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class DirectionalLight : public Component {
public:
    Vector4 color{1.0f, 0.96f, 0.9f, 1.0f};  // linear 0..1
    float intensity = 1.0f;

    // World direction the light travels in (the object's forward).
    Vector3 Direction() const;
    // The first active, enabled directional light of the running engine, or nullptr.
    static DirectionalLight* Main();
};

}  // namespace engine
