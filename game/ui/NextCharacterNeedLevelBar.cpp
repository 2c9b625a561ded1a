/*
 * Keeps the points of one row and animates the newest of them. ResetBar hides them all,
 * ShowPointsTill then reveals those already earned, and AnimatePoint reveals one more and starts
 * its routine. SetPoint is the one place that writes a point's scale and colour, and the single
 * routine handle allows one animation at a time per row.
 */
#include "game/ui/NextCharacterNeedLevelBar.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"

// Worked out once, so a later change to the default scale or the modifier does not reach the
// animation's peak.
void NextCharacterNeedLevelBar::OnCreate() { pointEnlargedScale = pointDefaultScale * scaleEnlargeModifier; }

void NextCharacterNeedLevelBar::SetPoint(int index, const engine::Vector3& scale, const engine::Vector4& colour) {
    if (index < 0 || index >= PointCount()) return;
    if (engine::Image* point = points[static_cast<size_t>(index)].Get()) {
        point->GetObject().transform.SetLocalScale(scale);
        point->color = colour;
    }
}

void NextCharacterNeedLevelBar::ResetBar() {
    // Stopped first, or the routine would go on writing its own scale and colour in the next
    // frames.
    StopRoutine(routine_);
    for (int i = 0; i < PointCount(); ++i) {
        SetPoint(i, pointDefaultScale, pointDefaultColor);
        if (engine::Image* point = points[static_cast<size_t>(i)].Get()) point->GetObject().SetActive(false);
    }
}

void NextCharacterNeedLevelBar::ShowPointsTill(int count) {
    // A count equal to the number of points is refused too: on a row of 5, 4 is the highest, which
    // leaves the last point for AnimatePoint.
    if (count < 0 || count >= PointCount()) return;
    for (int i = 0; i < count; ++i)
        if (engine::Image* point = points[static_cast<size_t>(i)].Get()) point->GetObject().SetActive(true);
}

bool NextCharacterNeedLevelBar::IsPointShown(int index) const {
    if (index < 0 || index >= PointCount()) return false;
    const engine::Image* point = points[static_cast<size_t>(index)].Get();
    return point && point->GetObject().ActiveSelf();
}

void NextCharacterNeedLevelBar::AnimatePoint(int index) {
    if (index < 0 || index >= PointCount()) {
        engine::Log::Error("NextCharacterNeedLevelBar: no point " + std::to_string(index) + " on a bar of " +
                           std::to_string(PointCount()));
        return;
    }
    if (engine::Image* point = points[static_cast<size_t>(index)].Get()) point->GetObject().SetActive(true);
    StopRoutine(routine_);
    routine_ = StartRoutine(PointRoutine(index));
}

engine::Routine NextCharacterNeedLevelBar::PointRoutine(int index) {
    // Lerp of two colours; the vectors' own operators keep it one line.
    auto mix = [](const engine::Vector4& a, const engine::Vector4& b, float u) { return a + (b - a) * u; };
    float t = 0.0f;
    while (t < animationTimer) {
        const float u = std::clamp(t / animationTimer, 0.0f, 1.0f);
        SetPoint(index, pointDefaultScale + (pointEnlargedScale - pointDefaultScale) * u,
                 mix(animateStartColor, animateSizeFinishColor, u));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    // The second half starts again from 0, so a long frame in the first does not shorten it, and
    // its first step sets the full enlarged size.
    t = 0.0f;
    while (t < animationTimer) {
        const float u = std::clamp(t / animationTimer, 0.0f, 1.0f);
        SetPoint(index, pointEnlargedScale + (pointDefaultScale - pointEnlargedScale) * u,
                 mix(animateSizeFinishColor, pointDefaultColor, u));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    SetPoint(index, pointDefaultScale, pointDefaultColor);
}
