/*
 * Builds two physics loads, each both as an engine scene and directly on Bullet. In the busy zone,
 * balls are thrown again and again at a row of swaying targets; ThrowFor, BallIsDone and
 * TargetPosition decide that motion for both sides, so a change there reaches both. The engine
 * side drives it from components, while BareBusyZone::Frame does the same work in its own
 * fixed-step loop. The engine scene also carries meshes, sparks and an animated interface, which
 * the bare one leaves out. The second load is a grid of boxes resting on the ground.
 */
#include "bench/BusyZone.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace bench {
using namespace engine;

namespace {

constexpr float kBallRadius = 0.25f;
// Shared depth of the target row: throws are aimed at it, and BallIsDone gives up on a ball 10
// units beyond it.
constexpr float kTargetZ = 20.0f;
// Seconds per step in BareBusyZone::Frame, 50 steps to the second. The fastest throw, about 22
// units per second towards the targets, covers some 0.44 units of depth in one step.
constexpr float kStep = 0.02f;

// A small integer hash: the throws are the same in every run and in both zones.
float Unit(unsigned a, unsigned b) {
    // Unsigned arithmetic wraps on overflow, so large products are well defined and the same pair
    // gives the same value each time.
    unsigned h = a * 2654435761u ^ (b + 0x9e3779b9u) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // Only the low 16 bits are kept, so the result lies in [0, 1] with both ends possible.
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Parts fill two columns from the bottom row up: part 0 sits at (-0.5, 0, 0), part 1 at (0.5, 0,
// 0) and part 5 at (0.5, 2, 0). Both versions of the zone take their offsets from here.
Vector3 PartOffset(int part) {
    return Vector3(static_cast<float>(part % 2) - 0.5f, static_cast<float>(part / 2) * 1.0f, 0.0f);
}
constexpr float kPartSize[3] = {1.0f, 1.0f, 0.5f};

// Sets the position from the clock instead of adding to the last one, so no error builds up over a
// long run.
struct TargetMover : Component {
    int index = 0;
    void OnPhysicsStep() override {
        if (auto* rb = GetObject().GetComponent<Rigidbody>()) rb->MovePosition(TargetPosition(index, Time::TimeSinceStart()));
    }
};

// Keeps one ball in play for good: the object is moved back and thrown again when BallIsDone says
// so, and none is created or destroyed. The throws counter picks the next entry of the ball's
// fixed series in ThrowFor.
struct BallThrower : Component {
    int index = 0;
    int throws = 0;
    float flight = 0.0f;
    void Throw() {
        // The bench:: prefix is needed because the method Throw hides the struct of that name
        // inside this class.
        const bench::Throw t = ThrowFor(index, throws++);
        GetTransform().SetPosition(t.position);
        if (auto* rb = GetObject().GetComponent<Rigidbody>()) rb->SetVelocity(t.velocity);
        flight = 0.0f;
    }
    void OnStart() override { Throw(); }
    void OnPhysicsStep() override {
        flight += Time::DeltaTime();
        if (BallIsDone(GetTransform().Position(), flight)) Throw();
    }
};

// Interface motion every frame: the level's progress bar, driven by a routine.
struct HudPulse : Component {
    Ref<Image> bar;
    void OnStart() override { StartRoutine(Pulse()); }
    Routine Pulse() {
        for (;;) {
            co_await NextFrame{};
            // A sawtooth with a period of 4 s: at 5 s the remainder is 1 and the bar stands at
            // 0.25, and at 8 s it drops back to 0.
            const float t = static_cast<float>(std::fmod(Time::TimeSinceStart(), 4.0)) / 4.0f;
            if (Image* b = bar.Get()) b->fillAmount = t;
        }
    }
};

RectTransform& Rect(Scene& scene, Object& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position) {
    Object& o = scene.CreateObject(name, &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.Place(anchor, size, position);
    return rt;
}

Image& Panel(Scene& scene, Object& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position,
             float radius) {
    Image& img = Rect(scene, parent, name, anchor, size, position).GetObject().AddComponent<Image>();
    img.color = Vector4(0.1f, 0.1f, 0.2f, 0.8f);
    // A radius of half the height rounds the ends fully: 20 on the 40-high progress bar, and 100
    // turns the 200 by 200 timer into a circle.
    img.cornerRadius = radius;
    return img;
}

Text& Label(Scene& scene, Object& parent, const char* name, const char* text, Vector2 anchor, Vector2 position) {
    Text& t = Rect(scene, parent, name, anchor, Vector2(400.0f, 90.0f), position).GetObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = 64.0f;
    t.effect = TextEffect::Outline;
    return t;
}

void BuildCanvas(Scene& scene) {
    Object& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>().Stretch();
    Panel(scene, root, "TopBar", Vector2(0.5f, 1.0f), Vector2(1000.0f, 160.0f), Vector2(0.0f, -100.0f), 24.0f);
    Label(scene, root, "Level", "Level 12", Vector2(0.5f, 1.0f), Vector2(0.0f, -100.0f));
    Label(scene, root, "Score", "1234", Vector2(0.0f, 1.0f), Vector2(250.0f, -260.0f));
    Label(scene, root, "Coins", "560", Vector2(1.0f, 1.0f), Vector2(-250.0f, -260.0f));
    Image& bar = Panel(scene, root, "Progress", Vector2(0.5f, 1.0f), Vector2(800.0f, 40.0f), Vector2(0.0f, -200.0f), 20.0f);
    bar.fillMethod = FillMethod::Horizontal;
    Image& ring = Panel(scene, root, "Timer", Vector2(0.5f, 0.5f), Vector2(200.0f, 200.0f), Vector2(0.0f, 300.0f), 100.0f);
    ring.fillMethod = FillMethod::Radial360;
    ring.fillAmount = 0.7f;
    for (int i = 0; i < 4; ++i)
        Panel(scene, root, "Icon", Vector2(0.0f, 0.0f), Vector2(120.0f, 120.0f),
              Vector2(120.0f + 160.0f * static_cast<float>(i), 120.0f), 30.0f);
    Image& pauseImage = Panel(scene, root, "Pause", Vector2(1.0f, 1.0f), Vector2(120.0f, 120.0f), Vector2(-100.0f, -100.0f), 20.0f);
    Button& pause = pauseImage.GetObject().AddComponent<Button>();
    pause.targetGraphic = Ref<Graphic>(&pauseImage);
    HudPulse& pulse = root.AddComponent<HudPulse>();
    pulse.bar = Ref<Image>(&bar);
}

}  // namespace

// Depends on its two arguments alone. The offsets 101, 202 and 303 give each quantity its own draw
// from Unit. On throw 0 a ball is moved along its velocity by 0.03 s per index, starting over
// every 30 balls: ball 29 starts 0.87 s ahead, still short of the 0.9 s minimum flight, so it
// begins in front of the targets.
Throw ThrowFor(int ball, int throwIndex) {
    const auto b = static_cast<unsigned>(ball), k = static_cast<unsigned>(throwIndex);
    Throw t;
    t.position = Vector3(-3.0f + 6.0f * Unit(b, k), 1.2f, 0.0f);
    // Aimed at the target row: 0.9-1.5 s of flight, so a steady 40 are in the air.
    const float aimX = -6.0f + 12.0f * Unit(b + 101u, k);
    const float flight = 0.9f + 0.6f * Unit(b + 202u, k);
    // Speed is distance over flight time, so the ball reaches the target depth after that time if
    // nothing stops it. A flight of 1 s gives 20 units per second in depth, and 1.5 s about 13.3.
    t.velocity = Vector3((aimX - t.position.x) / flight, 4.0f + 3.0f * Unit(b + 303u, k), kTargetZ / flight);
    // The first throws are spread along their path, so the balls do not fly as one swarm.
    if (throwIndex == 0) t.position += t.velocity * (0.03f * static_cast<float>(ball % 30));
    return t;
}

// The time limit catches balls that come to rest on the ground, which would otherwise stay inside
// the bounds for good. The side and depth limits lie within the ground's edges, at 20 units to
// each side and at -20 and 40 in depth.
bool BallIsDone(const Vector3& p, float flightSeconds) {
    return flightSeconds > 2.5f || p.y < -2.0f || p.z > kTargetZ + 10.0f || p.z < -5.0f || std::fabs(p.x) > 15.0f;
}

// Targets stand 3 units apart starting at -7.5 and sway by 1.2 to each side, one full swing taking
// about 4.8 s. Adding the index to the phase keeps them from moving in step.
Vector3 TargetPosition(int target, double t) {
    const float x = -7.5f + 3.0f * static_cast<float>(target);
    return Vector3(x + 1.2f * static_cast<float>(std::sin(t * 1.3 + target)), 1.0f, kTargetZ);
}

std::unique_ptr<Engine> MakeHeadlessEngine() {
    auto e = std::make_unique<Engine>();
    AudioSystemOptions audio;
    audio.openDevice = false;
    e->AddSystem<AudioSystem>(audio);
    e->AddSystem<HapticsSystem>();
    e->AddSystem<PhysicsWorld>();
    e->AddSystem<UiSystem>();
    InputControl::SetScreenSize(Vector2(540.0f, 960.0f));
    return e;
}

void BuildBusyZone(Scene& scene, const BusyZoneSize& size) {
    SceneBatch batch(scene);
    auto grey = std::make_shared<Material>(Vector4(0.5f, 0.5f, 0.5f, 1.0f));
    Object& ground = scene.CreateObject("Ground");
    ground.transform.SetPosition(Vector3(0.0f, -0.5f, 10.0f));
    ground.AddComponent<BoxCollider>().size = Vector3(40.0f, 1.0f, 60.0f);
    ground.AddComponent<MeshRenderer>(Mesh::Box(), grey);

    for (int i = 0; i < size.targets; ++i) {
        Object& target = scene.CreateObject("Target");
        target.transform.SetPosition(TargetPosition(i, 0.0));
        Rigidbody& rb = target.AddComponent<Rigidbody>();
        rb.isKinematic = true;
        target.AddComponent<TargetMover>().index = i;
        for (int p = 0; p < size.partsPerTarget; ++p) {
            // The colliders sit on the child parts while the one kinematic body sits on the
            // parent; the bare version builds the same layout as a compound shape.
            Object& part = scene.CreateObject("Part", &target);
            part.transform.SetLocalPosition(PartOffset(p));
            part.AddComponent<BoxCollider>().size = Vector3(kPartSize[0], kPartSize[1], kPartSize[2]);
            part.AddComponent<MeshRenderer>(Mesh::Box(), grey);
        }
    }
    for (int i = 0; i < size.balls; ++i) {
        Object& ball = scene.CreateObject("Ball");
        ball.AddComponent<SphereCollider>().radius = kBallRadius;
        Rigidbody& rb = ball.AddComponent<Rigidbody>();
        rb.collisionDetectionMode = CollisionDetectionMode::Continuous;
        ball.AddComponent<MeshRenderer>(Mesh::Sphere(), grey);
        ball.AddComponent<BallThrower>().index = i;
    }
    for (int i = 0; i < 3; ++i) {
        Object& fx = scene.CreateObject("Sparks");
        fx.transform.SetPosition(Vector3(-4.0f + 4.0f * static_cast<float>(i), 1.0f, kTargetZ - 1.0f));
        ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
        ps.rateOverTime = 40.0f;
        ps.startLifetime = FloatRange(0.5f, 1.0f);
        ps.startSpeed = FloatRange(2.0f, 4.0f);
        ps.startSize = FloatRange(0.1f, 0.3f);
        ps.maxParticles = 200;
        ps.gravityModifier = 0.5f;
    }
    BuildCanvas(scene);
}

// --- bare Bullet ---------------------------------------------------------------------------------

struct BareBusyZone::State {
    // Declaration order matters in this struct. The world holds pointers to the members above it,
    // and since members are destroyed in reverse, the bodies go before the motion states and
    // shapes they point to.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet takes half extents, so this is the same 40 by 1 by 60 ground as in BuildBusyZone.
    btBoxShape groundShape{btVector3(20.0f, 0.5f, 30.0f)};
    btBoxShape partShape{btVector3(kPartSize[0] * 0.5f, kPartSize[1] * 0.5f, kPartSize[2] * 0.5f)};
    btSphereShape ballShape{kBallRadius};
    std::vector<std::unique_ptr<btCompoundShape>> targetShapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> targets;
    std::vector<std::unique_ptr<btRigidBody>> balls;
    btCollisionObject ground;
    std::vector<int> throws;
    std::vector<float> flight;
    float accumulator = 0.0f;
    double time = 0.0;

    // The returned body only borrows its motion state, which motions owns, and its shape, so both
    // must outlive it. A mass of 0 leaves the inertia at zero, which Bullet treats as a body that
    // forces do not move.
    std::unique_ptr<btRigidBody> Body(float mass, btCollisionShape* shape, const btVector3& at) {
        motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, motions.back().get(), shape, inertia);
        return std::make_unique<btRigidBody>(info);
    }
    void ThrowBall(int i) {
        const bench::Throw t = ThrowFor(i, throws[static_cast<size_t>(i)]++);
        btRigidBody& b = *balls[static_cast<size_t>(i)];
        b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(t.position.x, t.position.y, t.position.z)));
        b.setLinearVelocity(btVector3(t.velocity.x, t.velocity.y, t.velocity.z));
        // A ball that has come to rest may have been put to sleep, and setting a velocity does not
        // wake it.
        b.activate(true);
        flight[static_cast<size_t>(i)] = 0.0f;
    }
};

BareBusyZone::BareBusyZone(const BusyZoneSize& size) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders are plain collision objects in the engine; so is the ground here.
    s.ground.setCollisionShape(&s.groundShape);
    s.ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 10.0f)));
    s.ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    s.world.addCollisionObject(&s.ground);
    for (int i = 0; i < size.targets; ++i) {
        auto shape = std::make_unique<btCompoundShape>(true);
        for (int p = 0; p < size.partsPerTarget; ++p) {
            const Vector3 o = PartOffset(p);
            // The compound does not own its children, so one partShape serves every part of every
            // target.
            shape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(o.x, o.y, o.z)), &s.partShape);
        }
        const Vector3 at = TargetPosition(i, 0.0);
        auto body = s.Body(0.0f, shape.get(), btVector3(at.x, at.y, at.z));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet reads a kinematic body's motion state only while the body is awake. Without this
        // the target would fall asleep and ignore the poses that Frame writes.
        body->setActivationState(DISABLE_DEACTIVATION);
        s.world.addRigidBody(body.get());
        s.targetShapes.push_back(std::move(shape));
        s.targets.push_back(std::move(body));
    }
    for (int i = 0; i < size.balls; ++i) {
        auto body = s.Body(1.0f, &s.ballShape, btVector3(0.0f, 1.0f, 0.0f));
        // The swept test starts once a ball moves more than 0.125 units in a step, about 6.3 units
        // per second here, so fresh throws use it and slow balls skip it.
        body->setCcdMotionThreshold(kBallRadius * 0.5f);
        body->setCcdSweptSphereRadius(kBallRadius * 0.8f);
        // Bullet scales spin by (1 - damping) to the power of the step time, so this value amounts
        // to a decay of exp(-0.05 t).
        body->setDamping(0.0f, 1.0f - std::exp(-0.05f));
        s.world.addRigidBody(body.get());
        s.balls.push_back(std::move(body));
        // ThrowBall indexes balls, throws and flight, so all three need their entry before the
        // call below.
        s.throws.push_back(0);
        s.flight.push_back(0.0f);
        s.ThrowBall(i);
    }
}

BareBusyZone::~BareBusyZone() {
    // The bodies are destroyed before the world, whose own destructor still visits the objects
    // registered in it, so they have to be taken out first.
    State& s = *state_;
    for (auto& b : s.balls) s.world.removeRigidBody(b.get());
    for (auto& b : s.targets) s.world.removeRigidBody(b.get());
    s.world.removeCollisionObject(&s.ground);
}

void BareBusyZone::Frame(float realSeconds) {
    State& s = *state_;
    s.accumulator += realSeconds;
    // The tolerance absorbs float rounding. With frames of 1/60 s the first only fills the
    // accumulator, and each of the next five runs one step; the sixth reaches 0.02 almost exactly
    // and could miss its step without it. A long frame runs all the steps it owes.
    while (s.accumulator + 1e-6f >= kStep) {
        for (size_t i = 0; i < s.targets.size(); ++i) {
            const Vector3 p = TargetPosition(static_cast<int>(i), s.time);
            btTransform pose(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            // Written before the step, because Bullet picks up the new pose, and derives the
            // target's velocity from it, while stepping.
            s.targets[i]->getMotionState()->setWorldTransform(pose);
        }
        for (size_t i = 0; i < s.balls.size(); ++i) {
            s.flight[i] += kStep;
            const btVector3& o = s.balls[i]->getWorldTransform().getOrigin();
            if (BallIsDone(Vector3(o.x(), o.y(), o.z()), s.flight[i])) s.ThrowBall(static_cast<int>(i));
        }
        // With 0 substeps Bullet advances once by exactly the time given, leaving the accumulator
        // above as the only one.
        s.world.stepSimulation(kStep, 0, kStep);
        s.accumulator -= kStep;
        s.time += kStep;
    }
}

// --- resting boxes -------------------------------------------------------------------------------

namespace {
constexpr float kBoxSize = 0.5f;
// Rows of 32 boxes, 0.8 apart, with their undersides exactly on the ground's top at height 0, so
// they start at rest instead of dropping. Box 33 lands at (-12, 0.25, 0.8). Up to 1600 boxes, or
// 50 rows, fit wholly on the ground.
Vector3 BoxPosition(int i) {
    return Vector3(static_cast<float>(i % 32) * 0.8f - 12.8f, kBoxSize * 0.5f, static_cast<float>(i / 32) * 0.8f);
}
}  // namespace

void BuildRestingBoxes(Scene& scene, int count) {
    SceneBatch batch(scene);
    Object& ground = scene.CreateObject("Ground");
    ground.transform.SetPosition(Vector3(0.0f, -0.5f, 10.0f));
    ground.AddComponent<BoxCollider>().size = Vector3(40.0f, 1.0f, 60.0f);
    for (int i = 0; i < count; ++i) {
        Object& box = scene.CreateObject("Box");
        box.transform.SetPosition(BoxPosition(i));
        box.AddComponent<BoxCollider>().size = Vector3(kBoxSize);
        box.AddComponent<Rigidbody>();
    }
}

struct BareRestingBoxes::State {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(20.0f, 0.5f, 30.0f)};
    btBoxShape boxShape{btVector3(kBoxSize * 0.5f, kBoxSize * 0.5f, kBoxSize * 0.5f)};
    // Declared before the bodies, so that the motion states are still there when the bodies are
    // destroyed.
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btCollisionObject ground;
};

BareRestingBoxes::BareRestingBoxes(int count) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    auto add = [&](float mass, btCollisionShape* shape, const Vector3& at) {
        s.motions.push_back(std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z))));
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, s.motions.back().get(), shape, inertia);
        s.bodies.push_back(std::make_unique<btRigidBody>(info));
        s.world.addRigidBody(s.bodies.back().get());
    };
    s.ground.setCollisionShape(&s.groundShape);
    s.ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 10.0f)));
    s.ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    s.world.addCollisionObject(&s.ground);
    for (int i = 0; i < count; ++i) add(1.0f, &s.boxShape, BoxPosition(i));
}

BareRestingBoxes::~BareRestingBoxes() {
    // As in BareBusyZone, the world outlives the bodies and must not be left holding pointers to
    // them.
    for (auto& b : state_->bodies) state_->world.removeRigidBody(b.get());
    state_->world.removeCollisionObject(&state_->ground);
}

// Advances by one step of the full length, however long, with no splitting or carried remainder.
void BareRestingBoxes::Step(float seconds) { state_->world.stepSimulation(seconds, 0, seconds); }

}  // namespace bench
