// The spawner's pools and the ends of a ball: reuse, growth, removal, the destroy animation, the
// fall, the border and the kill zone; and the two faults of reused and returned balls.
#include "tests/game/balls/BallsFixture.h"

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "game/batter/Border.h"
#include "game/world/Shrederer.h"

namespace balls_test {
namespace {

using engine::Vector3;

class BallPoolsTest : public BallsTest {
protected:
    int LiveBalls() const { return static_cast<int>(engine::FindObjectsOfType<Ball>(true).size()); }
    static bool Holds(const std::vector<engine::Ref<engine::Object>>& pool, const engine::Object* o) {
        for (const auto& r : pool)
            if (r.Get() == o) return true;
        return false;
    }
    // Hands out an ordinary ball at z = 3 and sends it at z = 0 (no aim: the test gives the speed).
    Ball& HandOutFlying() {
        Ball* ball = spawner->GetFreeBall({0.0f, 1.0f, 3.0f});
        EXPECT_NE(ball, nullptr);
        RunFrames(1);
        ball->RigidBody()->SetVelocity({0.0f, 0.0f, -12.0f});
        return *ball;
    }
};

TEST_F(BallPoolsTest, PoolsAreFilledInactiveUnderTheBallParentAtCreation) {
    for (auto* pool : {&spawner->balls, &spawner->bombs, &spawner->coinBalls}) {
        ASSERT_EQ(static_cast<int>(pool->size()), kPoolSize);
        for (const auto& r : *pool) {
            ASSERT_TRUE(r);
            EXPECT_FALSE(r->ActiveSelf());
            EXPECT_EQ(r->transform.Parent(), spawner->BallParent());
        }
    }
    EXPECT_TRUE(spawner->xmasBalls.empty());
    EXPECT_TRUE(spawner->bombs.front()->GetComponent<Ball>()->isBomb);
    EXPECT_TRUE(spawner->coinBalls.front()->GetComponent<Ball>()->isBonusBall);
}

TEST_F(BallPoolsTest, HandOutReusesInListOrderAndGrowsOnlyWhenEveryBallFlies) {
    const int before = LiveBalls();
    std::vector<Ball*> out;
    for (int i = 0; i < kPoolSize; ++i) out.push_back(spawner->GetFreeBall({0.0f, 1.0f, 20.0f}));
    for (int i = 0; i < kPoolSize; ++i) EXPECT_EQ(&out[i]->GetObject(), spawner->balls[i].Get());
    EXPECT_EQ(LiveBalls(), before);  // within the pool nothing is created
    Ball* extra = spawner->GetFreeBall({1.0f, 1.0f, 20.0f});
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(static_cast<int>(spawner->balls.size()), kPoolSize + 1);
    EXPECT_EQ(LiveBalls(), before + 1);
    EXPECT_EQ(extra->GetObject().transform.Parent(), spawner->BallParent());
    EXPECT_EQ(extra->GetObject().transform.Position(), Vector3(1.0f, 1.0f, 20.0f));
    // The second ball lands back in the pool and is the next one handed out.
    out[1]->GetObject().SetActive(false);
    EXPECT_EQ(spawner->GetFreeBall({0.0f, 0.0f, 0.0f}), out[1]);
}

TEST_F(BallPoolsTest, ReusedBallShrinksAwayAgainAfterAWeakBounce) {
    // Fault: the record that a destroy animation ran stayed on a reused ball, so after its second
    // weak bounce it never shrank and stayed active for good.
    boyObject->transform.SetPosition({0.0f, 1.0f, 0.0f});
    for (int flight = 0; flight < 2; ++flight) {
        SCOPED_TRACE(flight);
        Ball& ball = HandOutFlying();
        EXPECT_EQ(&ball.GetObject(), spawner->balls.front().Get());
        EXPECT_FALSE(ball.DestroyAnimationFinished());
        ASSERT_TRUE(engine->RunUntil([&] { return ball.wasHitted; }, 60));
        EXPECT_TRUE(ball.destroyRoutine.Running());
        RunSeconds(4.0f + ball.destroyTimer + 0.1f);
        EXPECT_FALSE(ball.GetObject().ActiveSelf());
        EXPECT_TRUE(ball.DestroyAnimationFinished());
    }
    EXPECT_EQ(data->UserHitCount, 2);
}

TEST_F(BallPoolsTest, HandOutClearsCurveBurstAndSweetSpotFlags) {
    FixDraws();
    SavedLevel(30);
    Ball* ball = spawner->GetFreeBall({0.0f, 1.0f, 30.0f});
    ball->isCurvedBall = true;
    ball->isInSequence = true;
    ball->pushVectorInSequence = Vector3(0.0f, 0.0f, -1.0f);
    // Switched off inside the sweet spot: no trigger exit arrives to clear this.
    ball->wasHittedByPerfect = true;
    ball->GetObject().SetActive(false);

    Ball* again = spawner->GetFreeBall({0.0f, 1.0f, 30.0f});
    ASSERT_EQ(again, ball);
    EXPECT_FALSE(again->isCurvedBall);
    EXPECT_FALSE(again->isInSequence);
    EXPECT_EQ(again->pushVectorInSequence, Vector3(0.0f));
    EXPECT_FALSE(again->wasHittedByPerfect);
    EXPECT_FALSE(again->wasHitted);
    EXPECT_EQ(again->GetObject().Layer(), Ball::kLayerInPlay);
    // Launched as an ordinary ball again: aimed 3 beside the batter, not along the old burst.
    again->StartPushFromTarget(0.0f);
    RunFrames(1);
    EXPECT_GT(again->ballVelocity.x, 0.5f);
}

TEST_F(BallPoolsTest, ReturnedBallIsDestroyedOnceDeactivatedSoNothingPilesUp) {
    // Fault: a ball returned by the bat left its pool and stayed in the scene, inactive, for the
    // life of the scene. Twenty returns with a pool of four would leave twenty dead balls.
    Wall("Bit", {0.0f, 1.0f, 0.0f});
    boyObject->transform.SetPosition({10.0f, 1.0f, -5.0f});
    for (int i = 0; i < 20; ++i) {
        Ball& ball = HandOutFlying();
        engine::Ref<engine::Object> ref(&ball.GetObject());
        ASSERT_TRUE(engine->RunUntil([&] { return !ref || !ref->ActiveSelf(); }, 60));
        EXPECT_FALSE(Holds(spawner->balls, ref.Get()));
        RunFrames(1);
        EXPECT_FALSE(ref) << "return " << i;
    }
    EXPECT_TRUE(spawner->balls.empty());  // the pool handed out its four, then grew one by one
    EXPECT_EQ(LiveBalls(), 2 * kPoolSize);  // only the bombs and coin balls remain
}

TEST_F(BallPoolsTest, TokensGoWithTheFlightSoAReusedBombCarriesNone) {
    auto incoming = std::make_shared<SpawnCounter>();
    auto hit = std::make_shared<SpawnCounter>();
    boyObject->transform.SetPosition({0.0f, 1.0f, 0.0f});
    for (int flight = 0; flight < 5; ++flight) {
        SCOPED_TRACE(flight);
        Ball* bomb = spawner->GetFreeBomb({0.0f, 1.0f, 3.0f});
        ASSERT_EQ(&bomb->GetObject(), spawner->bombs.front().Get());
        bomb->notHittedToken = MakeCountingTemplate("Incoming", incoming);
        bomb->hittedToken = MakeCountingTemplate("Hit", hit);
        RunFrames(1);
        ASSERT_NE(bomb->currentToken.Get(), nullptr);
        EXPECT_EQ(bomb->GetObject().transform.ChildCount(), 1);
        bomb->HitVfx();  // the incoming token is replaced by the hit token
        EXPECT_EQ(bomb->GetObject().transform.ChildCount(), 2);
        RunSeconds(1.1f);
        EXPECT_EQ(bomb->GetObject().transform.ChildCount(), 1);  // the replaced one has faded out
        bomb->GetObject().SetActive(false);
        RunFrames(1);
        EXPECT_EQ(bomb->GetObject().transform.ChildCount(), 0);
    }
    EXPECT_EQ(incoming->built, 5);
    EXPECT_EQ(hit->built, 5);
}

TEST_F(BallPoolsTest, RemoveBallTakesTheFirstPoolThatHoldsIt) {
    engine::Object* bomb = spawner->bombs[2].Get();
    spawner->RemoveBall(*bomb);
    EXPECT_EQ(static_cast<int>(spawner->bombs.size()), kPoolSize - 1);
    EXPECT_EQ(static_cast<int>(spawner->balls.size()), kPoolSize);
    EXPECT_FALSE(Holds(spawner->bombs, bomb));
    // Already inactive: nothing will hand it out again, so it goes at once.
    engine::Ref<engine::Object> ref(bomb);
    RunFrames(1);
    EXPECT_FALSE(ref);
    // A ball still flying stays until it is deactivated.
    Ball* ball = spawner->GetFreeBall({0.0f, 1.0f, 20.0f});
    engine::Ref<engine::Object> flying(&ball->GetObject());
    spawner->RemoveBall(ball->GetObject());
    RunFrames(2);
    ASSERT_TRUE(flying);
    flying->SetActive(false);
    RunFrames(1);
    EXPECT_FALSE(flying);
}

TEST_F(BallPoolsTest, RemoveExistingBallsDropsTheFlyingOnesAndHardRemoveSwitchesAllOff) {
    auto bursts = std::make_shared<SpawnCounter>();
    Ball* a = spawner->GetFreeBall({0.0f, 5.0f, 20.0f});
    Ball* b = spawner->GetFreeBomb({2.0f, 5.0f, 20.0f});
    a->targetHitParticle = b->targetHitParticle = MakeCountingTemplate("Burst", bursts);
    RunFrames(1);
    spawner->RemoveExistingBalls();
    EXPECT_TRUE(a->RigidBody()->useGravity);
    EXPECT_FALSE(a->BallCollider()->Enabled());
    RunSeconds(0.1f);
    EXPECT_TRUE(a->GetObject().ActiveSelf());
    EXPECT_LT(a->GetObject().transform.Position().y, 5.0f);  // falling
    RunSeconds(0.15f);
    EXPECT_FALSE(a->GetObject().ActiveSelf());
    EXPECT_FALSE(b->GetObject().ActiveSelf());
    EXPECT_EQ(bursts->built, 2);  // only the two flying balls burst

    spawner->GetFreeBall({0.0f, 1.0f, 20.0f});
    spawner->GetFreeCoinBall({0.0f, 1.0f, 20.0f});
    spawner->HardRemoveExistingBalls();
    for (auto* pool : {&spawner->balls, &spawner->bombs, &spawner->coinBalls})
        for (const auto& r : *pool) EXPECT_FALSE(r->ActiveSelf());
}

TEST_F(BallPoolsTest, DestroyIgnoresACallWhileOneIsPendingButNotAfterAStoppedOne) {
    Ball* ball = spawner->GetFreeBall({0.0f, 1.0f, 20.0f});
    RunFrames(1);
    ball->Destroy(1.0f);
    ball->Destroy(0.0f);  // pending: ignored
    RunSeconds(0.7f);
    EXPECT_TRUE(ball->GetObject().ActiveSelf());
    EXPECT_EQ(ball->GetObject().transform.LocalScale(), ball->m_startScale);
    ball->StopAllBallRoutines();  // stopped before its end: does not block a new one
    ball->Destroy(0.1f);
    RunSeconds(0.1f + ball->destroyTimer + 0.05f);
    EXPECT_FALSE(ball->GetObject().ActiveSelf());
    // Run to its end: a later call does nothing until the ball is handed out again.
    ball->GetObject().SetActive(true);
    ball->Destroy(0.0f);
    EXPECT_FALSE(ball->destroyRoutine.Running());
}

TEST_F(BallPoolsTest, BorderAndKillZoneTakeBallsOutOfPlay) {
    boyObject->transform.SetPosition({10.0f, 1.0f, -5.0f});
    engine::Object& border = Wall("Border", {0.0f, 1.0f, 0.0f});
    border.AddComponent<Border>().isItRightBorder = true;
    Ball& first = HandOutFlying();
    ASSERT_TRUE(engine->RunUntil([&] { return !first.GetObject().ActiveSelf(); }, 60));
    EXPECT_FALSE(first.wasHitted);  // taken out at once, no bounce
    engine::Destroy(&border);

    engine::Object& kill = Wall("KillZone", {0.0f, 1.0f, -2.0f});
    kill.GetComponent<engine::BoxCollider>()->isTrigger = true;
    kill.AddComponent<Shrederer>();
    Ball& second = HandOutFlying();
    ASSERT_TRUE(engine->RunUntil([&] { return !second.GetObject().ActiveSelf(); }, 60));
    EXPECT_LT(second.GetObject().transform.Position().z, 0.0f);
    // Not a ball: the kill zone leaves it alone.
    engine::Object& crate = engine->ActiveScene().CreateObject("Crate");
    crate.transform.SetPosition({0.0f, 1.0f, 2.0f});
    crate.AddComponent<engine::SphereCollider>().radius = 0.25f;
    crate.AddComponent<engine::Rigidbody>().useGravity = false;
    RunFrames(1);
    crate.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, -12.0f});
    RunSeconds(0.5f);
    EXPECT_TRUE(crate.ActiveSelf());
    EXPECT_LT(crate.transform.Position().z, -2.0f);
}

TEST_F(BallPoolsTest, StartSpawningRebuildsOnlyTheOrdinaryPool) {
    std::vector<engine::Ref<engine::Object>> oldBalls = spawner->balls;
    std::vector<engine::Ref<engine::Object>> oldBombs = spawner->bombs;
    spawner->StartBallSpawning();
    EXPECT_TRUE(spawner->IsSpawning());
    RunFrames(1);
    for (const auto& r : oldBalls) EXPECT_FALSE(r);
    ASSERT_EQ(static_cast<int>(spawner->balls.size()), kPoolSize);
    for (size_t i = 0; i < oldBombs.size(); ++i) EXPECT_EQ(spawner->bombs[i].Get(), oldBombs[i].Get());
    spawner->StopBallSpawning();
    EXPECT_FALSE(spawner->IsSpawning());
}

}  // namespace
}  // namespace balls_test
