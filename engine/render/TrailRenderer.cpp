/*
 * Keeps the trail's points in the order they were laid, ages and drops them in the late update,
 * and builds the drawable line from a copy, so asking for it changes nothing.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::OnEnable() {
    // A trail switched back on starts afresh instead of bridging the gap since it was switched off.
    points_.clear();
}

void TrailRenderer::OnLateUpdate() { Advance(Time::DeltaTime()); }

void TrailRenderer::Advance(float seconds) {
    for (TrailPoint& p : points_) p.age += std::max(0.0f, seconds);
    const float life = std::max(0.0f, time);
    // remove_if keeps the order, so back() is still the newest point for the distance check below.
    points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const TrailPoint& p) { return p.age >= life; }),
                  points_.end());
    if (!emitting || life <= 0.0f) return;
    const Vector3 here = GetTransform().Position();
    if (points_.empty() || Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back(TrailPoint{here, 0.0f});
}

std::vector<TrailRenderer::Vertex> TrailRenderer::Line() const {
    std::vector<Vertex> line;
    if (points_.empty()) return line;
    std::vector<TrailPoint> pts = points_;
    const Vector3 head = GetTransform().Position();
    // The newest point can lag behind the object by up to minVertexDistance; the current position
    // closes that gap unless it would add a segment of no length.
    if (emitting && Distance(pts.back().position, head) > 1e-5f) pts.push_back(TrailPoint{head, 0.0f});
    if (pts.size() < 2) return line;
    const float life = std::max(time, 1e-4f);
    for (const TrailPoint& p : pts) {
        // With time 0.5, a point aged 0.25 reads the curves at 0.5.
        const float t = Clamp01(p.age / life);  // 0 at the head, 1 where points expire
        const float w = width * widthMultiplier * (widthCurve.Empty() ? 1.0f : widthCurve.Evaluate(t));
        line.push_back(Vertex{p.position, std::max(0.0f, w), colorGradient.Empty() ? Vector4(1.0f) : colorGradient.Evaluate(t)});
    }
    return line;
}

}  // namespace engine
