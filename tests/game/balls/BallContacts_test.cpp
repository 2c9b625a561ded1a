// What each contact does, judged by the other object's tag: the bounce, the call into the game
// flow, the death reason and whether the counter-hit chance ends. Real physics: the ball flies
// into a tagged body.
#include "tests/game/balls/BallsFixture.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace balls_test {
namespace {

using engine::Vector3;

// Flies a ball into a tagged body and reads the outcome from the ball, the recorded calls and the
// game data. The main test walks a table whose rows choose the tag, ball kind, level and extra
// state and name the expected results; the world is rebuilt for each row so that none inherits
// state. A ball is launched for one frame, given its velocity, then stepped until the contact
// marks it as hit or switches it off. The remaining tests follow a single contact further:
// repeated contacts, the bomb's burst and the timing of the shrink after a border.
enum class Kind { Ordinary, Bomb, Burst, Bonus, BossRage };
// Each value stands for a set of checks in the switch of the main test. Gone means switched off,
// not destroyed; None means that the ball met the body but the contact decided nothing.
enum class Bounce { Strong, Weak, WeakOnboarding, Ricochet, BackHit, Gone, None };
enum class Level { Ordinary, Onboarding };
enum class Extra { None, Clone, SuperSwing, SuperSpin, BatBackwards, BatForwards, BoyDead };

// There is no default, so a compiler that checks enums can point out a value added later and left
// out here. The final return covers a number outside the enum.
const char* BounceName(Bounce b) {
    switch (b) {
        case Bounce::Strong: return "strong";
        case Bounce::Weak: return "weak";
        case Bounce::WeakOnboarding: return "weak (onboarding)";
        case Bounce::Ricochet: return "ricochet";
        case Bounce::BackHit: return "back hit";
        case Bounce::Gone: return "gone";
        case Bounce::None: return "none";
    }
    return "?";
}

struct ContactCase {
    const char* tag;
    Kind kind;
    Level level;
    Extra extra;
    const char* cohort;
    Bounce bounce;
    // One of the labels returned by Flow, which are not all method names: "Return" and "CloneTint"
    // are deduced from other traces.
    const char* flow;
    // Compared as text with reasonPlayerDied, so "null" is the word itself and not a null pointer.
    const char* reason;
    bool chanceEnded;
};

// Neighbouring rows often differ in one thing only: a bat moving backwards gives the back hit
// under ForwardHit but a strong return under Control_1. The last column does not follow the
// bounce: an untagged wall ends the chance without any bounce, while boss rage balls, coins,
// clones and a dead batter leave it standing.
const ContactCase kContactCases[] = {
    {"Bit", Kind::Ordinary, Level::Ordinary, Extra::None, "Control_1", Bounce::Strong, "Return", "null", true},
    {"Bit", Kind::Bomb, Level::Ordinary, Extra::None, "Control_1", Bounce::Strong, "Return", "null", true},
    {"Bit", Kind::BossRage, Level::Ordinary, Extra::None, "Control_1", Bounce::Weak, "VibrateHit", "null", false},
    {"Bit", Kind::Ordinary, Level::Ordinary, Extra::BatBackwards, "ForwardHit", Bounce::BackHit, "none", "null", true},
    {"Bit", Kind::Ordinary, Level::Ordinary, Extra::BatForwards, "ForwardHit", Bounce::Strong, "Return", "null", true},
    {"Bit", Kind::Ordinary, Level::Ordinary, Extra::BatBackwards, "Control_1", Bounce::Strong, "Return", "null", true},
    {"Boy", Kind::Ordinary, Level::Ordinary, Extra::SuperSwing, "Control_1", Bounce::Strong, "Return", "null", true},
    {"Boy", Kind::Ordinary, Level::Ordinary, Extra::SuperSpin, "Control_1", Bounce::Strong, "Return", "null", true},
    {"Boy", Kind::Ordinary, Level::Ordinary, Extra::None, "Control_1", Bounce::Weak, "BoyHit", "natural", true},
    {"Boy", Kind::Burst, Level::Ordinary, Extra::None, "Control_1", Bounce::Weak, "BoyHit", "seq_shot", true},
    {"Boy", Kind::Bomb, Level::Ordinary, Extra::None, "Control_1", Bounce::Gone, "BombBoyHit", "bomb", true},
    {"Boy", Kind::Bonus, Level::Ordinary, Extra::None, "Control_1", Bounce::Gone, "CoinCollected", "null", false},
    {"Boy", Kind::BossRage, Level::Ordinary, Extra::None, "Control_1", Bounce::Weak, "BoyHit", "boss_rage", false},
    {"Boy", Kind::BossRage, Level::Ordinary, Extra::Clone, "Control_1", Bounce::Weak, "DestroyClone", "null", false},
    {"Boy", Kind::Ordinary, Level::Ordinary, Extra::Clone, "Control_1", Bounce::Weak, "CloneTint", "null", false},
    {"Boy", Kind::Bomb, Level::Ordinary, Extra::Clone, "Control_1", Bounce::Weak, "CloneTint", "null", false},
    {"Boy", Kind::Ordinary, Level::Onboarding, Extra::None, "Control_1", Bounce::WeakOnboarding, "BoyHitOnBoarding",
     "null", true},
    {"Boy", Kind::Bomb, Level::Onboarding, Extra::None, "Control_1", Bounce::WeakOnboarding, "BoyHitOnBoarding",
     "null", true},
    {"BorderLeft", Kind::Ordinary, Level::Ordinary, Extra::None, "Control_1", Bounce::Ricochet, "none", "null", true},
    {"BorderRight", Kind::Bomb, Level::Ordinary, Extra::None, "Control_1", Bounce::Ricochet, "none", "null", true},
    {"Untagged", Kind::Ordinary, Level::Ordinary, Extra::None, "Control_1", Bounce::None, "none", "null", true},
    {"Ball", Kind::Ordinary, Level::Ordinary, Extra::None, "Control_1", Bounce::None, "none", "null", true},
    {"Boy", Kind::Ordinary, Level::Ordinary, Extra::BoyDead, "Control_1", Bounce::None, "none", "null", false},
};

// Moves a kinematic bat at a constant velocity, so its body reports that velocity at a contact.
struct BatMover : engine::Component {
    Vector3 velocity{0.0f};
    // Moves by velocity times step: at -8 units a second, a step of 0.02 s would shift the bat
    // 0.16 towards -z.
    void OnPhysicsStep() override {
        auto* rb = GetObject().GetComponent<engine::Rigidbody>();
        rb->MovePosition(GetTransform().Position() + velocity * engine::Time::PhysicsStep());
    }
};

class BallContactsTest : public BallsTest {
protected:
    // A face of 4 by 4 across the flight line and only 0.4 thick, so the ball meets it squarely.
    // Being kinematic, the bat keeps its own speed and is not pushed by the ball.
    engine::Object& Bat(const Vector3& velocity) {
        engine::Object& o = engine->ActiveScene().CreateObject("Bat");
        o.SetTag("Bit");
        o.transform.SetPosition({0.0f, 1.0f, 0.0f});
        o.AddComponent<engine::BoxCollider>().size = Vector3(4.0f, 4.0f, 0.4f);
        o.AddComponent<engine::Rigidbody>().isKinematic = true;
        o.AddComponent<BatMover>().velocity = velocity;
        return o;
    }

    // Works out which game call the contact made from the traces it left. The first match wins, so
    // the order matters: coin and clone traces are looked at before the hit counter, and the hit
    // counter before the weaker signs of a return or a lone vibration.
    std::string Flow(Boy* clone, int hitsBefore) const {
        if (std::count(core->hitCalls.begin(), core->hitCalls.end(), "CoinCollected")) return "CoinCollected";
        // The main batter removes the clone with its two sounds.
        if (std::count(audio->calls.begin(), audio->calls.end(), "PlayPlayerHurt")) return "DestroyClone";
        if (clone && clone->Count("StaggerColor")) return "CloneTint";
        // Hits on the batter are told apart by the lives left. With 3 basic lives, 0 left means
        // the bomb, 3 left means an onboarding hit that costs nothing, and 2 left an ordinary hit.
        if (data->UserHitCount > hitsBefore) {
            if (data->boyCurrentLifes == 0.0f) return "BombBoyHit";
            if (data->boyCurrentLifes == data->boyBasicLifes) return "BoyHitOnBoarding";
            return "BoyHit";
        }
        if (std::count(core->hitCalls.begin(), core->hitCalls.end(), "NotPerfectHit")) return "Return";
        // Comes last, so a vibration is reported only when no hit or return was found.
        if (std::count(haptics->calls.begin(), haptics->calls.end(), "VibrateHit")) return "VibrateHit";
        return "none";
    }
};

TEST_F(BallContactsTest, ContactDispatchByTagKindAndLevel) {
    SavedLevel(30);
    for (const ContactCase& c : kContactCases) {
        SCOPED_TRACE(std::string(c.tag) + " / kind " + std::to_string(static_cast<int>(c.kind)) + " / level " +
                     std::to_string(static_cast<int>(c.level)) + " / extra " +
                     std::to_string(static_cast<int>(c.extra)) + " / " + c.cohort);
        // The framework has already run SetUp for this test, so the old world goes first. The last
        // row's world is left for the framework's own TearDown.
        TearDown();
        SetUp();
        // Repeated for each row, since the rebuild starts from a new fixture state.
        SavedLevel(30);
        Cohort(c.cohort);
        data->isOnBoardingLevel = c.level == Level::Onboarding;
        data->BoyPerformsSuperSwing = c.extra == Extra::SuperSwing;
        if (c.extra == Extra::SuperSpin) boy->SuperSpinPowerUp();

        // What the ball flies into, at z = 0; the main batter stands aside unless he is the target.
        Boy* clone = nullptr;
        float ballSpeed = 12.0f;
        if (std::string(c.tag) == "Boy") {
            if (c.extra == Extra::Clone) {
                boyObject->transform.SetPosition({10.0f, 1.0f, -5.0f});
                clone = MakeBoy("Clone", {0.0f, 1.0f, 0.0f}).GetComponent<Boy>();
                clone->isClone = true;
            } else {
                boyObject->transform.SetPosition({0.0f, 1.0f, 0.0f});
            }
        } else {
            boyObject->transform.SetPosition({10.0f, 1.0f, -5.0f});
            if (c.extra == Extra::BatBackwards) {
                Bat({0.0f, 0.0f, -8.0f});
                // The ball has to catch a bat that retreats at 8. At 12 it would gain 4 units a
                // second and need roughly 0.7 s for the 2.8 units to the bat's face, longer than
                // the wait below; at 25 it gains 17 and needs about 0.16 s.
                ballSpeed = 25.0f;
            } else if (c.extra == Extra::BatForwards) {
                Bat({0.0f, 0.0f, 4.0f});
            } else {
                Wall(c.tag, {0.0f, 1.0f, 0.0f});
            }
        }

        // Burst and boss rage balls have no template of their own: they are ordinary balls marked
        // by the flags set below, before the launch frame.
        engine::TemplateRef source = c.kind == Kind::Bomb ? bombTemplate : c.kind == Kind::Bonus ? coinTemplate : ballTemplate;
        engine::Object& o = engine::Instantiate(source, Vector3(0.0f, 1.0f, 3.0f));
        Ball& ball = *o.GetComponent<Ball>();
        ball.isInSequence = c.kind == Kind::Burst;
        ball.isBossRageBall = c.kind == Kind::BossRage;
        // Lets the wait below notice a destroyed ball. The reference is tested first there, so the
        // object is not read once it is gone.
        engine::Ref<engine::Object> ref(&o);
        RunFrames(1);  // the launch (no push: the test gives the velocity)
        ball.RigidBody()->SetVelocity({0.0f, 0.0f, -ballSpeed});
        // Sets up the chance by hand, so that finding it empty afterwards is the doing of the
        // contact.
        data->BallForCounterHit = &ball;
        if (c.extra == Extra::BoyDead) data->boyIsAlive = false;
        // Taken before the contact, because Flow recognises a hit by the counter having grown.
        const int hitsBefore = data->UserHitCount;

        // Until the contact has decided (or, for contacts that decide nothing, for half a second).
        engine->RunUntil([&] { return !ref || !o.ActiveSelf() || ball.wasHitted; }, 30);
        // Every ball is still there after the contact: a returned one is on its way back.
        ASSERT_TRUE(ref) << BounceName(c.bounce);
        {
            engine::Rigidbody* rb = ball.RigidBody();
            const bool colliderOn = ball.BallCollider()->Enabled();
            switch (c.bounce) {
                case Bounce::Strong:
                    // Out of its pool, on the hit layer, colliding with nothing, sent back along +z
                    // at the return speed; with no level around it has no target and shrinks away.
                    EXPECT_TRUE(ball.wasHitted);
                    EXPECT_TRUE(ball.LeftPool());
                    EXPECT_EQ(o.Layer(), Ball::kLayerHit);
                    EXPECT_FALSE(colliderOn);
                    // The speed is the same for a ball that came in at 12 and one at 25, so the
                    // return sets it rather than reflecting the incoming speed.
                    EXPECT_NEAR(engine::Magnitude(rb->Velocity()), 60.0f, 0.5f);
                    EXPECT_GT(rb->Velocity().z, 0.0f);
                    EXPECT_TRUE(ball.destroyRoutine.Running());
                    break;
                case Bounce::Weak:
                    EXPECT_TRUE(ball.wasHitted);
                    EXPECT_TRUE(rb->useGravity);
                    EXPECT_FALSE(colliderOn);
                    EXPECT_TRUE(ball.destroyRoutine.Running());
                    EXPECT_GT(rb->Velocity().z, 0.0f);  // pops back towards the targets
                    break;
                case Bounce::WeakOnboarding:
                    EXPECT_TRUE(ball.wasHitted);
                    EXPECT_TRUE(o.ActiveSelf());
                    // Unlike the other weak bounce, this one keeps its collider and starts no
                    // shrinking, so the ball stays in the scene.
                    EXPECT_TRUE(colliderOn);
                    EXPECT_EQ(o.Layer(), Ball::kLayerHit);
                    EXPECT_FALSE(ball.destroyRoutine.Running());
                    break;
                case Bounce::Ricochet:
                    EXPECT_TRUE(ball.wasHitted);
                    EXPECT_TRUE(rb->useGravity);
                    EXPECT_TRUE(ball.destroyRoutine.Running());
                    EXPECT_FALSE(ball.directionCorrectionRoutine.Running());
                    break;
                case Bounce::BackHit:
                    EXPECT_TRUE(ball.wasHitted);
                    EXPECT_TRUE(o.ActiveSelf());
                    // Half the speed of a strong return, flying straight without gravity. The ball
                    // has neither left its pool nor begun to shrink.
                    EXPECT_NEAR(engine::Magnitude(rb->Velocity()), 30.0f, 0.01f);
                    EXPECT_FALSE(rb->useGravity);
                    EXPECT_FALSE(ball.destroyRoutine.Running());
                    EXPECT_FALSE(ball.LeftPool());
                    break;
                case Bounce::Gone:
                    // The object is inactive while the reference to it is still valid, and the
                    // ball has not left its pool.
                    EXPECT_FALSE(o.ActiveSelf());
                    EXPECT_FALSE(ball.LeftPool());
                    break;
                case Bounce::None:
                    EXPECT_FALSE(ball.wasHitted);
                    EXPECT_TRUE(o.ActiveSelf());
                    // It flew in at -12, so a ball that had missed the body would still be far
                    // below this bound.
                    EXPECT_GT(rb->Velocity().z, -1.0f);  // it did meet the body, which stopped it
                    break;
            }
        }
        EXPECT_EQ(Flow(clone, hitsBefore), c.flow);
        EXPECT_EQ(data->reasonPlayerDied, c.reason);
        // Checked in both directions: the chance must be gone in the rows that end it and still be
        // set in the others.
        EXPECT_EQ(data->BallForCounterHit.Get() == nullptr, c.chanceEnded);
    }
}

TEST_F(BallContactsTest, ContactsAfterTheDecisiveOneAreIgnored) {
    SavedLevel(30);
    boyObject->transform.SetPosition({0.0f, 1.0f, 0.0f});
    // Stands behind the ball's starting point at z = 3, so the ball can reach it only on the way
    // back from the batter.
    Wall("BorderLeft", {0.0f, 1.0f, 6.0f});
    engine::Object& o = engine::Instantiate(ballTemplate, Vector3(0.0f, 1.0f, 3.0f));
    Ball& ball = *o.GetComponent<Ball>();
    RunFrames(1);
    ball.RigidBody()->SetVelocity({0.0f, 0.0f, -12.0f});
    ASSERT_TRUE(engine->RunUntil([&] { return ball.wasHitted; }, 60));
    EXPECT_EQ(data->UserHitCount, 1);
    // The weak bounce sends it back into the border: no ricochet, no second hit.
    ball.BallCollider()->SetEnabled(true);
    ball.RigidBody()->SetVelocity({0.0f, 0.0f, 12.0f});
    // From the batter near z = 0 to the border at 6 takes about half a second at 12 units a
    // second, so the second contact falls within this time.
    RunSeconds(0.6f);
    EXPECT_EQ(data->UserHitCount, 1);
    EXPECT_TRUE(ball.RigidBody()->useGravity);
    // Still the reason given by the first hit.
    EXPECT_EQ(data->reasonPlayerDied, "natural");
}

TEST_F(BallContactsTest, BombBurstsWhereItMeetsTheBatterAndIsGoneAtOnce) {
    SavedLevel(30);
    auto bursts = std::make_shared<SpawnCounter>();
    boyObject->transform.SetPosition({0.0f, 1.0f, 0.0f});
    engine::Object& o = engine::Instantiate(bombTemplate, Vector3(0.0f, 1.0f, 3.0f));
    Ball& bomb = *o.GetComponent<Ball>();
    // Replaces the burst on this one ball with a template that counts its copies. It has to be in
    // place before the contact spawns it.
    bomb.targetHitParticle = MakeCountingTemplate("BombBurst", bursts);
    RunFrames(1);
    bomb.RigidBody()->SetVelocity({0.0f, 0.0f, -12.0f});
    ASSERT_TRUE(engine->RunUntil([&] { return !o.ActiveSelf(); }, 60));
    EXPECT_EQ(bursts->built, 1);
    // The burst is looked for as the first child of the particle parent. Without children the
    // pointer stays null and the next check reports it instead of reading a missing child.
    engine::Object* burst = data->ParticleParent->transform.ChildCount() > 0 ? data->ParticleParent->transform.Child(0) : nullptr;
    ASSERT_NE(burst, nullptr);
    // Compared with the contact point the bomb stored, not with the bomb's own position.
    EXPECT_NEAR(engine::Distance(burst->transform.Position(), bomb.hitPos), 0.0f, 1e-3f);
    EXPECT_EQ(data->boyCurrentLifes, 0.0f);
    EXPECT_FALSE(data->boyIsAlive);
}

TEST_F(BallContactsTest, RicochetShrinksTwoSecondsAfterTheBorderNotFour) {
    SavedLevel(30);
    boyObject->transform.SetPosition({10.0f, 1.0f, -5.0f});
    Wall("BorderRight", {0.0f, 1.0f, 0.0f});
    engine::Object& o = engine::Instantiate(ballTemplate, Vector3(0.0f, 1.0f, 3.0f));
    Ball& ball = *o.GetComponent<Ball>();
    RunFrames(1);
    // Taken before the contact, as the full size against which the shrinking is measured.
    const Vector3 scale = o.transform.LocalScale();
    ball.RigidBody()->SetVelocity({0.0f, 0.0f, -12.0f});
    ASSERT_TRUE(engine->RunUntil([&] { return ball.wasHitted; }, 60));
    RunSeconds(1.9f);
    EXPECT_EQ(o.transform.LocalScale(), scale);  // still waiting
    // Now 2.25 s after the contact, about halfway through a shrink that starts at 2 s and takes
    // 0.5 s. With a wait of four seconds the ball would still have its full size here.
    RunSeconds(0.35f);
    EXPECT_LT(o.transform.LocalScale().x, scale.x);  // shrinking over destroyTimer 0.5 s
    EXPECT_TRUE(o.ActiveSelf());
    // Reaches 2.55 s, just past the end of the shrink at 2.5 s, when the ball must be switched
    // off.
    RunSeconds(0.3f);
    EXPECT_FALSE(o.ActiveSelf());
    EXPECT_TRUE(ball.DestroyAnimationFinished());
}

}  // namespace
}  // namespace balls_test
