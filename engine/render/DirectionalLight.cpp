/*
 * Picks the first active light as the main one and takes a light's direction from its object's
 * transform.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Engine.h"

namespace engine {

Vector3 DirectionalLight::Direction() const { return GetTransform().Forward(); }

DirectionalLight* DirectionalLight::Main() {
    for (DirectionalLight* light : FindObjectsOfType<DirectionalLight>())
        if (light->IsActiveAndEnabled()) return light;
    return nullptr;
}

}  // namespace engine
