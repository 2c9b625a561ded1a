/*
 * Covers turning a JSON description into a tree of objects with mesh renderers, and refusing bad
 * descriptions. The first test builds nested parts and reads back their transforms, meshes and
 * materials. The second feeds a table of faulty descriptions to both BuildModel and ValidateModel.
 * All its cases share one root, so anything a failed build left behind would show in the final
 * child count.
 */
#include "engine/render/Model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

TEST(ModelTest, BuildsAnObjectTreeOfRenderers) {
    Engine engine;
    Object& root = engine.ActiveScene().CreateObject("Ship");
    const auto desc = nlohmann::json::parse(R"({"parts": [
        {"name": "Hull", "shape": "box", "position": [0, 0.5, 0], "scale": [2, 1, 4], "color": "#FF8000",
         "children": [{"name": "Mast", "shape": "cylinder", "position": [0, 1, 0], "rotation": [0, 90, 0],
                       "color": [0.1, 0.2, 0.3, 0.5]}]},
        {"name": "Cannons"}
    ]})");
    std::string error;
    ASSERT_TRUE(BuildModel(root, desc, error)) << error;
    ASSERT_EQ(root.transform.ChildCount(), 2);
    Object* hull = root.transform.Find("Hull");
    // Find follows a path with slashes between the names, which a part name containing a slash
    // would make ambiguous; the table below expects such names to be refused.
    Object* mast = root.transform.Find("Hull/Mast");
    ASSERT_TRUE(hull && mast);
    EXPECT_EQ(hull->transform.LocalScale(), Vector3(2, 1, 4));
    EXPECT_NEAR(mast->transform.LocalEulerAngles().y, 90.0f, 1e-3f);
    auto* hullRenderer = hull->GetComponent<MeshRenderer>();
    ASSERT_NE(hullRenderer, nullptr);
    // This compares pointers: the part uses the shared box itself, not a copy with equal contents.
    EXPECT_EQ(hullRenderer->GetMesh(), Mesh::Box());
    const Vector4 orange = hullRenderer->SharedMaterial()->Color();
    EXPECT_NEAR(orange.r, 1.0f, 1e-6f);
    // The hex pair 80 is 128, so green becomes 128 / 255, about 0.502.
    EXPECT_NEAR(orange.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(orange.b, 0.0f, 1e-6f);
    // The mast's colour has a fourth number, 0.5, which is its alpha and makes the material
    // transparent.
    EXPECT_TRUE(mast->GetComponent<MeshRenderer>()->SharedMaterial()->IsTransparent());
    EXPECT_EQ(root.transform.Find("Cannons")->GetComponent<MeshRenderer>(), nullptr) << "an empty part groups";
    // Each part has its own material: painting one does not paint the others.
    EXPECT_NE(hullRenderer->SharedMaterial(), mast->GetComponent<MeshRenderer>()->SharedMaterial());
}

TEST(ModelTest, BadDescriptionsNameTheFieldAndBuildNothing) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each error starts with the path to the faulty field, counting parts from 0. In the last case
    // the fault sits in the first child of the second part, hence parts[1].children[0].scale. Part
    // A before it is valid, so building parts while still checking would leave A under the root.
    // The misspelt "colour" must be an error too, since ignoring it would silently lose the
    // colour.
    const Case cases[] = {
        {R"([])", "must be an object"},
        {R"({})", "parts: is missing"},
        {R"({"parts": {}})", "parts: must be an array of parts"},
        {R"({"parts": [{"shape": "box"}]})", "parts[0].name: is missing"},
        {R"({"parts": [{"name": ""}]})", "parts[0].name: must not be empty"},
        {R"({"parts": [{"name": "a/b"}]})", "parts[0].name: must not contain"},
        {R"({"parts": [{"name": "A", "shape": "teapot"}]})", "parts[0].shape: unknown shape \"teapot\""},
        {R"({"parts": [{"name": "A", "position": [1, 2]}]})", "parts[0].position: must be an array of 3 numbers"},
        {R"({"parts": [{"name": "A", "rotation": "up"}]})", "parts[0].rotation: must be an array of 3 numbers"},
        {R"({"parts": [{"name": "A", "color": "#12345"}]})", "parts[0].color: must be"},
        {R"({"parts": [{"name": "A", "color": "#GG0000"}]})", "parts[0].color: must be"},
        {R"({"parts": [{"name": "A", "color": [2, 0, 0]}]})", "parts[0].color: must be"},
        {R"({"parts": [{"name": "A", "colour": "#FF0000"}]})", "parts[0].colour: unknown key"},
        {R"({"parts": [{"name": "A"}, {"name": "B", "children": [{"name": "C", "scale": [1, "x", 1]}]}]})",
         "parts[1].children[0].scale: must be an array of 3 numbers"},
    };
    Engine engine;
    Object& root = engine.ActiveScene().CreateObject("Root");
    for (const Case& k : cases) {
        std::string error;
        EXPECT_FALSE(BuildModel(root, nlohmann::json::parse(k.json), error)) << k.json;
        // Only a fragment is searched for, so a message may say more than the table lists.
        EXPECT_NE(error.find(k.error), std::string::npos) << "got \"" << error << "\" for " << k.json;
        // Validation alone must refuse the same input, though its message is not compared here.
        EXPECT_FALSE(ValidateModel(nlohmann::json::parse(k.json), error));
    }
    EXPECT_EQ(root.transform.ChildCount(), 0) << "nothing is built from a bad description";
}

}  // namespace
}  // namespace engine
