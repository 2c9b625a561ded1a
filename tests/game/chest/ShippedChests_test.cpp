// The shipped content the chest and the revive rely on: chests with their golden coin and a show
// of about 6 s, a chest size in every play zone with the boss point beyond the last one, every
// character's batter under a root of its own, and a rewarded ad unit in the shipped configuration.
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Resources.h"
#include "tests/game/chest/ChestScene.h"

namespace {

// The chest scene is inherited for its save and build helpers. These tests look at templates,
// descriptions and configuration, and none of them presses play.
class ShippedChestsTest : public ChestScene {};

TEST_F(ShippedChestsTest, ChestsThrowRealCoinsAndEndTheirShowInAboutSixSeconds) {
    WriteReturningPlayer(3);
    Build();
    ASSERT_GE(Data().goldenChestTemplates.size(), 2u);
    for (const engine::TemplateRef& t : Data().goldenChestTemplates) {
        SCOPED_TRACE(t->name);
        engine::Object& chest = engine::Instantiate(t);
        chest.SetActive(false);  // look, do not play
        // The chest was switched off just above, so the search is told to look at inactive objects
        // too.
        const GoldenChestAnimator* animator = chest.GetComponentInChildren<GoldenChestAnimator>(true);
        ASSERT_NE(animator, nullptr);
        // The fixed seconds are the wait before it opens, the wait before the burst and one more
        // later on. They make 3 s, so the three tuned fields together must give 2.0 to 3.5 s to
        // stay in range.
        const float show = 1.0f + 1.0f + animator->burstTime + animator->awaitTime + 1.0f + animator->spawnArriveTimer;
        EXPECT_GE(show, 5.0f);
        EXPECT_LE(show, 6.5f);
        // The upper bound is left out of the draw, so equal bounds would leave no amount to pay.
        // With 10 and 20 the draw gives 10 to 19.
        EXPECT_GT(animator->maxMoney, animator->minMoney);
        ASSERT_TRUE(animator->goldenCoinTemplate);
        engine::Object& coin = engine::Instantiate(animator->goldenCoinTemplate);
        const engine::Rigidbody* body = coin.GetComponentInChildren<engine::Rigidbody>(true);
        ASSERT_NE(body, nullptr) << "a thrown coin needs a body";
        EXPECT_NE(coin.Tag(), "Coin") << "the batter must not pick a chest coin up";
        engine::Destroy(&coin);
        engine::Destroy(&chest);
    }
}

TEST_F(ShippedChestsTest, EveryLevelSizesItsChestAndKeepsTheBossPointBeyondItsLastZone) {
    WriteReturningPlayer(3);
    Build();
    // This is a copy, so adding the onboarding level does not change the record.
    std::vector<engine::TemplateRef> levels = Data().allUsedLevels;
    levels.push_back(Data().onboardingLevel);
    // The lambda calls itself for the children, which a plain auto lambda cannot do by name. It
    // reads the description, so no level has to be built.
    std::function<void(const nlohmann::json&, int&, int&)> walk = [&](const nlohmann::json& node, int& zones,
                                                                      int& sized) {
        if (node.contains("components"))
            for (const auto& c : node["components"])
                if (c.value("type", "") == "PlayZone") {
                    ++zones;
                    // A missing, zero or negative size leaves sized behind zones, and the
                    // comparison after the walk fails.
                    if (c.contains("chestSizeModifier") && c["chestSizeModifier"].get<double>() > 0.0) ++sized;
                }
        if (node.contains("children"))
            for (const auto& child : node["children"]) walk(child, zones, sized);
    };
    for (const engine::TemplateRef& t : levels) {
        SCOPED_TRACE(t->name);
        ASSERT_TRUE(t->description);
        int zones = 0, sized = 0;
        walk(*t->description, zones, sized);
        // Without this a level with no play zone would pass the next check as 0 == 0.
        EXPECT_GT(zones, 0);
        EXPECT_EQ(sized, zones) << "every play zone sets chestSizeModifier";
        const auto& level = (*t->description)["components"][0];
        ASSERT_EQ(level.value("type", ""), "Level");
        const double bossZ = level["bossSpawnPoint"][2].get<double>();
        // The bound grows by 45 for each further zone: one zone gives 24, three give 2 x 45 + 24 =
        // 114.
        EXPECT_GT(bossZ, 45.0 * (zones - 1) + 24.0) << "beyond the last zone's targets";
    }
}

TEST_F(ShippedChestsTest, EveryCharacterKeepsItsBatterUnderARootOfItsOwn) {
    WriteReturningPlayer(3);
    Build();
    // An empty list would let the loop below pass without looking at a single character.
    ASSERT_FALSE(Data().inGamePlayers.empty());
    for (const engine::TemplateRef& t : Data().inGamePlayers) {
        SCOPED_TRACE(t->name);
        engine::Object& root = engine::Instantiate(t);
        root.SetActive(false);
        const Boy* boy = root.GetComponentInChildren<Boy>(true);
        ASSERT_NE(boy, nullptr);
        // The batter must be a direct child of the root. The revive removes the batter's parent,
        // so a batter nested deeper would leave the root behind.
        EXPECT_NE(&boy->GetObject(), &root);
        EXPECT_EQ(boy->GetObject().transform.Parent(), &root) << "the revive destroys the batter's parent";
        engine::Destroy(&root);
    }
}

TEST_F(ShippedChestsTest, TheShippedConfigurationNamesARewardedAdUnit) {
    const auto text = engine::Resources::LoadText("kit/GameConfig.json");
    // The text is dereferenced next, so a missing file has to end the test here.
    ASSERT_TRUE(text.has_value());
    const auto doc = nlohmann::json::parse(*text);
    EXPECT_FALSE(doc["ad_internals"]["rewarded_id"].get<std::string>().empty());
    EXPECT_FALSE(doc["ad_config"]["test_ads"].get<bool>());
    // EXPECT lets the loop go on, so one run names each placement that is not on.
    for (const auto& p : doc["ads_placements"]) EXPECT_EQ(p["status"], "on") << p["placement"];
}

}  // namespace
