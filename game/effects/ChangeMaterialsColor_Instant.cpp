/*
 * Collects the object's materials once, then writes the switched-on colours again on each Apply.
 */
#include "game/effects/ChangeMaterialsColor_Instant.h"

#include "engine/core/Object.h"

void ChangeMaterialsColor_Instant::OnStart() {
    slots_.Collect(GetObject(), "ChangeMaterialsColor_Instant");
    collected_ = true;
}

void ChangeMaterialsColor_Instant::Apply() {
    // A caller may paint before the start hook has run, so the slots are collected on demand.
    if (!collected_) OnStart();
    const bool on[kSlots] = {ChangeElement0, ChangeElement1, ChangeElement2, ChangeElement3, ChangeElement4};
    const engine::Vector4* end[kSlots] = {&EndColor1, &EndColor2, &EndColor3, &EndColor4, &EndColor5};
    for (int k = 0; k < kSlots; ++k)
        if (on[k]) slots_.SetColor(k, *end[k]);
}
