/*
 * Checks the geometry of the built-in shapes, which are flat-shaded triangle lists handed out as
 * shared, read-only meshes. A table of shapes with their expected size feeds one test that goes
 * through all their triangles. The others cover facing, sharing and editing, the last on a box of
 * its own from MakeBox.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/render/Model.h"

namespace engine {
namespace {

struct ShapeCase {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    Vector3 extent;  // full size of the bounds
    bool closed;     // convex and closed: every face points away from the centre
};

// Plane and quad are marked as not closed because their centre lies in their own surface: the
// outward check would get a dot product of 0 there and fail.
std::vector<ShapeCase> Shapes() {
    return {{"box", Mesh::Box(), {1, 1, 1}, true},           {"sphere", Mesh::Sphere(), {1, 1, 1}, true},
            {"cylinder", Mesh::Cylinder(), {1, 1, 1}, true}, {"cone", Mesh::Cone(), {1, 1, 1}, true},
            {"capsule", Mesh::Capsule(), {1, 2, 1}, true},   {"plane", Mesh::Plane(), {1, 0, 1}, false},
            {"quad", Mesh::Quad(), {1, 1, 0}, false}};
}

TEST(MeshTest, ShapesHaveSaneVerticesNormalsAndIndices) {
    for (const ShapeCase& s : Shapes()) {
        const Mesh& m = *s.mesh;
        ASSERT_FALSE(m.positions.empty()) << s.name;
        EXPECT_EQ(m.normals.size(), m.positions.size()) << s.name;
        EXPECT_EQ(m.indices.size() % 3, 0u) << s.name;
        // An assert, because the triangle loop below uses these indices to read positions without
        // checking them again.
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << s.name;
        Vector3 lo, hi;
        m.Bounds(lo, hi);
        for (int k = 0; k < 3; ++k) {
            // The difference of the bounds is the full size and their sum is twice the centre. For
            // the capsule's y axis, 1 - (-1) = 2 and 1 + (-1) = 0.
            EXPECT_NEAR(hi[k] - lo[k], s.extent[k], 0.02f) << s.name << " axis " << k;
            EXPECT_NEAR(hi[k] + lo[k], 0.0f, 1e-4f) << s.name << " is centred on axis " << k;
        }
        for (int t = 0; t < m.TriangleCount(); ++t) {
            const Vector3 a = m.positions[m.indices[t * 3]], b = m.positions[m.indices[t * 3 + 1]],
                          c = m.positions[m.indices[t * 3 + 2]];
            const Vector3 n = m.normals[m.indices[t * 3]];
            ASSERT_NEAR(Magnitude(n), 1.0f, 1e-4f) << s.name << " triangle " << t;
            // Flat shading: all three corners carry the face normal, which matches the winding.
            EXPECT_EQ(m.normals[m.indices[t * 3 + 1]], n);
            EXPECT_EQ(m.normals[m.indices[t * 3 + 2]], n);
            EXPECT_GT(Dot(Cross(b - a, c - a), n), 0.0f) << s.name << " triangle " << t;
            if (s.closed) {
                // With the shape centred on the origin, the mean of the corners is also the
                // direction from the centre to the face, so a positive dot product means the
                // normal points outwards.
                EXPECT_GT(Dot(n, (a + b + c) / 3.0f), 0.0f) << s.name << " triangle " << t << " faces inwards";
            }
        }
    }
}

TEST(MeshTest, FlatFacesFaceTheirSide) {
    EXPECT_EQ(Mesh::Plane()->normals.front(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Mesh::Quad()->normals.front(), Vector3(0.0f, 0.0f, -1.0f));
}

TEST(MeshTest, SharedShapesAreBuiltOnce) {
    EXPECT_EQ(Mesh::Box().get(), Mesh::Box().get());
    EXPECT_EQ(ShapeMesh("sphere").get(), Mesh::Sphere().get());
    // A null mesh stands for both "empty" and an unknown name, so callers cannot tell the two
    // apart by the result.
    EXPECT_EQ(ShapeMesh("empty"), nullptr);
    EXPECT_EQ(ShapeMesh("teapot"), nullptr);
}

TEST(MeshTest, AddedColoursStayOnePerVertexAndEditsBumpTheVersion) {
    Mesh m = Mesh::MakeBox(Vector3(2.0f));
    m.colors.assign(m.positions.size(), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    const auto version = m.Version();
    // With colours in use, adding a triangle has to extend them too, or they would no longer match
    // the positions one to one.
    m.AddTriangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    m.MarkChanged();
    EXPECT_EQ(m.colors.size(), m.positions.size());
    EXPECT_GT(m.Version(), version);
    Vector3 lo, hi;
    m.Bounds(lo, hi);
    // A box of size 2 reaches from -1 to 1, and the added corners at 0 and 1 do not go beyond it.
    EXPECT_EQ(hi, Vector3(1.0f));
}

}  // namespace
}  // namespace engine
