// --world-dump on a small scene built in code: what is listed, and how.
#include "app/WorldDump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

namespace qa_fixture {
struct Cannon : engine::Component {};
// As a template, its expected name is "Holder<qa_fixture::Cannon>": the outer type loses its
// namespace while the argument keeps its own.
template <class T>
struct Holder : engine::Component {};
struct Named : engine::Component {
    // The dump must list this text as it stands, space included, instead of a name taken from the
    // type.
    std::string TypeName() const override { return "Spare cannon"; }
};
}  // namespace qa_fixture

namespace {

// Sits in an unnamed namespace, so the dump has to print a bare "Anonymous" with no namespace
// marker before it.
struct Anonymous : engine::Component {};

TEST(WorldDump, ListsActiveObjectsWithPathTagLayerPoseAndComponents) {
    engine::Engine engine;
    engine::Scene& scene = engine.ActiveScene();
    engine::Object& level = scene.CreateObject("Level");
    level.SetTag("Level");
    level.SetLayer(9);
    level.transform.SetPosition(engine::Vector3(1.0f, 2.0f, 30.0f));
    level.transform.SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    engine::Object& ship = scene.CreateObject("Ship", &level);
    ship.transform.SetLocalPosition(engine::Vector3(0.0f, 0.0f, 5.0f));  // 5 ahead of a level turned right
    ship.AddComponent<qa_fixture::Cannon>();
    ship.AddComponent<qa_fixture::Holder<qa_fixture::Cannon>>();
    ship.AddComponent<qa_fixture::Named>();
    ship.AddComponent<Anonymous>();
    ship.AddComponent<engine::BoxCollider>();
    engine::Object& hidden = scene.CreateObject("Sunk", &level);
    // Never switched off itself; it must be left out because its parent is inactive.
    scene.CreateObject("Under sunk", &hidden);
    hidden.SetActive(false);
    engine::Object& gone = scene.CreateObject("Gone");
    engine::Destroy(&gone);
    // This single frame is the 1 expected under "frame" below. It runs after the Destroy call, so
    // "Gone" must be absent from the dump.
    engine.RunFrames(1);

    const auto dump = nlohmann::json::parse(WorldDumpJson(scene));
    EXPECT_EQ(dump.at("scene"), scene.Name());
    EXPECT_EQ(dump.at("frame"), 1);
    const auto& objects = dump.at("objects");
    ASSERT_EQ(objects.size(), 2u) << dump.dump(2);  // no inactive subtree, nothing destroyed

    const auto& l = objects.at(0);
    EXPECT_EQ(l.at("path"), "Level");
    EXPECT_EQ(l.at("name"), "Level");
    EXPECT_EQ(l.at("tag"), "Level");
    EXPECT_EQ(l.at("layer"), 9);
    EXPECT_EQ(l.at("position"), nlohmann::json::array({1.0, 2.0, 30.0}));
    EXPECT_EQ(l.at("rotation"), nlohmann::json::array({0.0, 90.0, 0.0}));
    EXPECT_TRUE(l.at("components").empty());

    const auto& s = objects.at(1);
    EXPECT_EQ(s.at("path"), "Level/Ship");
    EXPECT_EQ(s.at("tag"), "Untagged");
    EXPECT_EQ(s.at("layer"), 0);
    // World position, not the local (0, 0, 5): the parent's 90 degree turn about y carries +z onto
    // +x, giving (5, 0, 0), and adding the parent's (1, 2, 30) makes (6, 2, 30).
    EXPECT_EQ(s.at("position"), nlohmann::json::array({6.0, 2.0, 30.0}));
    EXPECT_EQ(s.at("rotation"), nlohmann::json::array({0.0, 90.0, 0.0}));
    // Names come in the order the components were added, and the array comparison fails if that
    // order changes.
    EXPECT_EQ(s.at("components"),
              nlohmann::json::array({"Cannon", "Holder<qa_fixture::Cannon>", "Spare cannon", "Anonymous", "BoxCollider"}));
}

}  // namespace
