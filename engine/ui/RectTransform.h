#pragma once
// The rectangle of an interface object, placed inside its parent's rectangle by anchors, pivot,
// position and size. The object's Transform gives the hierarchy and a scale (x, y) about the
// pivot that children inherit (pop animations); its local position and rotation are not used.
// Objects without a RectTransform inside a canvas take their parent's rectangle.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Object;

// How an object's own coordinates (its parent's canvas units, before scaling) map to screen
// pixels: screen = offset + scale * local.
struct UiFrame {
    UiRect local;                 // the rectangle in those coordinates
    Vector2 offset{0.0f};         // pixels
    Vector2 scale{1.0f};          // pixels per unit (canvas scale times inherited object scale)
    float canvasScale = 1.0f;     // pixels per canvas unit of the root canvas
    const Canvas* canvas = nullptr;

    Vector2 ToScreen(const Vector2& p) const { return offset + scale * p; }
    // The rectangle in screen pixels (origin bottom left, y up).
    UiRect ScreenRect() const;
};

class RectTransform : public Component {
public:
    // Fractions of the parent's rectangle (0,0 bottom left; 1,1 top right).
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // Point of this rectangle (fractions of its size) that sits at the anchored position.
    Vector2 pivot{0.5f, 0.5f};
    // Offset of the pivot from the anchors' reference point, in canvas units.
    Vector2 anchoredPosition{0.0f, 0.0f};
    // Size added to the distance between the anchors, in canvas units (the size when the
    // anchors meet).
    Vector2 sizeDelta{100.0f, 100.0f};

    // Rectangle relative to the parent's rectangle space, in canvas units, before scaling.
    UiRect LocalRect() const;
    // Rectangle in canvas units of the root canvas (origin bottom left, y up), scales applied.
    UiRect Rect() const;
    // Rectangle in screen pixels (origin bottom left, y up).
    UiRect ScreenRect() const;
    // Extent of LocalRect.
    Vector2 Size() const { return LocalRect().Size(); }

    // Anchors at both corners of the parent with no margin: fills the parent.
    void Stretch();
    // Anchors and pivot at one point of the parent, with a fixed size and offset.
    void Place(const Vector2& anchor, const Vector2& size, const Vector2& position = Vector2(0.0f));

    // --- layout helpers the UiSystem shares ---
    // Rectangle inside a parent rectangle (both in the parent's coordinates).
    UiRect ComputeLocal(const UiRect& parent) const;
    // Frame of an object from the top of its tree.
    static UiFrame FrameOf(const Object& object);
    // Frame of a child given its parent's frame.
    static UiFrame ChildFrame(const UiFrame& parent, const Object& child);
};

}  // namespace engine
