#pragma once
// One row of points of the next-character bar: a point per level between two unlock levels.
// Points up to the last passed level are shown; the point of the level just passed is animated
// in (it swells while its colour runs from animateStartColor to animateSizeFinishColor, then
// settles back to the default size and colour). Game time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
}

class NextCharacterNeedLevelBar : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> points;  // left to right
    engine::Vector4 pointDefaultColor{1.0f};
    engine::Vector4 animateStartColor{1.0f};
    engine::Vector4 animateSizeFinishColor{1.0f};
    float animationTimer = 0.3f;        // seconds of game time of each half of a point's animation
    float scaleEnlargeModifier = 1.4f;  // the swollen point, times the default scale
    engine::Vector3 pointDefaultScale{1.0f};
    engine::Vector3 pointEnlargedScale{1.4f};  // pointDefaultScale x scaleEnlargeModifier, at creation

    int PointCount() const { return static_cast<int>(points.size()); }
    // Stops the animation; every point at the default scale and colour, hidden.
    void ResetBar();
    // Points 0 .. count - 1 visible; nothing when count is not below the number of points.
    void ShowPointsTill(int count);
    // Shows point index and runs its animation (a running one is restarted); an index off the bar
    // is refused with an error line.
    void AnimatePoint(int index);
    bool IsAnimating() const { return routine_.Running(); }
    // The point is visible.
    bool IsPointShown(int index) const;

protected:
    void OnCreate() override;

private:
    engine::Routine PointRoutine(int index);
    void SetPoint(int index, const engine::Vector3& scale, const engine::Vector4& colour);

    engine::RoutineHandle routine_;
};
