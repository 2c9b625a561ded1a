/*
 * Works out where interface objects land on screen by walking from an object up to its root
 * canvas, or to the top of its tree, and composing frames on the way back down. ComputeLocal
 * places a rectangle by its anchors, and ChildFrame adds the object's scale. Nothing is cached
 * here, so each query repeats the walk.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiRect UiFrame::ScreenRect() const {
    const Vector2 a = ToScreen(local.Min()), b = ToScreen(local.Max());
    // A negative scale swaps the corners; sorting them keeps width and height from going negative.
    const Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiRect RectTransform::ComputeLocal(const UiRect& p) const {
    const Vector2 aMin = p.Min() + anchorMin * p.Size();
    const Vector2 aMax = p.Min() + anchorMax * p.Size();
    // In an 800 x 600 parent, anchors 0..1 with sizeDelta -20 on both axes give 780 x 580. With a
    // centred pivot the origin is then (10, 10).
    const Vector2 size = (aMax - aMin) + sizeDelta;
    const Vector2 pivotPoint = aMin + (aMax - aMin) * pivot + anchoredPosition;
    const Vector2 origin = pivotPoint - pivot * size;
    return {origin.x, origin.y, size.x, size.y};
}

UiFrame RectTransform::ChildFrame(const UiFrame& parent, const Object& child) {
    // A root canvas starts afresh whatever its parent. FrameOf answers this case before it would
    // call back here, so the two don't recurse endlessly.
    if (const Canvas* c = child.GetComponent<Canvas>(); c && c->IsRoot()) return FrameOf(child);
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;  // plain objects group their children without a rectangle of their own
    UiFrame f = parent;
    f.local = rt->ComputeLocal(parent.local);
    // The object's scale acts about its pivot: node point q sits at P + k (q - P) in the parent.
    const Vector3 s3 = child.transform.LocalScale();
    const Vector2 k{s3.x, s3.y};
    const Vector2 pivotPoint = f.local.Min() + rt->pivot * f.local.Size();
    // The constant part of that formula, P - k P, goes into the offset and k into the scale. With
    // P = 100, k = 2 and an unscaled parent the offset is -100, so P still maps to 100.
    f.offset = parent.offset + parent.scale * (pivotPoint - k * pivotPoint);
    f.scale = parent.scale * k;
    return f;
}

UiFrame RectTransform::FrameOf(const Object& object) {
    if (const Canvas* c = object.GetComponent<Canvas>(); c && c->IsRoot()) {
        UiFrame f;
        f.canvas = c;
        f.canvasScale = c->ScaleFactor();
        f.scale = Vector2(f.canvasScale);
        const Vector2 size = c->Size();
        f.local = {0.0f, 0.0f, size.x, size.y};
        return f;
    }
    Object* parent = object.transform.Parent();
    if (!parent) {  // outside any canvas: the screen in pixels
        UiFrame f;
        const Vector2 screen = Input::ScreenSize();
        f.local = {0.0f, 0.0f, screen.x, screen.y};
        return ChildFrame(f, object);
    }
    return ChildFrame(FrameOf(*parent), object);
}

UiRect RectTransform::LocalRect() const { return FrameOf(GetObject()).local; }

UiRect RectTransform::Rect() const {
    const UiFrame f = FrameOf(GetObject());
    const UiRect s = f.ScreenRect();
    // Only the canvas scale is divided out, so object scales remain in the result.
    const float k = f.canvasScale;
    return {s.x / k, s.y / k, s.width / k, s.height / k};
}

UiRect RectTransform::ScreenRect() const { return FrameOf(GetObject()).ScreenRect(); }

void RectTransform::Stretch() {
    // The pivot is left as it is, since it cancels out when sizeDelta and anchoredPosition are
    // zero.
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

void RectTransform::Place(const Vector2& anchor, const Vector2& size, const Vector2& position) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

}  // namespace engine
