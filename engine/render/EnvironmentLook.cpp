/*
 * Copies one look into the global RenderSettings and then into the main directional light. The
 * settings are shared, so the look applied last wins.
 */
#include "engine/render/EnvironmentLook.h"

#include "engine/render/DirectionalLight.h"

namespace engine {

void EnvironmentLook::Apply() const {
    RenderSettings::skyMode = skyMode;
    RenderSettings::skyColor = skyColor;
    RenderSettings::skyTopColor = skyTopColor;
    RenderSettings::skyHorizonColor = skyHorizonColor;
    RenderSettings::skyBottomColor = skyBottomColor;
    RenderSettings::ambientColor = ambientColor;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    // With no active light the sun values are dropped; a light enabled later keeps its own.
    if (DirectionalLight* sun = DirectionalLight::Main()) {
        sun->color = sunColor;
        sun->intensity = sunIntensity;
    }
}

}  // namespace engine
