#pragma once
// An environment's sky, ambient light, fog and sunlight, carried by the object that brings the
// environment in (a level): applied to RenderSettings and the main light each time it is enabled,
// so the scene looks like the place that was built last.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class EnvironmentLook : public Component {
public:
    SkyMode skyMode = SkyMode::Gradient;
    Vector4 skyColor{0.5f, 0.7f, 0.9f, 1.0f};
    Vector4 skyTopColor{0.22f, 0.5f, 0.9f, 1.0f};
    Vector4 skyHorizonColor{0.8f, 0.92f, 1.0f, 1.0f};
    Vector4 skyBottomColor{0.55f, 0.75f, 0.9f, 1.0f};
    Vector4 ambientColor{0.45f, 0.5f, 0.6f, 1.0f};
    bool fog = true;
    Vector4 fogColor{0.8f, 0.92f, 1.0f, 1.0f};
    float fogStartDistance = 45.0f;  // world units from the camera
    float fogEndDistance = 140.0f;
    Vector4 sunColor{1.0f, 0.96f, 0.9f, 1.0f};
    float sunIntensity = 1.0f;

    // Writes the look into RenderSettings and the main directional light.
    void Apply() const;

protected:
    void OnEnable() override { Apply(); }
};

}  // namespace engine
