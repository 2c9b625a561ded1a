// Every shipped level's bridges, built: two halves with a coin spawner and a deck each, the decks
// joining the docks of the two zones when down, the coin runs on their decks, the coins' widest
// patterns on the deck, and a slide that fits the place (out of the water or the ground, down
// from the sky in space).
#include <string>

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
