#pragma once
// Swings chosen materials of an object from their own colours to EndColor and back: every
// 2 × TimeToChange seconds of game time (since the game started) a full period. For looks only.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/effects/MaterialSlots.h"

class ChangeMaterialsColor_Pulse : public engine::Component {
public:
    // Materials this behaviour numbers (0 ... 4); it reads all five at start and content refuses
    // an object with fewer.
    static constexpr int kSlots = 5;

    bool ChangeElement0 = false;
    bool ChangeElement1 = false;
    bool ChangeElement2 = false;
    bool ChangeElement3 = false;
    bool ChangeElement4 = false;
    // Replaced at start by the colours of materials 0 ... 4.
    engine::Vector4 colorStart1{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Vector4 colorStart2{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Vector4 colorStart3{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Vector4 colorStart4{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Vector4 colorStart5{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Vector4 EndColor1{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Vector4 EndColor2{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Vector4 EndColor3{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Vector4 EndColor4{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Vector4 EndColor5{0.0f, 1.0f, 0.0f, 1.0f};
    float TimeToChange = 2.0f;  // seconds from the start colours to the end colours

    // The colours at `t` seconds since the game started (the frame hook passes the game clock).
    void ApplyAt(float t);
    MaterialSlots& Slots() { return slots_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    MaterialSlots slots_;
    bool started_ = false;
};
