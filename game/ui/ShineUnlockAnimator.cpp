/*
 * Pulses an object with a routine that runs between OnEnable and OnDisable: OnEnable samples the
 * resting scale and colour, ShineRoutine turns elapsed time into a fraction, and Apply writes it
 * to scale and alpha.
 */
#include "game/ui/ShineUnlockAnimator.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

void ShineUnlockAnimator::OnEnable() {
    startScale = GetObject().transform.LocalScale();
    maxScale = startScale * scaleModifier;
    if (shineMaterial) bottomColor = shineMaterial->Color();
    else if (engine::Image* image = shineImage.Get()) bottomColor = image->color;
    incr = true;
    t_ = engine::Random::Range(0.0f, animTimer);
    StopRoutine(routine_);
    routine_ = StartRoutine(ShineRoutine());
}

void ShineUnlockAnimator::OnDisable() {
    StopRoutine(routine_);
    // OnEnable samples the scale afresh, so a scale left enlarged here would make the shine grow
    // with each enabling.
    GetObject().transform.SetLocalScale(startScale);
}

void ShineUnlockAnimator::Apply(float u) {
    GetObject().transform.SetLocalScale(startScale + (maxScale - startScale) * u);
    engine::Vector4 colour = bottomColor;
    colour.w = brightMinAlphaModifier + (brightMaxAlphaModifier - brightMinAlphaModifier) * u;
    if (shineMaterial) shineMaterial->SetColor(colour);
    if (engine::Image* image = shineImage.Get()) image->color = colour;
}

engine::Routine ShineUnlockAnimator::ShineRoutine() {
    while (true) {
        // With animTimer 2 and t_ 0.5, u is 0.25 and a shrinking phase applies 0.75.
        const float u = animTimer > 0.0f ? std::clamp(t_ / animTimer, 0.0f, 1.0f) : 1.0f;
        Apply(incr ? u : 1.0f - u);
        if (t_ > animTimer) {
            t_ = 0.0f;
            incr = !incr;
        }
        co_await engine::NextFrame{};
        t_ += engine::Time::DeltaTime();
    }
}
