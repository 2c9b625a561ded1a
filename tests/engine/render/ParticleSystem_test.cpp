/*
 * Exercises particle systems through their counts, positions, sizes and colours over time. Tests
 * of bursts, rates and lifetimes run engine frames and count after each one, while tests of motion
 * and appearance call Emit and Simulate directly to control the exact age. The fixture seeds the
 * random generator before each test and switches continuous emission off, so particles come only
 * from what a test sets up itself.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

// Frames of 0.1 s keep the counts easy to follow.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Seed(1234); }

    ParticleSystem& Make(const std::string& name = "Effect", Object* parent = nullptr) {
        auto& ps = engine.ActiveScene().CreateObject(name, parent).AddComponent<ParticleSystem>();
        ps.rateOverTime = 0.0f;
        return ps;
    }
    // Entry i holds the count at the end of frame i + 1. The expected lists imply that a particle
    // does not age in the frame it is born, so a lifetime of 0.45 s shows in five counts.
    std::vector<int> CountsOverFrames(const ParticleSystem& ps, int frames) {
        std::vector<int> counts;
        for (int i = 0; i < frames; ++i) {
            engine.RunFrames(1);
            counts.push_back(ps.ParticleCount());
        }
        return counts;
    }

    Engine engine{EngineOptions{true, 0.1f, 8}};
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenIsGone) {
    ParticleSystem& ps = Make();
    ps.looping = false;
    ps.duration = 2.0f;
    ps.startLifetime = 0.45f;
    ps.bursts = {{0.0f, 20}, {0.55f, 5}};
    // Frame 1 (0..0.1) fires the first burst; it dies once 0.45 s have passed (frame 6); the second
    // burst comes in frame 6 (0.5..0.6) and dies in frame 11.
    const std::vector<int> expected = {20, 20, 20, 20, 20, 5, 5, 5, 5, 5, 0, 0};
    EXPECT_EQ(CountsOverFrames(ps, 12), expected);
    // After 12 frames, 1.2 s, no particle is left, but the 2 s cycle is still running and that
    // alone keeps the system alive.
    EXPECT_TRUE(ps.IsAlive());
    engine.RunFrames(10);  // the 2 s cycle ends without looping
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, ContinuousEmitterReachesRateTimesLifetime) {
    ParticleSystem& ps = Make();
    ps.rateOverTime = 20.0f;  // two per 0.1 s frame
    // The lifetime falls between two frame ends, so rounding cannot shift the frame of death. The
    // pair born in frame 1 is counted up to frame 6 and gone in frame 7, when two new ones replace
    // it: the count settles at 6 x 2 = 12.
    ps.startLifetime = 0.55f;
    const std::vector<int> expected = {2, 4, 6, 8, 10, 12, 12, 12, 12};
    EXPECT_EQ(CountsOverFrames(ps, 9), expected);
    ps.Stop();
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsAlive()) << "living particles play out after Stop";
    // The youngest pair has age 0 when Stop is called and reaches 0.6 s after six frames, past its
    // 0.55 s.
    engine.RunFrames(6);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEachCycle) {
    ParticleSystem& ps = Make();
    ps.duration = 0.5f;
    // Shorter than the cycle, so each burst is gone before the next and the frames with particles
    // can be counted apart.
    ps.startLifetime = 0.15f;
    ps.bursts = {{0.0f, 3}};
    int emittedFrames = 0;
    for (int count : CountsOverFrames(ps, 20)) emittedFrames += count > 0 ? 1 : 0;
    // Four cycles of 0.5 s, each burst living two frames.
    EXPECT_EQ(emittedFrames, 8);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [&] {
        // Seeded inside the run, because the first run's draws have moved the generator on.
        Random::Seed(99);
        ParticleSystem& ps = Make();
        ps.shape = ParticleShape::Sphere;
        ps.startSpeed = FloatRange(1.0f, 3.0f);
        ps.startLifetime = 10.0f;
        ps.bursts = {{0.0f, 8}};
        engine.RunFrames(3);
        std::vector<Vector3> positions;
        for (const Particle& p : ps.Particles()) positions.push_back(p.position);
        // The positions are copied out before this, as the particles go with their system. The
        // extra frame lets the removal finish before the next run.
        Destroy(&ps.GetObject());
        engine.RunFrames(1);
        return positions;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], first[1]) << "particles differ from each other";
}

TEST_F(ParticleSystemTest, GravityAndShapesMoveParticlesAsConfigured) {
    ParticleSystem& ps = Make();
    ps.shape = ParticleShape::Cone;
    // With no angle and no radius the cone shrinks to a single point and direction, leaving
    // nothing random in the result.
    ps.coneAngle = 0.0f;
    ps.shapeRadius = 0.0f;
    ps.startSpeed = 1.0f;
    ps.startLifetime = 10.0f;
    ps.gravityModifier = 1.0f;
    ps.simulationSpace = ParticleSpace::World;
    ps.GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    ps.Emit(1);
    ps.Simulate(1.0f);
    const Vector3 p = ps.WorldPosition(ps.Particles()[0]);
    // Straight along +z at 1 unit/s while falling under the world's gravity.
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.z, 1.0f, 1e-4f);
    // The whole second is a single step that updates velocity before position: the speed becomes
    // -9.81 and then moves the particle by -9.81. Exact free fall would give -4.905, so splitting
    // the step or swapping the order changes this number.
    EXPECT_NEAR(p.y, -9.81f, 1e-3f);
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesFollowTheirObject) {
    ParticleSystem& local = Make("Local");
    ParticleSystem& world = Make("World");
    world.simulationSpace = ParticleSpace::World;
    for (ParticleSystem* ps : {&local, &world}) {
        ps->startSpeed = 0.0f;
        ps->startLifetime = 10.0f;
        ps->shape = ParticleShape::Point;
        ps->Emit(1);
        // Moving only after Emit matters: a world-space particle is born where its object stands,
        // so moving first would put both at y = 3 and hide the difference.
        ps->GetTransform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    }
    EXPECT_EQ(local.WorldPosition(local.Particles()[0]), Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(world.WorldPosition(world.Particles()[0]), Vector3(0.0f));
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetime) {
    ParticleSystem& ps = Make();
    ps.startLifetime = 1.0f;
    ps.startSize = 2.0f;
    ps.startColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    ps.colorOverLifetime = ColorGradient::FromTo(Vector4(1.0f, 0.0f, 0.0f, 1.0f), Vector4(0.0f, 0.0f, 1.0f, 0.0f));
    ps.sizeOverLifetime = Curve::Linear(1.0f, 0.0f);
    ps.Emit(1);
    // A quarter of the 1 s life has passed, so size is 2 x (1 - 0.25) = 1.5, red and alpha have
    // dropped to 0.75 and blue has risen to 0.25. The white start colour leaves the gradient
    // unchanged.
    ps.Simulate(0.25f);
    const Particle& p = ps.Particles()[0];
    EXPECT_NEAR(ps.CurrentSize(p), 1.5f, 1e-4f);
    const Vector4 c = ps.CurrentColor(p);
    EXPECT_NEAR(c.r, 0.75f, 1e-4f);
    EXPECT_NEAR(c.b, 0.25f, 1e-4f);
    EXPECT_NEAR(c.a, 0.75f, 1e-4f);
}

TEST_F(ParticleSystemTest, ControlReachesChildSystems) {
    ParticleSystem& parent = Make("Parent");
    ParticleSystem& child = Make("Child", &parent.GetObject());
    for (ParticleSystem* ps : {&parent, &child}) {
        ps->startLifetime = 10.0f;
        ps->Emit(3);
    }
    // Without an argument, Stop, Clear, Play and IsAlive take in the child systems; passing false
    // limits Clear and IsAlive to this system.
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(child.ParticleCount(), 3) << "stopping lets living particles play out";
    parent.Clear(false);
    EXPECT_EQ(parent.ParticleCount(), 0);
    EXPECT_TRUE(parent.IsAlive()) << "the child's particles keep the effect alive";
    EXPECT_FALSE(parent.IsAlive(false));
    parent.Clear();
    EXPECT_FALSE(parent.IsAlive());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem& ps = Make();
    ps.maxParticles = 5;
    ps.startLifetime = 10.0f;
    // A request above the cap is cut down, not refused: 50 asked with room for 5 gives 5.
    ps.Emit(50);
    EXPECT_EQ(ps.ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, StopActionDestroysAFinishedEffect) {
    ParticleSystem& ps = Make();
    ps.looping = false;
    ps.duration = 0.2f;
    ps.startLifetime = 0.25f;
    ps.bursts = {{0.0f, 4}};
    ps.stopAction = ParticleStopAction::Destroy;
    // The handle turns false once the object is destroyed, whereas ps must not be used after that.
    Ref<Object> handle(ps.GetObject());
    // At 0.2 s the cycle is over, but the particles live 0.25 s and the effect has to wait for
    // them.
    engine.RunFrames(2);
    EXPECT_TRUE(handle) << "particles still alive";
    engine.RunFrames(3);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace engine
