#pragma once
// A rectangle of solid colour, with rounded corners, or showing a CPU image (sprite); the image
// is multiplied by the colour. A fill amount below 1 shows part of it, cut horizontally,
// vertically or as a clockwise or anticlockwise sweep around the centre (timer rings).
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    // Where a fill starts, by method: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
    // Radial360 0 bottom / 1 right / 2 top / 3 left.
    static constexpr int kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1;
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    std::shared_ptr<const UiTexture> sprite;  // nullptr: solid colour
    float cornerRadius = 0.0f;                // canvas units; 0: square corners
    float fillAmount = 1.0f;                  // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // A shape instead of the rectangle: points in fractions of the rectangle (0,0 bottom left,
    // 1,1 top right), counter-clockwise, every point visible from the centre (triangles, stars,
    // arrows: icons drawn without art). cornerRadius is not used; fills cut the shape as above.
    std::vector<Vector2> shape;

    void Populate(UiDrawBuilder& builder, const UiFrame& frame, const Vector4& finalColor) override;

    // The outline drawn for a rectangle (counter-clockwise, pixels), rounded by radius pixels.
    static std::vector<Vector2> Outline(const UiRect& rect, float radius);
    // Part of a convex outline that a fill shows (counter-clockwise); empty at amount 0.
    // Radial fills return the ring of a fan around the rectangle's centre.
    static std::vector<Vector2> FilledPart(const std::vector<Vector2>& outline, const UiRect& rect,
                                           FillMethod method, int origin, bool clockwise, float amount);

private:
    // The shape drawn last frame, kept with what it was made from: a label bar, a ring or an icon
    // shape that does not change is not cut again, and one that changes reuses the buffers (no
    // allocation once they are large enough).
    struct Shape {
        bool valid = false;
        bool shaped = false;          // made from `shape` rather than the rounded rectangle
        std::vector<Vector2> source;  // the `shape` points it was made from
        UiRect rect;
        float radius = 0.0f;
        float amount = 0.0f;
        FillMethod method = FillMethod::Horizontal;
        int origin = 0;
        bool clockwise = true;
        std::vector<Vector2> outline;
        std::vector<Vector2> points;  // what is drawn: the outline, the cut part or the fan's ring
        std::vector<float> angles;
    };
    Shape shape_;
};

}  // namespace engine
