/*
 * Holds the look settings as statics shared by the whole program, and works out sky colour and fog
 * amount from them on the CPU.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {

// Reset repeats these starting values, so change a default in both places.
Vector4 RenderSettings::ambientColor{0.45f, 0.45f, 0.5f, 1.0f};
SkyMode RenderSettings::skyMode = SkyMode::Flat;
Vector4 RenderSettings::skyColor{0.53f, 0.75f, 0.92f, 1.0f};
Vector4 RenderSettings::skyTopColor{0.25f, 0.5f, 0.85f, 1.0f};
Vector4 RenderSettings::skyHorizonColor{0.75f, 0.87f, 0.95f, 1.0f};
Vector4 RenderSettings::skyBottomColor{0.6f, 0.7f, 0.8f, 1.0f};
bool RenderSettings::fog = false;
Vector4 RenderSettings::fogColor{0.75f, 0.87f, 0.95f, 1.0f};
float RenderSettings::fogStartDistance = 30.0f;
float RenderSettings::fogEndDistance = 120.0f;

Vector4 RenderSettings::SkyColorAt(const Vector3& direction) {
    if (skyMode == SkyMode::Flat) return skyColor;
    // The square root makes the colour leave the horizon quickly: at y = 0.25 the mix is already
    // half skyTopColor.
    const float y = std::clamp(Normalized(direction).y, -1.0f, 1.0f);
    // Same curve as the sky shader.
    return y >= 0.0f ? glm::mix(skyHorizonColor, skyTopColor, std::sqrt(y))
                     : glm::mix(skyHorizonColor, skyBottomColor, std::sqrt(-y));
}

float RenderSettings::FogFactor(float distance) {
    if (!fog) return 0.0f;
    // An empty or reversed range would divide by zero or a negative number, so fog becomes a hard
    // step at the end distance.
    if (fogEndDistance <= fogStartDistance) return distance >= fogEndDistance ? 1.0f : 0.0f;
    // With the default 30 to 120, a distance of 75 gives 45 / 90 = 0.5.
    return std::clamp((distance - fogStartDistance) / (fogEndDistance - fogStartDistance), 0.0f, 1.0f);
}

void RenderSettings::Reset() {
    ambientColor = {0.45f, 0.45f, 0.5f, 1.0f};
    skyMode = SkyMode::Flat;
    skyColor = {0.53f, 0.75f, 0.92f, 1.0f};
    skyTopColor = {0.25f, 0.5f, 0.85f, 1.0f};
    skyHorizonColor = {0.75f, 0.87f, 0.95f, 1.0f};
    skyBottomColor = {0.6f, 0.7f, 0.8f, 1.0f};
    fog = false;
    fogColor = {0.75f, 0.87f, 0.95f, 1.0f};
    fogStartDistance = 30.0f;
    fogEndDistance = 120.0f;
}

}  // namespace engine
