/*
 * Works out scale and extent from the current screen on each call, and walks up the parents to
 * tell a root canvas from a nested one.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {

float Canvas::ScaleFactor() const {
    const Vector2 screen = Input::ScreenSize();
    const float sx = referenceResolution.x > 0.0f ? screen.x / referenceResolution.x : 1.0f;
    const float sy = referenceResolution.y > 0.0f ? screen.y / referenceResolution.y : 1.0f;
    // A 540 x 1200 screen against 1080 x 1920 gives sx 0.5 and sy 0.625: MatchHeight takes 0.625,
    // the other rules 0.5.
    float s = sx;
    if (scaleRule == CanvasScaleRule::MatchHeight) s = sy;
    if (scaleRule == CanvasScaleRule::Fit) s = std::min(sx, sy);
    // Must stay above 0, because Size() divides by it.
    return s > 0.0f ? s : 1.0f;
}

Vector2 Canvas::Size() const { return Input::ScreenSize() / ScaleFactor(); }

bool Canvas::IsRoot() const {
    for (Object* o = GetObject().transform.Parent(); o; o = o->transform.Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace engine
