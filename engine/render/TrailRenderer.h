#pragma once
// A ribbon behind a moving object: a point is laid each time the object has moved minVertexDistance,
// each point lives `time` seconds of game time, and the ribbon faces the camera when drawn.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/ColorGradient.h"

namespace engine {

struct TrailPoint {
    Vector3 position;  // world
    float age = 0.0f;  // seconds of game time since the point was laid
};

class TrailRenderer : public Component {
public:
    float time = 0.5f;             // seconds a point lives
    float width = 0.2f;            // world units at the head
    float widthMultiplier = 1.0f;  // scales the whole width (effects shrink it to 0)
    Curve widthCurve;              // over the length, 0 = head, 1 = tail; empty: constant
    ColorGradient colorGradient;   // over the length, 0 = head, 1 = tail; empty: white
    float minVertexDistance = 0.1f;  // world units the object moves before a new point
    bool emitting = true;          // lays new points; existing ones still age out

    // Removes every point (a pooled object re-used elsewhere must not draw a streak to its old place).
    void Clear();
    int PointCount() const { return static_cast<int>(points_.size()); }
    // Oldest first.
    const std::vector<TrailPoint>& Points() const { return points_; }
    // Ages the points by seconds, drops the expired ones and lays a new one if the object moved
    // far enough (OnLateUpdate calls this with Time::DeltaTime()).
    void Advance(float seconds);

    // The ribbon's centre line, oldest first, ending at the object's current position, with the
    // width and colour of each point; empty with fewer than two points.
    struct Vertex {
        Vector3 position;
        float width;
        Vector4 color;
    };
    std::vector<Vertex> Line() const;

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    std::vector<TrailPoint> points_;
};

}  // namespace engine
