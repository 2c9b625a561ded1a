/*
 * Loads JSON descriptions from memory into templates, instantiates them in an engine and inspects
 * the resulting trees. A sample component shows the path a game's own type takes: its reader
 * checks the fields while the description loads and returns a builder, which later fills a
 * component on a real node and turns node paths into objects. Links to components elsewhere in the
 * tree are put off until those exist. The remaining tests feed in faulty descriptions and expect
 * an error that points at the field, with nothing kept in the library, and separate including a
 * description from merely referring to one.
 */
#include "engine/content/Description.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/EnvironmentLook.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// A game-side component as a game would register it: plain fields, node references and a
// template reference, with the hooks recording what they saw at creation.
struct Turret : Component {
    int health = 3;
    float speed = 1.0f;
    std::string label = "none";
    std::vector<Object*> cannons;
    Object* aim = nullptr;
    TemplateRef ammo;
    Turret* partner = nullptr;
    // Stays 0 if the hook runs before the cannons are filled in, so it reveals whether creation
    // hooks wait for the builders.
    size_t cannonsSeenAtCreate = 0;
    void OnCreate() override { cannonsSeenAtCreate = cannons.size(); }
};

ComponentRegistry TurretRegistry() {
    ComponentRegistry registry;
    // Works in two stages. This outer function runs at load time, when no node exists yet, so it
    // can only read and check values; the function it returns does the work on a node.
    registry.Register("Turret", [](FieldReader& f) {
        // Holds the values between the two stages. The builder copies them all over the
        // component's own, so these defaults are the ones that count when a key is absent and
        // should match those in Turret. Node references stay paths here because there is no tree
        // to search yet.
        struct Fields {
            int health = 3;
            float speed = 1.0f;
            std::string label = "none";
            std::vector<NodePath> cannons;
            NodePath aim{""};
            TemplateRef ammo;
            std::optional<NodePath> partner;
        };
        // Shared ownership keeps the values alive after the reader returns. The builder only reads
        // them, so one set can serve many instances.
        auto v = std::make_shared<Fields>();
        f.Read("health", v->health);
        f.Read("speed", v->speed);
        f.Read("label", v->label);
        f.Read("cannons", v->cannons);
        f.Read("aim", v->aim);
        f.Read("ammo", v->ammo);
        // An absent key leaves the optional empty, and the builder then skips the link altogether.
        if (f.Has("partner")) {
            NodePath p;
            f.Read("partner", p);
            v->partner = p;
        }
        // Checked here so that a bad value stops the load and is reported with its field path, for
        // example components[0].health, before any object is built. The default of 3 passes when
        // the key is missing.
        if (v->health < 1) f.Fail("health", "must be at least 1");
        return [v](Object& node, BuildContext& context) {
            // The component is added before its fields are set, so this relies on OnCreate being
            // held back until the tree is complete.
            Turret& t = node.AddComponent<Turret>();
            t.health = v->health;
            t.speed = v->speed;
            t.label = v->label;
            // Paths are resolved starting from the node that carries the component, so the same
            // description works wherever its tree is placed.
            t.cannons = context.Find(node, v->cannons);
            t.aim = context.Find(node, v->aim);
            t.ammo = v->ammo;
            if (v->partner) {
                NodePath path = *v->partner;
                Ref<Turret> self(t);
                // The other node's Turret may not have been added yet: the fort's root names
                // Tower, a child whose Turret comes from another description. The handle and the
                // path are captured by value because these locals are gone when the callback runs;
                // node and context are captured by reference and must still exist then.
                context.Later([self, path, &node, &context] {
                    if (Object* other = context.Find(node, path)) self.Get()->partner = other->GetComponent<Turret>();
                });
            }
        };
    });
    return registry;
}

// Descriptions served from memory by name.
struct Files {
    std::map<std::string, std::string> texts;
    DescriptionLibrary::TextSource Source() {
        // Captures this, so the Files object must stay in place for as long as a library may ask
        // for texts.
        return [this](const std::string& name) -> std::optional<std::string> {
            auto it = texts.find(name);
            // An empty result is how the source reports an unknown name; the library turns it into
            // a "no description named" error.
            if (it == texts.end()) return std::nullopt;
            return it->second;
        };
    }
};

// The values mostly differ from the component defaults, such as health 7 against 3, so a key that
// was ignored would show up. Paths are relative to the node holding them: from Door, ".." is the
// root and "../Tower" is a sibling. The root gives no position, since that is refused for a root.
const char* kFort = R"({
  "name": "Fort",
  "environment": {"sky": "flat", "skyColor": "#102030", "ambient": [0.2, 0.2, 0.3], "fogStart": 10, "fogEnd": 90},
  "tag": "Enemy", "layer": 9,
  "body": {"mass": 1000, "kinematic": true, "gravity": false, "constraints": ["FreezeRotation", "FreezePositionY"],
           "collision": "continuous"},
  "colliders": [{"type": "box", "size": [4, 2, 3], "center": [0, 1, 0]},
                {"type": "sphere", "radius": 0.75, "trigger": true}],
  "components": [{"type": "Turret", "health": 7, "speed": 2.5, "label": "fort", "cannons": ["Cannons/Left", "Cannons/Right"],
                  "aim": "ShotPoint", "ammo": "balls/ball", "partner": "Tower"}],
  "children": [
    {"name": "Hull", "shape": "box", "color": "#AA5533", "position": [0, 0.5, 0], "scale": [4, 1, 3],
     "colliders": [{"type": "convex", "points": [[0,0,0],[1,0,0],[0,1,0],[0,0,1]]}]},
    {"name": "Cannons", "children": [{"name": "Left", "position": [-1, 1, -1.5]}, {"name": "Right", "position": [1, 1, -1.5]}]},
    {"name": "ShotPoint", "position": [0, 1.5, 0]},
    {"name": "Flag", "shape": "quad", "emission": [1, 0, 0], "active": false},
    {"name": "Smoke", "particles": {"rateOverTime": 4, "startLifetime": [1, 2], "startColor": "#808080", "shape": "sphere",
                                    "bursts": [{"time": 0, "count": 5}], "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"},
                                    {"time": 1, "color": "#00000000"}], "stopAction": "destroy", "looping": false}},
    {"name": "Glow", "light": {"color": "#66CCFF", "intensity": 2, "range": 6}, "trail": {"time": 0.3, "width": 0.1,
     "colorGradient": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]}},
    {"name": "Tower", "template": "parts/tower", "position": [3, 0, 0]},
    {"name": "Door", "shape": "box", "body": {"mass": 5},
     "colliders": [{"type": "capsule", "radius": 0.3, "height": 2, "direction": "z"}],
     "joints": [{"type": "spring", "connectedBody": "..", "spring": 50, "damper": 2, "maxDistance": 0.5},
                {"type": "character", "twistLimit": 10, "swing1Limit": 20},
                {"type": "fixed", "connectedBody": "../Tower", "anchor": [0, 1, 0]}]}
  ]
})";

// Has no name of its own, as the including node supplies "Tower". Its cannon path "Top" must be
// found below the tower, not below the fort's root.
const char* kTower = R"({"shape": "cylinder", "color": "#CCCCCC", "body": {"mass": 50},
  "components": [{"type": "Turret", "health": 2, "cannons": ["Top"]}],
  "children": [{"name": "Top", "position": [0, 3, 0]}]})";

TEST(DescriptionTest, OneFileBuildsAWholeTree) {
    Engine engine;
    auto& world = engine.AddSystem<PhysicsWorld>();
    ComponentRegistry registry = TurretRegistry();
    Files files;
    // All three texts are needed to load the fort: it includes the tower as a child and refers to
    // the ball as ammunition, and an unknown name fails the load in either place.
    files.texts = {{"targets/fort", kFort}, {"parts/tower", kTower}, {"balls/ball", R"({"shape": "sphere"})"}};
    DescriptionLibrary library(registry, files.Source());
    TemplateRef fort = library.Template("targets/fort");
    ASSERT_TRUE(fort);
    EXPECT_EQ(fort->name, "Fort");
    ASSERT_TRUE(fort->description) << "the description stays readable without building";
    EXPECT_EQ((*fort->description)["components"][0]["health"], 7);

    // The place in the world comes from the caller, while the nodes below keep the local positions
    // from the description.
    Object& root = engine.ActiveScene().Instantiate(fort, Vector3(0, 0, 20));
    EXPECT_EQ(root.Name(), "Fort");
    EXPECT_EQ(root.Tag(), "Enemy");
    EXPECT_EQ(root.Layer(), 9);
    EXPECT_EQ(root.transform.Position(), Vector3(0, 0, 20));

    Rigidbody* body = root.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 1000.0f);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    // The array of names is combined into one set of flags.
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    EXPECT_EQ(body->collisionDetectionMode, CollisionDetectionMode::Continuous);
    ASSERT_NE(root.GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(root.GetComponent<BoxCollider>()->size, Vector3(4, 2, 3));
    EXPECT_EQ(root.GetComponent<BoxCollider>()->center, Vector3(0, 1, 0));
    ASSERT_NE(root.GetComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(root.GetComponent<SphereCollider>()->isTrigger);
    // Four points are also the fewest a convex collider accepts.
    EXPECT_EQ(root.transform.Find("Hull")->GetComponent<ConvexCollider>()->points.size(), 4u);

    // Named points are plain nodes; the component found them, and saw them at creation.
    Turret* turret = root.GetComponent<Turret>();
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->health, 7);
    EXPECT_FLOAT_EQ(turret->speed, 2.5f);
    EXPECT_EQ(turret->label, "fort");
    ASSERT_EQ(turret->cannons.size(), 2u);
    EXPECT_EQ(turret->cannons[0], root.transform.Find("Cannons/Left"));
    EXPECT_EQ(turret->cannons[1]->transform.LocalPosition(), Vector3(1, 1, -1.5f));
    EXPECT_EQ(turret->aim, root.transform.Find("ShotPoint"));
    EXPECT_EQ(turret->cannonsSeenAtCreate, 2u) << "hooks run after the whole tree is built";
    EXPECT_EQ(turret->ammo, library.Template("balls/ball")) << "one template per description";

    // The included tree: its own component, its children, the including node's transform.
    Object* tower = root.transform.Find("Tower");
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->transform.LocalPosition(), Vector3(3, 0, 0));
    ASSERT_NE(tower->GetComponent<Turret>(), nullptr);
    // The path was written as "Top" inside the tower's description, yet from the fort's root the
    // same node is "Tower/Top".
    EXPECT_EQ(tower->GetComponent<Turret>()->cannons.at(0), root.transform.Find("Tower/Top"));
    EXPECT_EQ(turret->partner, tower->GetComponent<Turret>()) << "a reference to another component is linked later";
    EXPECT_EQ(tower->GetComponent<MeshRenderer>()->GetMesh(), Mesh::Cylinder());

    // Meshes, effects and lights.
    Object* flag = root.transform.Find("Flag");
    EXPECT_FALSE(flag->ActiveSelf());
    EXPECT_TRUE(flag->GetComponent<MeshRenderer>()->SharedMaterial()->EmissionEnabled());
    ParticleSystem* smoke = root.transform.Find("Smoke")->GetComponent<ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    EXPECT_FLOAT_EQ(smoke->rateOverTime, 4.0f);
    // A pair of numbers gives a range, so [1, 2] has a maximum of 2; a plain number is accepted as
    // well.
    EXPECT_FLOAT_EQ(smoke->startLifetime.max, 2.0f);
    EXPECT_EQ(smoke->shape, ParticleShape::Sphere);
    EXPECT_EQ(smoke->stopAction, ParticleStopAction::Destroy);
    EXPECT_FALSE(smoke->looping);
    ASSERT_EQ(smoke->bursts.size(), 1u);
    EXPECT_EQ(smoke->bursts[0].count, 5);
    EXPECT_NEAR(smoke->colorOverLifetime.Evaluate(1.0f).a, 0.0f, 1e-6f);
    Object* glow = root.transform.Find("Glow");
    EXPECT_FLOAT_EQ(glow->GetComponent<PointLight>()->range, 6.0f);
    EXPECT_FLOAT_EQ(glow->GetComponent<TrailRenderer>()->width, 0.1f);

    // Joints: the spring holds on to the parent's body, the fixed joint to the tower's.
    Object* door = root.transform.Find("Door");
    auto* spring = door->GetComponent<SpringJoint>();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->connectedBody.Get(), body);
    EXPECT_FLOAT_EQ(spring->spring, 50.0f);
    EXPECT_FLOAT_EQ(spring->maxDistance, 0.5f);
    EXPECT_FLOAT_EQ(door->GetComponent<CharacterJoint>()->swing1Limit, 20.0f);
    EXPECT_EQ(door->GetComponent<CharacterJoint>()->connectedBody.Get(), nullptr) << "no connected body: the world";
    EXPECT_EQ(door->GetComponent<FixedJoint>()->connectedBody.Get(), tower->GetComponent<Rigidbody>());
    // The axis letter is stored as an index, with "z" becoming 2.
    EXPECT_EQ(door->GetComponent<CapsuleCollider>()->direction, 2);

    // The tree lives in the simulation: three bodies, the three joints built.
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
    // The root, Tower and Door each have a body, and all three joints sit on Door. Hull has a
    // collider but no body, so it adds nothing to the count.
    EXPECT_EQ(world.BodyCount(), 3);
    EXPECT_EQ(world.JointCount(), 3);

    // The place's look was applied when the tree came in.
    ASSERT_NE(root.GetComponent<EnvironmentLook>(), nullptr);
    // The look ends up in static settings shared by the whole process, so it is read there and not
    // from the scene.
    EXPECT_EQ(RenderSettings::skyMode, SkyMode::Flat);
    // The last two digits of "#102030" are blue: 0x30 is 48, and 48 / 255 is about 0.188.
    EXPECT_NEAR(RenderSettings::skyColor.b, 0x30 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 90.0f);
    RenderSettings::Reset();

    // A second instance is a fresh tree.
    Object& second = engine.ActiveScene().Instantiate(fort);
    // Each instance resolves its paths within its own tree; equal pointers here would mean the two
    // forts share a cannon.
    EXPECT_NE(second.GetComponent<Turret>()->cannons[0], turret->cannons[0]);
}

TEST(DescriptionTest, BadDescriptionsNameTheFileAndField) {
    struct Case {
        const char* json;
        // Looked for anywhere in the message, so an entry may leave out the "t.json: " prefix or
        // the end of the text.
        const char* error;
    };
    // Error paths use a dot for nesting and an index for array elements, as in
    // children[0].components[0].cannons[0]. Besides wrong types and unknown keys, the cases cover
    // rules between fields, such as fogEnd against fogStart or a joint without a body, and paths
    // that lead to no node. Each text is loaded under the name "t", which is why a child with the
    // template "t" counts as including itself.
    const Case cases[] = {
        {R"([])", "t.json: must be an object"},
        {R"({"position": [0, 1, 0]})", "t.json: position: a description's root takes the place"},
        {R"({"children": [{"shape": "box"}]})", "t.json: children[0].name: is missing"},
        {R"({"children": [{"name": "a/b"}]})", "children[0].name: must not contain '/'"},
        {R"({"children": [{"name": "A", "shape": "teapot"}]})", "children[0].shape: unknown shape \"teapot\""},
        {R"({"children": [{"name": "A", "colour": "#FF0000"}]})", "children[0].colour: unknown key"},
        {R"({"layer": 32})", "t.json: layer: must be a whole number from 0 to 31"},
        {R"({"tag": ""})", "tag: must not be empty"},
        {R"({"colliders": [{"type": "mesh"}]})",
         "colliders[0].type: mesh colliders are not supported: use box, sphere, capsule or convex"},
        {R"({"colliders": [{"type": "cube"}]})", "colliders[0].type: unknown collider \"cube\""},
        {R"({"colliders": [{"type": "sphere", "radius": 0}]})", "colliders[0].radius: must be above 0"},
        {R"({"colliders": [{"type": "sphere", "size": [1, 1, 1]}]})", "colliders[0].size: unknown key"},
        {R"({"colliders": [{"type": "capsule", "direction": "w"}]})", "colliders[0].direction: must be \"x\", \"y\" or \"z\""},
        {R"({"colliders": [{"type": "convex", "points": [[0, 0, 0]]}]})", "colliders[0].points: must be an array of at least 4"},
        {R"({"colliders": [{"type": "box", "center": [0, 0]}]})", "colliders[0].center: must be an array of 3 numbers"},
        {R"({"body": {"mass": -1}})", "body.mass: must be above 0"},
        {R"({"body": {"constraints": ["FreezeEverything"]}})", "body.constraints[0]: unknown freeze flag"},
        {R"({"body": {"collision": "swept"}})", "body.collision: must be \"discrete\" or \"continuous\""},
        {R"({"joints": [{"type": "fixed"}]})", "joints: a joint needs a \"body\" on its node"},
        {R"({"body": {}, "joints": [{"type": "hinge"}]})", "joints[0].type: unknown joint \"hinge\""},
        {R"({"body": {}, "joints": [{"type": "fixed", "spring": 3}]})", "joints[0].spring: unknown key of a fixed joint"},
        {R"({"body": {}, "joints": [{"type": "spring", "minDistance": 2, "maxDistance": 1}]})",
         "joints[0].maxDistance: must not be below minDistance"},
        {R"({"body": {}, "joints": [{"type": "fixed", "connectedBody": "Nowhere"}]})",
         "joints[0].connectedBody: no node at \"Nowhere\""},
        {R"({"body": {}, "children": [{"name": "P"}], "joints": [{"type": "fixed", "connectedBody": "P"}]})",
         "joints[0].connectedBody: the node has no \"body\""},
        {R"({"particles": {"shape": "torus"}})", "particles.shape: must be one of point, sphere, cone"},
        {R"({"particles": {"startSize": [2, 1]}})", "particles.startSize: must be a number or [min, max]"},
        {R"({"particles": {"bursts": [{"time": 0, "amount": 3}]}})", "particles.bursts[0].amount: unknown key"},
        {R"({"trail": {"colorGradient": []}})", "trail.colorGradient: must be an array of"},
        {R"({"light": {"range": 0}})", "light.range: must be above 0"},
        {R"({"environment": {"sky": "stars"}})", "environment.sky: must be \"gradient\" or \"flat\""},
        {R"({"environment": {"fogStart": 50, "fogEnd": 40}})", "environment.fogEnd: must lie beyond fogStart"},
        {R"({"components": [{"health": 3}]})", "components[0].type: is missing"},
        {R"({"components": [{"type": "Cannon"}]})", "components[0].type: unknown component \"Cannon\" (Turret)"},
        {R"({"components": [{"type": "Turret", "helth": 3}]})", "components[0].helth: unknown field of Turret"},
        {R"({"components": [{"type": "Turret", "health": "lots"}]})", "components[0].health: must be a whole number"},
        {R"({"components": [{"type": "Turret", "health": 0}]})", "components[0].health: must be at least 1"},
        {R"({"children": [{"name": "A", "components": [{"type": "Turret", "cannons": ["B"]}]}]})",
         "children[0].components[0].cannons[0]: no node at \"B\""},
        {R"({"components": [{"type": "Turret", "ammo": "balls/none"}]})", "no description named \"balls/none\""},
        {R"({"children": [{"name": "A", "template": "missing/part"}]})", "children[0].template: no description named"},
        {R"({"children": [{"name": "A", "template": "t"}]})", "children[0].template: \"t\" includes itself"},
    };
    // Turret is the one type registered, which is why the unknown component message lists just
    // that name.
    ComponentRegistry registry = TurretRegistry();
    for (const Case& k : cases) {
        // Fresh files and a fresh library for each case keep the check for leftover names from
        // being affected by an earlier case.
        Files files;
        files.texts = {{"t", k.json}};
        DescriptionLibrary library(registry, files.Source());
        try {
            library.Template("t");
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << k.json;
        } catch (const DescriptionError& e) {
            EXPECT_NE(std::string(e.what()).find(k.error), std::string::npos) << "got \"" << e.what() << "\" for " << k.json;
        }
        EXPECT_TRUE(library.Names().empty()) << "nothing is kept of a bad description: " << k.json;
    }
}

TEST(DescriptionTest, AnIncludeThatFailsNamesBothFiles) {
    ComponentRegistry registry = TurretRegistry();
    Files files;
    // The mistake is in the included file: Mast has a scale of two numbers. The error has to give
    // the path inside ship, where an author would look, and not only the place of the include in
    // level.
    files.texts = {{"level", R"({"children": [{"name": "Ship", "template": "ship"}]})"},
                   {"ship", R"({"children": [{"name": "Mast", "scale": [1, 2]}]})"},
                   {"broken", "{\"name\": "}};
    DescriptionLibrary library(registry, files.Source());
    try {
        library.Template("level");
        ADD_FAILURE() << "a broken include was accepted";
    } catch (const DescriptionError& e) {
        EXPECT_NE(std::string(e.what()).find("ship.json: children[0].scale: must be an array of 3 numbers"), std::string::npos)
            << e.what();
    }
    // Text that is cut off must surface as the library's own error type, so callers need to catch
    // just one kind. The library also stays usable after the failed load before it.
    EXPECT_THROW(library.Template("broken"), DescriptionError) << "malformed JSON";
    // The outer description is dropped too when one of its includes fails.
    EXPECT_EQ(library.Description("level"), nullptr);
}

TEST(DescriptionTest, InlineDescriptionsAndReferencesBackToALoadingFile) {
    // A ball template that names its own description again (a pooled projectile that spawns its
    // kind) is fine: references are not includes.
    ComponentRegistry registry = TurretRegistry();
    Files files;
    // The name "self" is met again while "self" is still loading. As a template of a child this
    // would be an endless include; as a field it only needs a handle to the same template.
    files.texts = {{"self", R"({"components": [{"type": "Turret", "ammo": "self"}]})"}};
    DescriptionLibrary library(registry, files.Source());
    TemplateRef self = library.Template("self");
    Engine engine;
    Object& built = engine.ActiveScene().Instantiate(self);
    EXPECT_EQ(built.GetComponent<Turret>()->ammo, self);

    // Add takes parsed JSON under a name directly, without asking the text source.
    TemplateRef inline_ = library.Add("inline/box", nlohmann::json::parse(R"({"shape": "box", "tag": "Crate"})"));
    // With no "name" key, the last part of the library name is used, so "inline/box" becomes
    // "box".
    EXPECT_EQ(inline_->name, "box");
    EXPECT_EQ(engine.ActiveScene().Instantiate(inline_).Tag(), "Crate");
    // The list holds loaded and added descriptions alike and comes back in alphabetical order,
    // though "self" was loaded first.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"inline/box", "self"}));
}

}  // namespace
}  // namespace engine
