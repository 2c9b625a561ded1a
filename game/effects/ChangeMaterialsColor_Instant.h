#pragma once
// Paints chosen materials of an object in fixed colours, every frame: material k takes
// EndColor(k + 1) while ChangeElement k is on. For looks only.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/effects/MaterialSlots.h"

class ChangeMaterialsColor_Instant : public engine::Component {
public:
    // Materials this behaviour numbers (0 ... 4); content refuses an object with fewer.
    static constexpr int kSlots = 5;

    bool ChangeElement0 = false;
    bool ChangeElement1 = false;
    bool ChangeElement2 = false;
    bool ChangeElement3 = false;
    bool ChangeElement4 = false;
    engine::Vector4 EndColor1{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Vector4 EndColor2{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Vector4 EndColor3{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Vector4 EndColor4{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Vector4 EndColor5{0.0f, 1.0f, 0.0f, 1.0f};

    // One frame's painting (the frame hook calls it).
    void Apply();
    MaterialSlots& Slots() { return slots_; }

protected:
    void OnStart() override;
    void OnUpdate() override { Apply(); }

private:
    MaterialSlots slots_;
    bool collected_ = false;
};
