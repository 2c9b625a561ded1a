// Every shipped level's bridges, built: two halves with a coin spawner and a deck each, the decks
// joining the docks of the two zones when down, the coin runs on their decks, the coins' widest
// patterns on the deck, and a slide that fits the place (out of the water or the ground, down
// from the sky in space).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Bridge.h"
#include "game/world/BridgeCoinSpawner.h"
#include "tests/game/flow/FlowTestScene.h"

TEST_F(FlowTest, EveryShippedBridgeUnfoldsIntoAWalkwayWithItsCoinRunsOnIt) {
    WriteReturningPlayer(3);
    Build();
    int bridges = 0;
    for (const engine::TemplateRef& t : Data().allUsedLevels) {
        SCOPED_TRACE(t->name);
        engine::Object& root = engine::Instantiate(t, engine::Vector3(0.0f), engine::kIdentity);
        Level* level = root.GetComponent<Level>();
        ASSERT_NE(level, nullptr);
        const std::string env = t->name.substr(0, t->name.find('_'));
        for (size_t k = 0; k < level->bridges.size(); ++k) {
            SCOPED_TRACE("bridge " + std::to_string(k));
            Bridge& bridge = *level->bridges[k];
            ++bridges;
            // Where it slides in from: up from below in water and on ground, down from the sky in space.
            if (env == "space")
                EXPECT_GT(bridge.startPosModifier.y, 5.0f);
            else
                EXPECT_LT(bridge.startPosModifier.y, -3.0f);
            EXPECT_NE(bridge.removePosModifier, engine::Vector3(0.0f));
            float nearEnd = 1e9f, farEnd = -1e9f;
            for (engine::Ref<engine::Object>* part : {&bridge.bridgePartOne, &bridge.bridgePartTwo}) {
                ASSERT_TRUE(*part);
                BridgeCoinSpawner* half = (*part)->GetComponent<BridgeCoinSpawner>();
                ASSERT_NE(half, nullptr);
                ASSERT_TRUE(half->bridgeBody);
                // Down: at rest on the bridge's line.
                (*part)->transform.SetLocalRotation(engine::kIdentity);
                const engine::Object& deck = *half->bridgeBody;
                const engine::Vector3 size = deck.transform.LossyScale();  // the deck box's size
                const float z = deck.transform.Position().z;
                nearEnd = std::min(nearEnd, z - size.z / 2.0f);
                farEnd = std::max(farEnd, z + size.z / 2.0f);
                // The run lies on the deck: 40 % of the length behind its centre to 50 % ahead.
                EXPECT_GE(z - half->BridgeLength() / 2.5f, z - size.z / 2.0f - 1e-3f);
                EXPECT_LE(z + half->BridgeLength() * 0.5f, z + size.z / 2.0f + 1e-3f);
                // The widest patterns (lines at +-W/2, waves at +-2) stay on the deck with a coin's width.
                EXPECT_GE(size.x / 2.0f, std::max(half->newPatternBridgeWidth / 2.0f, 2.0f) + 0.5f);
            }
            // Together the halves join the dock of zone k to that of zone k + 1.
            EXPECT_NEAR(nearEnd, level->playerPos[k]->transform.Position().z + 3.0f, 0.6f);
            EXPECT_NEAR(farEnd, level->playerPos[k + 1]->transform.Position().z - 3.0f, 0.6f);
        }
        root.SetActive(false);
        engine::Destroy(&root);
        engine->RunFrames(1);
    }
    EXPECT_GE(bridges, 14);
}

namespace {

struct Box {
    engine::Vector3 min{1e9f}, max{-1e9f};
    void Add(const engine::Vector3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// A mesh's bounds in the world: its local bounds' eight corners through the object's transform.
Box WorldBounds(const engine::MeshRenderer& renderer) {
    engine::Vector3 lo, hi;
    renderer.GetMesh()->Bounds(lo, hi);
    Box box;
    const engine::Transform& t = renderer.GetObject().transform;
    for (int i = 0; i < 8; ++i)
        box.Add(t.TransformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return box;
}

// The top-level part of the level an object belongs to ("Bridge0", "Zone1", "Rock3", ...).
std::string LevelPart(const engine::Object& object, const engine::Object& root) {
    const engine::Object* o = &object;
    while (o->transform.Parent() && o->transform.Parent() != &root) o = o->transform.Parent();
    return o->Name();
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

// Nothing of a level's ground (rocks, pebbles, ripples, paths, decorations) stands up through a
// laid bridge's deck: what the batter walks over is the deck, not a pebble poking out of it.
// Whatever lies below the deck's top is hidden by it; whatever floats clear above it (a beam, a
// star) does not cross it.
TEST_F(FlowTest, NoGroundPropCrossesALaidBridgesDeck) {
    WriteReturningPlayer(3);
    Build();
    int decks = 0, props = 0;
    for (const engine::TemplateRef& t : Data().allUsedLevels) {
        SCOPED_TRACE(t->name);
        engine::Object& root = engine::Instantiate(t, engine::Vector3(0.0f), engine::kIdentity);
        Level* level = root.GetComponent<Level>();
        ASSERT_NE(level, nullptr);
        std::vector<Box> deckBoxes;
        for (const auto& bridge : level->bridges)
            for (engine::Ref<engine::Object>* part : {&bridge->bridgePartOne, &bridge->bridgePartTwo}) {
                (*part)->transform.SetLocalRotation(engine::kIdentity);  // laid down
                const BridgeCoinSpawner* half = (*part)->GetComponent<BridgeCoinSpawner>();
                ASSERT_NE(half, nullptr);
                deckBoxes.push_back(WorldBounds(*half->bridgeBody->GetComponent<engine::MeshRenderer>()));
            }
        decks += static_cast<int>(deckBoxes.size());
        for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const std::string part = LevelPart(renderer->GetObject(), root);
            // The walkways and what stands on the field are not ground props.
            if (StartsWith(part, "Bridge") || StartsWith(part, "Zone") || StartsWith(part, "Dock")) continue;
            ++props;
            const Box prop = WorldBounds(*renderer);
            for (const Box& deck : deckBoxes) {
                const bool over = prop.max.x > deck.min.x && prop.min.x < deck.max.x && prop.max.z > deck.min.z &&
                                  prop.min.z < deck.max.z;
                EXPECT_FALSE(over && prop.min.y < deck.max.y && prop.max.y > deck.max.y + 1e-3f)
                    << part << "/" << renderer->GetObject().Name() << " reaches y " << prop.max.y << " at x "
                    << prop.min.x << ".." << prop.max.x << ", z " << prop.min.z << ".." << prop.max.z
                    << " through the deck whose top is at y " << deck.max.y;
            }
        }
        root.SetActive(false);
        engine::Destroy(&root);
        engine->RunFrames(1);
    }
    EXPECT_GE(decks, 28);
    EXPECT_GT(props, 500);
}
