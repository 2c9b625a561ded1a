/*
 * Runs the fade as a routine that adds up frame times and looks the image up again each frame, so
 * a missing image stops neither the timing nor the final switch-off.
 */
#include "game/ui/Flash.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void Flash::OnEnable() {
    if (engine::Image* image = flash.Get()) image->color = startColor;
    StartRoutine(FlashRoutine());
}

engine::Routine Flash::FlashRoutine() {
    for (float t = 0.0f; t < flashTimer;) {
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
        const float k = std::clamp(t / flashTimer, 0.0f, 1.0f);
        if (engine::Image* image = flash.Get()) image->color = startColor + (finishColor - startColor) * k;
    }
    GetObject().SetActive(false);
}
