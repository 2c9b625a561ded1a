/*
 * Turns the game clock into a light intensity each frame, using the random number drawn at start
 * as one noise coordinate and time as the other.
 */
#include "game/effects/CampfireLightBounce.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/render/PointLight.h"
#include "game/effects/PerlinNoise.h"

void CampfireLightBounce::OnStart() {
    random = engine::Random::Range(0, 65535);
    light_ = GetObject().GetComponentInChildren<engine::PointLight>(true);
    if (!light_) engine::Log::Warning("CampfireLightBounce on \"" + GetObject().Name() + "\": no light to flicker");
    started_ = true;
}

void CampfireLightBounce::OnUpdate() { ApplyAt(static_cast<float>(engine::Time::TimeSinceStart())); }

float CampfireLightBounce::IntensityAt(float t) const {
    const float n = engine::Clamp01(PerlinNoise::At(static_cast<float>(random), t * Noise));
    // With the default range, noise 0.5 gives 3 + 0.5 * 5 = 5.5; the clamp above keeps the result
    // within the range.
    return RangeDown + n * (RangeUp - RangeDown);
}

void CampfireLightBounce::ApplyAt(float t) {
    // Allows a call before the start hook has run.
    if (!started_) OnStart();
    if (engine::PointLight* light = light_.Get()) light->intensity = IntensityAt(t);
}
