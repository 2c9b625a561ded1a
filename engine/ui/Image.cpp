/*
 * Turns an image's screen rectangle into triangles: a plain quad when nothing is rounded, shaped
 * or cut, otherwise a polygon or a fan. The polygon path builds an outline in pixels, cuts it by
 * the fill amount and hands the points to the draw builder. Linear fills clip the outline against
 * a half plane, while radial fills cast rays from the centre to the outline. Populate keeps both
 * the outline and the cut points in shape_ and rebuilds them when one of their inputs changes.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawBuilder.h"

namespace engine {
namespace {

// Keeps the part of a convex polygon where dot(p, n) <= limit (one Sutherland-Hodgman pass).
void ClipHalfPlane(const std::vector<Vector2>& poly, const Vector2& n, float limit, std::vector<Vector2>& out) {
    out.clear();
    // Cutting a convex polygon with one line adds at most one point.
    out.reserve(poly.size() + 1);
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[(i + 1) % poly.size()];
        const float da = glm::dot(a, n) - limit, db = glm::dot(b, n) - limit;
        if (da <= 0.0f) out.push_back(a);
        // Both signs must be strict, since a point on the line was already kept by the test above
        // and would appear twice. With da = -3 and db = 1 the crossing lies 3/4 of the way from a
        // to b.
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
}

// Where a ray from c at angle a (radians) leaves a convex polygon that contains c.
Vector2 RayExit(const std::vector<Vector2>& poly, const Vector2& c, float a) {
    const Vector2 d{std::cos(a), std::sin(a)};
    float best = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2 p = poly[i] - c, e = poly[(i + 1) % poly.size()] - poly[i];
        const float denom = d.x * e.y - d.y * e.x;
        // A ray parallel to an edge has no single crossing with it, and dividing would blow up;
        // the adjoining edges supply the exit.
        if (std::fabs(denom) < 1e-9f) continue;
        const float t = (p.x * e.y - p.y * e.x) / denom;  // along the ray
        const float u = (p.x * d.y - p.y * d.x) / denom;  // along the edge
        // The slack on u lets a ray aimed exactly at a corner hit despite rounding, so it can't
        // slip between two edges. If nothing is hit, best stays 0 and the result is c itself.
        if (t > best && u >= -1e-4f && u <= 1.0001f) best = t;
    }
    return c + d * best;
}

void OutlineInto(const UiRect& r, float radius, std::vector<Vector2>& out) {
    out.clear();
    // Limited to half the shorter side so that opposite corners can't overlap: a 100 x 20 bar
    // asked for radius 30 gets 10.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (radius <= 0.0f) {
        out.insert(out.end(), {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}});
        return;
    }
    // Larger corners get more segments. Radius 10 gives 5 per corner, so 6 points each and 24 in
    // all.
    const int segments = std::clamp(static_cast<int>(radius / 2.0f), 3, 16);
    const Vector2 centers[4] = {{r.x + r.width - radius, r.y + radius},
                                {r.x + r.width - radius, r.y + r.height - radius},
                                {r.x + radius, r.y + r.height - radius},
                                {r.x + radius, r.y + radius}};
    out.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    for (int corner = 0; corner < 4; ++corner) {  // bottom right, top right, top left, bottom left
        // Each corner covers a quarter turn, beginning at -90 degrees for the bottom right, so the
        // four arcs join into one counter-clockwise outline without sorting.
        const float start = -kPi * 0.5f + static_cast<float>(corner) * kPi * 0.5f;
        for (int s = 0; s <= segments; ++s) {
            const float a = start + kPi * 0.5f * static_cast<float>(s) / static_cast<float>(segments);
            out.push_back(centers[corner] + radius * Vector2(std::cos(a), std::sin(a)));
        }
    }
}

// FilledPart into out (never the same vector as outline); angles is a scratch buffer.
void FilledPartInto(const std::vector<Vector2>& outline, const UiRect& r, FillMethod method, int origin,
                    bool clockwise, float amount, std::vector<Vector2>& out, std::vector<float>& angles) {
    out.clear();
    amount = Clamp01(amount);
    if (amount <= 0.0f) return;
    // A full radial fill goes on to the sweep below, because its result must be a ring that starts
    // and ends at the start angle, not the bare outline.
    if (amount >= 1.0f && method != FillMethod::Radial360) {
        out.assign(outline.begin(), outline.end());
        return;
    }
    if (method == FillMethod::Horizontal) {
        // Keeping the right-hand part means x >= limit, written as -x <= -limit for the clipper.
        // With x = 10, width 200 and amount 0.25, what remains is x >= 160.
        if (origin == Image::kOriginRight)
            ClipHalfPlane(outline, {-1.0f, 0.0f}, -(r.x + r.width * (1.0f - amount)), out);
        else
            ClipHalfPlane(outline, {1.0f, 0.0f}, r.x + r.width * amount, out);
        return;
    }
    if (method == FillMethod::Vertical) {
        if (origin == Image::kOriginTop)
            ClipHalfPlane(outline, {0.0f, -1.0f}, -(r.y + r.height * (1.0f - amount)), out);
        else
            ClipHalfPlane(outline, {0.0f, 1.0f}, r.y + r.height * amount, out);
        return;
    }
    // Radial: sample the sweep at the outline's corners and at its two ends.
    const Vector2 c = r.Center();
    const float startAngles[4] = {-kPi * 0.5f, 0.0f, kPi * 0.5f, kPi};
    const float start = startAngles[std::clamp(origin, 0, 3)];
    const float sweep = (clockwise ? -1.0f : 1.0f) * amount * 2.0f * kPi;
    angles.clear();
    angles.reserve(outline.size() + 2);
    angles.push_back(0.0f);
    for (const Vector2& p : outline) {
        float rel = std::atan2(p.y - c.y, p.x - c.x) - start;
        if (clockwise) rel = -rel;
        // Brings the corner's angle into 0..2 pi, measured from the start in the direction of the
        // sweep. Clockwise from the top, a corner pointing right comes out at 90 degrees and one
        // at the upper left at 315, so a half fill keeps the first and drops the second.
        rel = std::fmod(rel, 2.0f * kPi);
        if (rel < 0.0f) rel += 2.0f * kPi;
        // Corners that fall on either end of the sweep are left out, as the ends are added
        // separately and would be doubled.
        if (rel > 1e-5f && rel < amount * 2.0f * kPi - 1e-5f) angles.push_back(rel);
    }
    angles.push_back(std::fabs(sweep));
    // The outline may begin at any angle, and a clockwise sweep meets its corners in reverse, so
    // the fan needs them sorted.
    std::sort(angles.begin(), angles.end());
    out.reserve(angles.size());
    for (float a : angles) out.push_back(RayExit(outline, c, start + (clockwise ? -a : a)));
    if (clockwise) std::reverse(out.begin(), out.end());  // keep the fan counter-clockwise
}

}  // namespace

std::vector<Vector2> Image::Outline(const UiRect& r, float radius) {
    std::vector<Vector2> out;
    OutlineInto(r, radius, out);
    return out;
}

std::vector<Vector2> Image::FilledPart(const std::vector<Vector2>& outline, const UiRect& r, FillMethod method,
                                       int origin, bool clockwise, float amount) {
    std::vector<Vector2> out;
    std::vector<float> angles;
    FilledPartInto(outline, r, method, origin, clockwise, amount, out, angles);
    return out;
}

void Image::Populate(UiDrawBuilder& b, const UiFrame& frame, const Vector4& finalColor) {
    const UiRect r = frame.ScreenRect();
    if (r.width <= 0.0f || r.height <= 0.0f || finalColor.a <= 0.0f || fillAmount <= 0.0f) return;
    const bool shaped = !shape.empty();
    if (shaped && shape.size() < 3) return;
    // The smaller axis scale is used so corners stay round under uneven scaling: radius 8 at scale
    // (2, 3) becomes 16 pixels.
    const float radiusPx =
        shaped ? 0.0f : cornerRadius * std::min(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    if (!shaped && radiusPx <= 0.0f && fillAmount >= 1.0f) {
        b.AddQuad(sprite, r.Min(), r.Max(), {0.0f, 0.0f}, {1.0f, 1.0f}, finalColor);
        return;
    }
    // Icons drawn from shapes (the gear, the play triangle, stars) sit still on most frames: their
    // points are kept with what they were made from, like the rounded rectangles'.
    Shape& sh = shape_;
    // Colour and sprite are not compared because they are passed along at draw time and don't
    // affect the points. The shape's point list comes last, so it is compared only when the
    // cheaper fields already match.
    const bool same = sh.valid && sh.shaped == shaped && sh.rect.x == r.x && sh.rect.y == r.y &&
                      sh.rect.width == r.width && sh.rect.height == r.height && sh.radius == radiusPx &&
                      sh.amount == fillAmount && sh.method == fillMethod && sh.origin == fillOrigin &&
                      sh.clockwise == fillClockwise && (!shaped || sh.source == shape);
    if (!same) {
        sh.valid = true;
        sh.shaped = shaped;
        sh.rect = r;
        sh.radius = radiusPx;
        sh.amount = fillAmount;
        sh.method = fillMethod;
        sh.origin = fillOrigin;
        sh.clockwise = fillClockwise;
        if (shaped) {
            // A copy is kept because shape is public and can be edited in place; comparing against
            // the copy is how such an edit is noticed.
            sh.source.assign(shape.begin(), shape.end());
            sh.outline.clear();
            sh.outline.reserve(shape.size() + 1);
            for (const Vector2& p : shape) sh.outline.push_back({r.x + p.x * r.width, r.y + p.y * r.height});
        } else {
            sh.source.clear();
            OutlineInto(r, radiusPx, sh.outline);
        }
        if (fillAmount >= 1.0f) {
            sh.points.assign(sh.outline.begin(), sh.outline.end());
            // Star-shaped about the centre: a closed fan from the centre draws it.
            if (shaped) sh.points.push_back(sh.points.front());
        } else {
            FilledPartInto(sh.outline, r, fillMethod, fillOrigin, fillClockwise, fillAmount, sh.points, sh.angles);
        }
    }
    // These branches must agree with how the points were built above: a closed fan for a whole
    // shape, a ring around the centre for a radial cut, a convex polygon for the rest. A linear
    // cut can leave fewer than three points, which are not drawn.
    if (shaped && fillAmount >= 1.0f) b.AddFan(sprite, r.Center(), sh.points, r, finalColor);
    else if (fillAmount < 1.0f && fillMethod == FillMethod::Radial360) b.AddFan(sprite, r.Center(), sh.points, r, finalColor);
    else if (sh.points.size() >= 3) b.AddConvex(sprite, sh.points, r, finalColor);  // convex shapes only
}

}  // namespace engine
