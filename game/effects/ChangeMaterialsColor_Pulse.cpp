/*
 * Reads the materials' own colours once as the start of the swing, then computes each frame's
 * blend from the clock alone, so no phase is stored.
 */
#include "game/effects/ChangeMaterialsColor_Pulse.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void ChangeMaterialsColor_Pulse::OnStart() {
    slots_.Collect(GetObject(), "ChangeMaterialsColor_Pulse");
    engine::Vector4* start[kSlots] = {&colorStart1, &colorStart2, &colorStart3, &colorStart4, &colorStart5};
    // All five are read, switched on or not, so an element enabled later already has its start
    // colour.
    for (int k = 0; k < kSlots; ++k) *start[k] = slots_.ColorAt(k, *start[k]);
    started_ = true;
}

void ChangeMaterialsColor_Pulse::OnUpdate() { ApplyAt(static_cast<float>(engine::Time::TimeSinceStart())); }

void ChangeMaterialsColor_Pulse::ApplyAt(float t) {
    if (!started_) OnStart();
    // With TimeToChange 2, t = 1 and t = 3 both give 0.5 and t = 4 gives 0 again; a time of zero
    // or less holds the start colours.
    const float f = TimeToChange > 0.0f ? PingPong(t, TimeToChange) / TimeToChange : 0.0f;
    const bool on[kSlots] = {ChangeElement0, ChangeElement1, ChangeElement2, ChangeElement3, ChangeElement4};
    const engine::Vector4* start[kSlots] = {&colorStart1, &colorStart2, &colorStart3, &colorStart4, &colorStart5};
    const engine::Vector4* end[kSlots] = {&EndColor1, &EndColor2, &EndColor3, &EndColor4, &EndColor5};
    for (int k = 0; k < kSlots; ++k)
        if (on[k]) slots_.SetColor(k, LerpColor01(*start[k], *end[k], f));
}
