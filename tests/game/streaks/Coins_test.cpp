// The coin pool and coin gains in the real game scene, with the shipped coin: placing from the
// pool, its growth past 30, the pop-up, and a pick-up by the batter through the physics trigger.
#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/world/CoinBehavior.h"
#include "tests/game/flow/FlowTestScene.h"
#include "tests/game/streaks/Probes.h"

namespace {

class CoinsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine->AddSystem<engine::PhysicsWorld>();  // the pick-up is a physics trigger
        WriteSave("\"level\": 5, \"onBoardingPassed\": true, \"money\": 100");
        Build();
    }
    engine::Object* Spawn(const engine::Vector3& at) {
        return Core().SpawnCoin(at, engine::AngleAxis(30.0f, engine::axis::up), Data().coinsParent.Get());
    }
    int SavedMoney() {
        std::ifstream in(dir.Path() / "data" / "USER_DATA.json");
        const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
        return saved.is_object() && saved.contains("money") ? saved["money"].get<int>() : -1;
    }
    // A coin 2 units ahead of the batter at the height the decks lay them (2 above the walkway).
    engine::Vector3 AheadOfTheBatter() { return TheBoy().GetTransform().Position() + engine::Vector3(0.0f, 1.9f, 2.0f); }
    // The batter walks ahead a little every frame, as over a bridge, until the coin is gone.
    bool WalkUntilPicked(engine::Object& coin) {
        engine::Ref<engine::Object> ref(&coin);
        return engine->RunUntil(
            [&] {
                if (!ref->ActiveSelf()) return true;
                TheBoy().GetTransform().Translate(engine::Vector3(0.0f, 0.0f, 0.2f), engine::Space::World);
                return false;
            },
            40);
    }
};

}  // namespace

TEST_F(CoinsTest, ThePoolHandsOutItsThirtyCoinsInOrderThenGrows) {
    ASSERT_EQ(Core().m_coinsPool.size(), 30u);
    for (const auto& coin : Core().m_coinsPool) {
        ASSERT_TRUE(coin);
        EXPECT_FALSE(coin->ActiveSelf());
        EXPECT_NE(coin->GetComponent<CoinBehavior>(), nullptr);
    }
    std::set<engine::Object*> out;
    for (int i = 0; i < 30; ++i) {
        engine::Object* coin = Spawn(engine::Vector3(static_cast<float>(i), 2.0f, 50.0f));
        ASSERT_EQ(coin, Core().m_coinsPool[static_cast<size_t>(i)].Get()) << "the first inactive coin, in order";
        EXPECT_TRUE(coin->ActiveSelf());
        EXPECT_EQ(coin->transform.Parent(), Data().coinsParent.Get());
        EXPECT_EQ(coin->transform.Position(), engine::Vector3(static_cast<float>(i), 2.0f, 50.0f));
        EXPECT_EQ(coin->GetComponent<CoinBehavior>()->startScale, engine::Vector3(1.3f));
        out.insert(coin);
    }
    EXPECT_EQ(out.size(), 30u);
    // Every pooled coin is out: a new one from the template joins the pool, at its own scale.
    engine::Object* extra = Spawn(engine::Vector3(0.0f, 2.0f, 60.0f));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(Core().m_coinsPool.size(), 31u);
    EXPECT_EQ(Core().m_coinsPool.back().Get(), extra);
    EXPECT_EQ(extra->GetComponent<CoinBehavior>()->startScale, engine::Vector3(1.0f));
    // A coin switched off is the next one handed out.
    Core().m_coinsPool[7]->SetActive(false);
    EXPECT_EQ(Spawn(engine::Vector3(0.0f)), Core().m_coinsPool[7].Get());
    EXPECT_EQ(Core().m_coinsPool.size(), 31u);
}

TEST_F(CoinsTest, ACoinPopsUpFromNothingOverHalfASecond) {
    engine::Object* coin = Spawn(engine::Vector3(0.0f, 2.0f, 50.0f));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform.LocalScale(), engine::Vector3(0.0f));
    RunSeconds(0.25f);
    EXPECT_NEAR(coin->transform.LocalScale().x, 1.3f * 0.5f, 0.05f);
    RunSeconds(0.3f);
    EXPECT_EQ(coin->transform.LocalScale(), engine::Vector3(1.3f));
    EXPECT_FALSE(coin->GetComponent<CoinBehavior>()->IsPopping());
}

struct PickCase {
    float bonus;
    int paid;  // ceil(bonus)
};

TEST_F(CoinsTest, ThePickedCoinPaysTheRoundedUpBonusAndGoesBackToThePool) {
    const PickCase cases[] = {{2.0f, 2}, {1.5f, 2}, {3.0f, 3}, {0.4f, 1}};
    int money = 100;
    int collected = 0;
    for (const PickCase& c : cases) {
        SCOPED_TRACE("bonus " + std::to_string(c.bonus));
        Data().coinBonusModifier = c.bonus;
        engine::Object* coin = Spawn(AheadOfTheBatter());
        ASSERT_NE(coin, nullptr);
        ASSERT_TRUE(WalkUntilPicked(*coin)) << "the batter runs into it";
        money += c.paid;
        collected += c.paid;
        EXPECT_EQ(Data().Money(), money);
        EXPECT_EQ(SavedMoney(), money) << "saved at once";
        EXPECT_EQ(Data().CollectedCoinsOnCurrentLevel, collected);
        // The pick-up effect shows where the batter is, under the coins' parent (no longer the coin's).
        engine::Object* effect = coin->GetComponent<CoinBehavior>()->m_coinPickParticle.Get();
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->ActiveSelf());
        EXPECT_EQ(effect->transform.Parent(), Data().coinsParent.Get());
        EXPECT_EQ(effect->transform.Position(), TheBoy().GetTransform().Position());
        // Back in the pool: the next coin handed out is this one again.
        EXPECT_EQ(Spawn(engine::Vector3(0.0f, 2.0f, 80.0f)), coin);
        coin->SetActive(false);
    }
    EXPECT_EQ(probes::Sounds(*gm, "PlayCoinCollectBonusLevel"), 4);
    EXPECT_EQ(probes::Pulses(*gm, "VibrateCoin"), 4);
}

// Gains that are already multiplied (the chest, the boss, the shop) are credited as given.
TEST_F(CoinsTest, AnAmountIsCreditedAsGiven) {
    Core().CoinCollected(7);
    EXPECT_EQ(Data().Money(), 107);
    EXPECT_EQ(SavedMoney(), 107);
    EXPECT_EQ(Data().CollectedCoinsOnCurrentLevel, 7);
}
