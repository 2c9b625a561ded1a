#pragma once
// Scene-wide look: ambient light, the sky behind everything, and distance fog.
#include "engine/math/Math.h"

namespace engine {

enum class SkyMode { Flat, Gradient };

class RenderSettings {
public:
    // Light every surface gets regardless of direction (linear 0..1).
    static Vector4 ambientColor;

    // The sky of cameras that clear to the sky: one colour, or a vertical gradient from the bottom
    // through the horizon to the top of the view sphere.
    static SkyMode skyMode;
    static Vector4 skyColor;
    static Vector4 skyTopColor;
    static Vector4 skyHorizonColor;
    static Vector4 skyBottomColor;

    // Linear fog between start and end (world units of distance from the camera).
    static bool fog;
    static Vector4 fogColor;
    static float fogStartDistance;
    static float fogEndDistance;

    // Sky colour seen along a world direction (y up decides the gradient).
    static Vector4 SkyColorAt(const Vector3& direction);
    // Fog amount 0..1 at a distance (0 with fog off).
    static float FogFactor(float distance);
    // Back to the defaults (tests, scene changes).
    static void Reset();
};

}  // namespace engine
