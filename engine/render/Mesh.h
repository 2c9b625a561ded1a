#pragma once
// CPU mesh data and the procedural low-poly shapes every object is made of. Faces do not share
// vertices, so each face carries its own normal and the look stays flat-shaded.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Mesh {
public:
    std::vector<Vector3> positions;   // local units
    std::vector<Vector3> normals;     // unit length, one per position
    std::vector<Vector4> colors;      // optional, one per position; multiplies the material colour
    std::vector<std::uint32_t> indices;  // triangles; the front face winds clockwise seen from outside

    // Bumps the version so the renderer uploads the data again after an edit.
    void MarkChanged() { ++version_; }
    std::uint64_t Version() const { return version_; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Smallest box around the positions (both corners zero for an empty mesh).
    void Bounds(Vector3& min, Vector3& max) const;

    // Appends one flat triangle a, b, c (clockwise seen from the side its normal faces).
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // Appends one flat quad a, b, c, d (clockwise seen from its front).
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);

    // --- procedural shapes, centred on the origin, sized to fit a unit box where it makes sense.
    // The shared instances are built once, never edited, and let the renderer batch by mesh.
    // Cube of side 1.
    static std::shared_ptr<const Mesh> Box();
    // Sphere of diameter 1 (a low-poly UV sphere).
    static std::shared_ptr<const Mesh> Sphere();
    // Cylinder of diameter 1 and height 1 along y.
    static std::shared_ptr<const Mesh> Cylinder();
    // Cone of base diameter 1 and height 1 along y, apex up.
    static std::shared_ptr<const Mesh> Cone();
    // Capsule of diameter 1 and total height 2 along y.
    static std::shared_ptr<const Mesh> Capsule();
    // Square of side 1 in the xz plane, facing +y.
    static std::shared_ptr<const Mesh> Plane();
    // Square of side 1 in the xy plane, facing -z (towards a camera looking along +z).
    static std::shared_ptr<const Mesh> Quad();

    // Builders behind the shared shapes, with their own resolution.
    static Mesh MakeBox(const Vector3& size);
    static Mesh MakeSphere(float radius, int segments, int rings);
    static Mesh MakeCylinder(float radius, float height, int segments);
    static Mesh MakeCone(float radius, float height, int segments);
    static Mesh MakeCapsule(float radius, float height, int segments, int capRings);
    static Mesh MakePlane(float size);

private:
    std::uint64_t version_ = 1;
};

}  // namespace engine
