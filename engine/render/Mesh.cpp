/*
 * Builds the shapes out of flat-shaded triangles and quads. Round shapes list a profile of
 * (radius, y) points, which Revolve sweeps around the y axis, while the box, plane and quad place
 * their corners directly. Revolve and the box turn each face by comparing its normal with its
 * position relative to the origin, so they rely on convex shapes centred there. The shared
 * instances are made on first request and then handed out by pointer.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Low-poly resolution of the shared shapes: enough to read as round, few enough to look faceted.
constexpr int kRoundSegments = 12;
constexpr int kSphereRings = 8;
constexpr int kCapsuleCapRings = 3;

// Appends a triangle of a convex shape centred on the origin, turned so that it faces outwards.
void AddOutward(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c) {
    // Only the sign of the dot product matters, so n stays unnormalized; the triangle's centroid
    // stands in for the outward direction.
    const Vector3 n = Cross(b - a, c - a);
    if (Dot(n, (a + b + c) / 3.0f) < 0.0f)
        m.AddTriangle(a, c, b);
    else
        m.AddTriangle(a, b, c);
}

// Each half gets its own normal and vertices: six in all, where Mesh::AddQuad appends four.
void AddOutwardQuad(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    AddOutward(m, a, b, c);
    AddOutward(m, a, c, d);
}

Vector3 Ring(float radius, float y, int i, int segments) {
    // The modulo makes i == segments repeat point 0 exactly, so the last side meets the first
    // without a gap.
    const float angle = 2.0f * kPi * float(i % segments) / float(segments);
    return Vector3(std::sin(angle) * radius, y, std::cos(angle) * radius);
}

// Surface of revolution through profile points (radius, y), capped at the ends where radius > 0.
Mesh Revolve(const std::vector<Vector2>& profile, int segments) {
    // The profile needs at least one point, since front() and back() are read for the caps.
    Mesh m;
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const Vector2 p0 = profile[k], p1 = profile[k + 1];
        for (int i = 0; i < segments; ++i) {
            const Vector3 a = Ring(p0.x, p0.y, i, segments), b = Ring(p0.x, p0.y, i + 1, segments);
            const Vector3 c = Ring(p1.x, p1.y, i + 1, segments), d = Ring(p1.x, p1.y, i, segments);
            // At a radius of 0 the ring is a single point (a equals b, or c equals d), so one
            // triangle per segment replaces the quad and avoids a zero-area half.
            if (p0.x <= 0.0f)
                AddOutward(m, a, c, d);
            else if (p1.x <= 0.0f)
                AddOutward(m, a, b, c);
            else
                AddOutwardQuad(m, a, b, c, d);
        }
    }
    auto cap = [&](const Vector2& p) {
        if (p.x <= 0.0f) return;
        const Vector3 centre(0.0f, p.y, 0.0f);
        for (int i = 0; i < segments; ++i) AddOutward(m, centre, Ring(p.x, p.y, i, segments), Ring(p.x, p.y, i + 1, segments));
    };
    cap(profile.front());
    cap(profile.back());
    return m;
}

}  // namespace

void Mesh::Bounds(Vector3& min, Vector3& max) const {
    if (positions.empty()) {
        min = max = Vector3(0.0f);
        return;
    }
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it.
    min = max = positions.front();
    for (const Vector3& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

// Leaves the version alone: call MarkChanged after editing a mesh that may already be uploaded.
void Mesh::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 n = Normalized(Cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (const Vector3& p : {a, b, c}) {
        positions.push_back(p);
        normals.push_back(n);
    }
    // Colours stay absent until the mesh has some; then new vertices get white, which leaves the
    // material colour unchanged.
    if (!colors.empty()) colors.resize(positions.size(), Vector4(1.0f));
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // The normal comes from a, b and c alone, so d must lie in their plane.
    const Vector3 n = Normalized(Cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (const Vector3& p : {a, b, c, d}) {
        positions.push_back(p);
        normals.push_back(n);
    }
    if (!colors.empty()) colors.resize(positions.size(), Vector4(1.0f));
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Mesh Mesh::MakeBox(const Vector3& size) {
    Mesh m;
    const Vector3 h = size * 0.5f;
    const Vector3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                          {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3}, {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
    for (const auto& f : faces) {
        // Quads whose winding came out inward are flipped, so the table's order does not matter.
        const Vector3 n = Cross(c[f[1]] - c[f[0]], c[f[2]] - c[f[0]]);
        // The midpoint of a diagonal is the face's centre. For a unit box, face {0, 3, 2, 1} has n
        // = (0, 0, -1) and centre (0, 0, -0.5); the dot is 0.5, so its order is kept.
        const Vector3 centre = (c[f[0]] + c[f[2]]) * 0.5f;
        if (Dot(n, centre) < 0.0f)
            m.AddQuad(c[f[0]], c[f[3]], c[f[2]], c[f[1]]);
        else
            m.AddQuad(c[f[0]], c[f[1]], c[f[2]], c[f[3]]);
    }
    return m;
}

Mesh Mesh::MakeSphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<Vector2> profile;
    for (int r = 0; r <= rings; ++r) {
        const float theta = kPi * float(r) / float(rings);  // 0 at the bottom pole
        // Poles are set to exactly 0 because sin(kPi) is not in floating point, and Revolve tests
        // the radius to recognise a pole.
        const float rr = r == 0 || r == rings ? 0.0f : std::sin(theta) * radius;
        profile.emplace_back(rr, -std::cos(theta) * radius);
    }
    return Revolve(profile, segments);
}

Mesh Mesh::MakeCylinder(float radius, float height, int segments) {
    // Both end radii are above 0, so Revolve caps both: 12 segments give 24 side and 24 cap
    // triangles.
    return Revolve({{radius, -height * 0.5f}, {radius, height * 0.5f}}, std::max(3, segments));
}

Mesh Mesh::MakeCone(float radius, float height, int segments) {
    return Revolve({{radius, -height * 0.5f}, {0.0f, height * 0.5f}}, std::max(3, segments));
}

Mesh Mesh::MakeCapsule(float radius, float height, int segments, int capRings) {
    capRings = std::max(1, capRings);
    // A radius of 0.5 and height of 2 leave half = 0.5, with the poles at y = -1 and 1. A height
    // below twice the radius gives half = 0, and the shape stays two radii tall.
    const float half = std::max(0.0f, height * 0.5f - radius);  // half length of the straight part
    std::vector<Vector2> profile;
    for (int r = 0; r <= capRings; ++r) {
        const float theta = 0.5f * kPi * float(r) / float(capRings);
        profile.emplace_back(r == 0 ? 0.0f : std::sin(theta) * radius, -half - std::cos(theta) * radius);
    }
    // Counts down so the profile keeps rising to the top pole; the step between the two loops
    // forms the straight side.
    for (int r = capRings; r >= 0; --r) {
        const float theta = 0.5f * kPi * float(r) / float(capRings);
        profile.emplace_back(r == 0 ? 0.0f : std::sin(theta) * radius, half + std::cos(theta) * radius);
    }
    return Revolve(profile, std::max(3, segments));
}

Mesh Mesh::MakePlane(float size) {
    Mesh m;
    const float h = size * 0.5f;
    // Clockwise seen from above, so the normal is +y.
    m.AddQuad({-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h});
    return m;
}

std::shared_ptr<const Mesh> Mesh::Box() {
    // The static keeps its own reference, so the mesh outlives its users and its address stays
    // usable as a cache key.
    static const auto mesh = std::make_shared<const Mesh>(MakeBox(Vector3(1.0f)));
    return mesh;
}
std::shared_ptr<const Mesh> Mesh::Sphere() {
    static const auto mesh = std::make_shared<const Mesh>(MakeSphere(0.5f, kRoundSegments, kSphereRings));
    return mesh;
}
std::shared_ptr<const Mesh> Mesh::Cylinder() {
    static const auto mesh = std::make_shared<const Mesh>(MakeCylinder(0.5f, 1.0f, kRoundSegments));
    return mesh;
}
std::shared_ptr<const Mesh> Mesh::Cone() {
    static const auto mesh = std::make_shared<const Mesh>(MakeCone(0.5f, 1.0f, kRoundSegments));
    return mesh;
}
std::shared_ptr<const Mesh> Mesh::Capsule() {
    static const auto mesh = std::make_shared<const Mesh>(MakeCapsule(0.5f, 2.0f, kRoundSegments, kCapsuleCapRings));
    return mesh;
}
std::shared_ptr<const Mesh> Mesh::Plane() {
    static const auto mesh = std::make_shared<const Mesh>(MakePlane(1.0f));
    return mesh;
}
std::shared_ptr<const Mesh> Mesh::Quad() {
    // Filled through a non-const pointer first, then shared as const.
    static const auto mesh = [] {
        auto m = std::make_shared<Mesh>();
        // Clockwise seen from -z.
        m->AddQuad({-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f});
        return std::shared_ptr<const Mesh>(m);
    }();
    return mesh;
}

}  // namespace engine
