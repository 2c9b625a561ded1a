#pragma once
// Three bands of water that pulse between two colours a third of a period apart: material 1 on
// the game clock, material 0 a third of `duration` ahead, material 2 two thirds ahead. For looks.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/effects/MaterialSlots.h"

class Water_waves : public engine::Component {
public:
    // Materials this behaviour numbers (0 ... 2); content refuses an object with fewer.
    static constexpr int kSlots = 3;

    engine::Vector4 colorStart{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Vector4 colorEnd{0.0f, 1.0f, 0.0f, 1.0f};
    float duration = 2.0f;  // seconds from colorStart to colorEnd
    float delay = 0.0f;     // set at start: duration ÷ 3

    // The bands at `t` seconds since the game started.
    void ApplyAt(float t);
    MaterialSlots& Slots() { return slots_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float Fraction(float x) const;
    MaterialSlots slots_;
    bool started_ = false;
};
