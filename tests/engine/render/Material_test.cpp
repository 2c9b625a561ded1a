/*
 * Pins down how a material stores its properties and how a renderer decides which material it
 * draws with. The first two tests work on a bare Material: lookups by name with fallbacks, then
 * the state that follows from alpha and emission. The last one needs an Engine, since renderers
 * live on scene objects, and its steps build on each other: a and b start on one shared material,
 * a then gets its own copy, and later checks rely on that split.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

TEST(MaterialTest, ColourPropertiesByName) {
    Material m(Vector4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetColor("_Color"), Vector4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FALSE(m.HasProperty("_Glow"));
    EXPECT_EQ(m.GetColor("_Glow"), Vector4(1.0f)) << "a missing colour reads as white";
    m.SetColor("_Glow", Vector4(0.5f));
    EXPECT_TRUE(m.HasProperty("_Glow"));
    // HasProperty answers for floats as well as colours, so one query covers both kinds of
    // property.
    m.SetFloat("_Speed", 2.0f);
    EXPECT_TRUE(m.HasProperty("_Speed"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Speed"), 2.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
}

TEST(MaterialTest, AlphaBelowOneIsTransparentAndEmissionIsOptIn) {
    Material m;
    EXPECT_FALSE(m.IsTransparent());
    m.SetColor(Vector4(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_TRUE(m.IsTransparent());
    // Comparing as Vector3 leaves the alpha of the emission out of the check.
    EXPECT_EQ(Vector3(m.Emission()), Vector3(0.0f));
    m.EnableEmission(Vector4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(Vector3(m.Emission()), Vector3(1.0f, 0.5f, 0.0f));
    m.DisableEmission();
    EXPECT_EQ(Vector3(m.Emission()), Vector3(0.0f));
}

TEST(MaterialTest, RendererCopiesTheSharedMaterialOnFirstEdit) {
    Engine engine;
    auto shared = std::make_shared<Material>(Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    auto& a = engine.ActiveScene().CreateObject("A").AddComponent<MeshRenderer>(Mesh::Box(), shared);
    auto& b = engine.ActiveScene().CreateObject("B").AddComponent<MeshRenderer>(Mesh::Box(), shared);
    EXPECT_EQ(a.DrawnMaterial(), shared.get());

    // Asking for GetMaterial is what gives a its own copy, so the green lands there. From then on
    // DrawnMaterial returns the copy while SharedMaterial still returns the material that was
    // assigned.
    a.GetMaterial().SetColor(Vector4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(a.DrawnMaterial()->Color(), Vector4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(shared->Color(), Vector4(1.0f, 0.0f, 0.0f, 1.0f)) << "the shared material is untouched";
    EXPECT_EQ(b.DrawnMaterial(), shared.get());
    EXPECT_EQ(a.SharedMaterial(), shared);
    EXPECT_EQ(&a.GetMaterial(), &a.GetMaterial()) << "one own copy, made once";

    // Editing the shared material shows on every renderer still using it.
    shared->SetColor(Vector4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(b.DrawnMaterial()->Color(), Vector4(0.0f, 0.0f, 1.0f, 1.0f));

    // Handing over a new shared material drops the own copy.
    auto walls = std::make_shared<Material>(Vector4(0.5f));
    a.SetSharedMaterial(walls);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.DrawnMaterial(), walls.get());

    // Without any material, the renderer still gets one to edit.
    auto& c = engine.ActiveScene().CreateObject("C").AddComponent<MeshRenderer>();
    // GetMaterial makes a white material when none was assigned, but having a material is not
    // enough to be drawn.
    EXPECT_EQ(c.GetMaterial().Color(), Vector4(1.0f));
    EXPECT_FALSE(c.IsDrawn()) << "no mesh, nothing to draw";
}

}  // namespace
}  // namespace engine
