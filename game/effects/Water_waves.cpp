/*
 * Recolours three material slots from one clock reading, with PingPong moving the blend back and
 * forth.
 */
#include "game/effects/Water_waves.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void Water_waves::OnStart() {
    slots_.Collect(GetObject(), "Water_waves");
    delay = duration / 3.0f;
    started_ = true;
}

void Water_waves::OnUpdate() { ApplyAt(static_cast<float>(engine::Time::TimeSinceStart())); }

// With duration 2, x = 3 is on the way back and gives 0.5; a duration of zero or less holds
// colorStart.
float Water_waves::Fraction(float x) const { return duration > 0.0f ? PingPong(x, duration) / duration : 0.0f; }

void Water_waves::ApplyAt(float t) {
    if (!started_) OnStart();
    slots_.SetColor(1, LerpColor01(colorStart, colorEnd, Fraction(t)));
    slots_.SetColor(0, LerpColor01(colorStart, colorEnd, Fraction(t + delay)));
    slots_.SetColor(2, LerpColor01(colorStart, colorEnd, Fraction(t + 2.0f * delay)));
}
