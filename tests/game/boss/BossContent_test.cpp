// The shipped content the boss fights, bonus levels and power-ups need: every level that can be a
// boss level has two zones or more, a boss spawn point and its bosses; the bonus ship; the three
// pick-ups and the pedestal; the bridge walk outlasting the wait before the offer opens; the
// fire factors keeping rage faster than calm at every level.
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/content/Description.h"
#include "engine/physics/Collider.h"
#include "game/data/ContentLoader.h"
#include "game/world/PowerUpBehavior.h"
#include "game/world/Target.h"
#include "tests/game/boss/BossTestScene.h"

namespace {

const nlohmann::json* FindComponent(const nlohmann::json& node, const std::string& type) {
    if (node.contains("components"))
        for (const auto& c : node["components"])
            if (c.value("type", "") == type) return &c;
    if (node.contains("children"))
        for (const auto& child : node["children"])
            if (const nlohmann::json* found = FindComponent(child, type)) return found;
    return nullptr;
}

}  // namespace

TEST_F(BossTest, EveryLevelThatCanHoldABossHasTwoZonesASpawnPointAndBosses) {
    WriteReturningPlayer(6);
    Build();
    engine::DescriptionLibrary& library = ContentLoader::Library();
    int checked = 0;
    for (const ContentLoader::LevelInfo& info : ContentLoader::Levels()) {
        if (info.file == "levels/onboarding") continue;  // played once, never at a boss level
        SCOPED_TRACE(info.file);
        ++checked;
        EXPECT_GE(info.zones, 2);
        EXPECT_GE(info.finalZone, 2);
        const nlohmann::json* description = library.Description(info.file);
        ASSERT_NE(description, nullptr);
        const nlohmann::json* level = FindComponent(*description, "Level");
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->contains("bossSpawnPoint"));
        const auto point = (*level)["bossSpawnPoint"].get<std::vector<float>>();
        ASSERT_EQ(point.size(), 3u);
        EXPECT_GT(point[2], 0.0f) << "the boss stands in front of the batter";
        const char* list = info.isDragonLevel ? "bossDragons" : "bossCastles";
        ASSERT_TRUE(level->contains(list));
        ASSERT_FALSE((*level)[list].empty());
        for (const auto& name : (*level)[list]) {
            engine::Object& boss = engine::Instantiate(library.Template(name.get<std::string>()));
            Target* target = boss.GetComponentInChildren<Target>(true);
            ASSERT_NE(target, nullptr) << name;
            EXPECT_TRUE(target->isBossShip) << name;
            EXPECT_FALSE(target->ballSpawnPositions.empty()) << name << " fires";
            engine::Destroy(&boss);
        }
    }
    EXPECT_GT(checked, 10);
}

TEST_F(BossTest, TheBonusShipPickUpsAndPedestalShip) {
    WriteReturningPlayer(4);
    Build();
    ASSERT_TRUE(Data().bonusLevelShipTemplate);
    engine::Object& ship = engine::Instantiate(Data().bonusLevelShipTemplate);
    ASSERT_NE(ship.GetComponentInChildren<Target>(true), nullptr);
    EXPECT_TRUE(ship.GetComponentInChildren<Target>(true)->isBonusShip);
    EXPECT_FALSE(ship.GetComponentInChildren<Target>(true)->ballSpawnPositions.empty());

    const std::pair<engine::TemplateRef, int> pickUps[] = {
        {PowerUps().superBitPowerUp, PowerUpBehavior::kSuperBit},
        {PowerUps().superSpinPowerUp, PowerUpBehavior::kSuperSpin},
        {PowerUps().clonesPowerUp, PowerUpBehavior::kClones}};
    for (const auto& [pickUp, code] : pickUps) {
        ASSERT_TRUE(pickUp);
        SCOPED_TRACE(pickUp->name);
        engine::Object& built = engine::Instantiate(pickUp);
        PowerUpBehavior* behavior = built.GetComponentInChildren<PowerUpBehavior>(true);
        ASSERT_NE(behavior, nullptr);
        EXPECT_EQ(behavior->buffCode, code);
        bool trigger = false;
        for (engine::Collider* c : built.GetComponentsInChildren<engine::Collider>(true)) trigger = trigger || c->isTrigger;
        EXPECT_TRUE(trigger);
        engine::Destroy(&built);
    }
    ASSERT_TRUE(PowerUps().powerUpPedestal);
    // The sideways distances keep a free power-up between the side borders (x = +-10.5).
    EXPECT_LE(PowerUps().spawnDistanceMax, 7.0f);
    EXPECT_GE(PowerUps().spawnDistanceMin, 2.0f);
}

TEST_F(BossTest, TheTunedBridgeWalkOutlastsTheWaitBeforeTheOfferAndRageOutpacesCalm) {
    WriteReturningPlayer(6);
    Build();
    // The offer opens 2.15 s after the power-up is placed, with the input disconnected: the walk
    // over the bridge must still be under way then.
    EXPECT_GT(Data().boyMoveToNextZoneTimer, 2.15f);
    EXPECT_GT(Data().boyMoveToNextZoneTimerNoRunner, 2.15f);
    EXPECT_GT(Data().boyMoveToNextZoneTimerCurved, 2.15f);
    // Rage fires faster than calm at every level (the rate factor tops out at its cap).
    const float topRate = std::max({Data().rateCap1, Data().rateCap2, Data().rateCapRI});
    EXPECT_GT(Data().bossRageRateModifier, topRate * Data().bossBallRateModifier);
    // No fire faster than a ball every three frames at the shortest draw: each can be answered.
    const float frame = 1.0f / 60.0f;
    EXPECT_GE(Data().ballSpawnTimerMin / Data().bossRageRateModifier, 3.0f * frame);
    EXPECT_GE(Data().ballSpawnTimerMin / Data().bonusLevelRateModifier, 3.0f * frame);
    EXPECT_GE(Data().ballSpawnTimerMin / (topRate * Data().bossBallRateModifier), 3.0f * frame);
}
