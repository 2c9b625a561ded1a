#pragma once
// Root of an interface tree. Lays its tree out in a reference resolution of 1080 x 1920 canvas
// units and scales it to the window. Canvases draw by sort order (higher on top).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class CanvasScaleRule {
    MatchWidth,   // the reference width fills the window's width (portrait default)
    MatchHeight,  // the reference height fills the window's height
    Fit,          // the whole reference area fits inside the window (smaller of the two)
};

class Canvas : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    CanvasScaleRule scaleRule = CanvasScaleRule::MatchWidth;
    // Canvases with a higher sort order draw over (and take the pointer before) lower ones.
    int sortOrder = 0;

    // Screen pixels per canvas unit for the current screen (Input::ScreenSize()).
    float ScaleFactor() const;
    // The canvas's extent in canvas units (the screen divided by the scale factor).
    Vector2 Size() const;
    // True when no ancestor carries a Canvas (nested canvases are laid out by their parent).
    bool IsRoot() const;
};

}  // namespace engine
