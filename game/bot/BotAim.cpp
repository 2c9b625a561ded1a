#include "game/bot/BotAim.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Boy.h"
#include "game/batter/PerfectPart.h"
#include "game/data/GameData.h"

namespace {

// World units the bat can be from him; beyond, its body has not followed him yet (it reports where
// it was built until his first steps wake it).
constexpr float kBatReach = 6.0f;
// His body's radius across the field, and the blade's half thickness, in world units, when the
// colliders do not tell.
constexpr float kBodyRadius = 0.45f;
constexpr float kBladeHalfThickness = 0.15f;
constexpr float kBallRadius = 0.3f;
// Frames looked ahead at most (about two seconds).
constexpr int kHorizon = 120;
// Scores of what a ball meets.
constexpr float kSweetSpotScore = 3.0f;
constexpr float kBladeScore = 2.0f;
constexpr float kBodyScore = -6.0f;
// A small cost per frame of stepping, so of equal plans the quieter one wins.
constexpr float kStepCost = 0.002f;

struct Flat {
    float x = 0.0f, z = 0.0f;
};
Flat operator+(Flat a, Flat b) { return {a.x + b.x, a.z + b.z}; }
Flat operator-(Flat a, Flat b) { return {a.x - b.x, a.z - b.z}; }
Flat operator*(Flat a, float k) { return {a.x * k, a.z * k}; }
Flat FlatOf(const engine::Vector3& v) { return {v.x, v.z}; }
float Dot(Flat a, Flat b) { return a.x * b.x + a.z * b.z; }
float Length(Flat a) { return std::sqrt(Dot(a, a)); }
// A turn about the up axis by yaw radians (positive: from +z towards +x).
Flat Turn(Flat a, float yaw) {
    const float c = std::cos(yaw), s = std::sin(yaw);
    return {a.x * c + a.z * s, -a.x * s + a.z * c};
}

struct IncomingBall {
    Flat at, velocity;
    float radius = kBallRadius;
    float arrival = 0.0f;  // seconds until it reaches his depth
};

// The batter and his bat as the plans move them.
struct Model {
    Flat body;
    float yaw = 0.0f;                // radians
    Flat baseFromBody, tipFromBody;  // the blade's ends relative to him, at yaw 0 of the plan
    float sweetFrom = 2.0f / 3.0f;   // the share of the blade from the base where the sweet spot begins
    float halfThickness = kBladeHalfThickness;
    float bodyRadius = kBodyRadius;
    float step = 0.0f;               // world units a step moves him
    float turn = 0.0f;               // radians a step turns him (signed for a step right)
    float turnLimit = 0.0f;          // radians either side; 0: none
    bool canRight = true, canLeft = true, turns = true;
};

// What a plan of finger sides (one per frame, standing after its end) makes of one ball.
float ScoreBall(const Model& m, const std::vector<int>& plan, const IncomingBall& ball, float dt, int frames) {
    Flat body = m.body;
    float yaw = 0.0f;  // turned by the plan so far
    float absoluteYaw = m.yaw;
    for (int k = 1; k <= frames; ++k) {
        const int side = k - 1 < static_cast<int>(plan.size()) ? plan[static_cast<size_t>(k - 1)] : 0;
        if (side != 0) {
            if (m.turns) {
                float d = side * m.turn;
                if (m.turnLimit > 0.0f) {
                    const bool free = side * absoluteYaw < m.turnLimit;
                    d = free ? d : 0.0f;
                }
                yaw += d;
                absoluteYaw += d;
            }
            if (side > 0 ? m.canRight : m.canLeft) body.x += side * m.step;
        }
        const Flat b = ball.at + ball.velocity * (dt * static_cast<float>(k));
        const Flat base = body + Turn(m.baseFromBody, yaw);
        const Flat tip = body + Turn(m.tipFromBody, yaw);
        const Flat axis = tip - base;
        const float len2 = std::max(Dot(axis, axis), 1e-6f);
        const float s = std::clamp(Dot(b - base, axis) / len2, 0.0f, 1.0f);
        const float toBlade = Length(b - (base + axis * s));
        if (toBlade <= ball.radius + m.halfThickness) return s >= m.sweetFrom ? kSweetSpotScore : kBladeScore;
        if (Length(b - body) <= ball.radius + m.bodyRadius) return kBodyScore;
        if (b.z < body.z - 1.0f) return 0.0f;  // past him
    }
    return 0.0f;
}

std::vector<std::vector<int>> Plans() {
    std::vector<std::vector<int>> plans;
    plans.push_back({});
    for (int side : {-1, 1}) {
        for (int n : {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 18, 22, 26, 30, 36, 42, 50}) plans.push_back(std::vector<int>(n, side));
        for (int n : {2, 4, 6, 9, 13, 18})
            for (int back : {2, 4, 7, 11}) {
                std::vector<int> p(static_cast<size_t>(n), side);
                p.insert(p.end(), static_cast<size_t>(back), -side);
                plans.push_back(std::move(p));
            }
    }
    return plans;
}

}  // namespace

BotAimResult BotAim::Decide(const GameData& data) const {
    BotAimResult out;
    const Boy* boy = data.boy.Get();
    const BallSpawner* spawner = data.ballSpawner.Get();
    const engine::Rigidbody* bat = boy ? boy->bit.Get() : nullptr;
    const float dt = engine::Time::DeltaTime();
    if (!boy || !spawner || !bat || dt <= 0.0f) return out;

    Model m;
    const engine::Transform& him = boy->GetTransform();
    m.body = FlatOf(him.Position());
    const engine::Quaternion q = him.Rotation();
    m.yaw = 2.0f * std::atan2(q.y, q.w);
    // The blade: the bat node's axis through its centre, as long as its collider.
    const engine::Object& batObject = bat->GetObject();
    const engine::Transform& batAt = batObject.transform;
    float halfLength = 1.5f;
    if (const auto* blade = batObject.GetComponent<engine::BoxCollider>()) {
        const engine::Vector3 scale = batAt.LossyScale();
        halfLength = 0.5f * blade->size.z * std::abs(scale.z);
        m.halfThickness = 0.5f * std::max(blade->size.x * std::abs(scale.x), blade->size.y * std::abs(scale.y));
    }
    const Flat centre = FlatOf(batAt.Position());
    if (Length(centre - m.body) > kBatReach) return out;
    Flat axis = FlatOf(batAt.Forward());
    const float axisLength = Length(axis);
    if (axisLength < 1e-3f) return out;  // the bat points up or down: nothing across the field
    axis = axis * (halfLength / axisLength);
    m.baseFromBody = centre - axis - m.body;
    m.tipFromBody = centre + axis - m.body;
    if (const PerfectPart* sweet = batObject.GetComponentInChildren<PerfectPart>()) {
        // The sweet spot's near edge along the blade (it covers the outer part up to the tip).
        const Flat spot = FlatOf(sweet->GetTransform().Position());
        const Flat along = (centre + axis) - (centre - axis);
        const float at = Dot(spot - (centre - axis), along) / std::max(Dot(along, along), 1e-6f);
        m.sweetFrom = std::clamp(2.0f * at - 1.0f, 0.3f, 0.9f);
    }
    m.step = data.BoyMoveSpeed() * engine::Time::PhysicsStep() * 0.75f;
    const bool revert = data.myCohort == "Control_Revert_Rotation";
    float turnSpeed = data.BoyRotationSpeed();
    if (data.myCohort == "Control_Faster_Speed") turnSpeed *= data.speedModifier;
    m.turn = (revert ? -1.0f : 1.0f) * turnSpeed * dt * engine::kDeg2Rad;
    m.turnLimit = data.control180Enabled && !revert ? 90.0f * engine::kDeg2Rad : 0.0f;
    m.turns = !data.BoyChangingStage && !boy->SuperSpinIsOn();
    m.canRight = boy->CanMoveRight();
    m.canLeft = boy->CanMoveLeft();

    // The incoming balls, soonest first.
    std::vector<IncomingBall> balls;
    for (const auto* pool : {&spawner->balls, &spawner->bombs, &spawner->coinBalls, &spawner->xmasBalls})
        for (const auto& r : *pool) {
            const engine::Object* o = r.Get();
            if (!o || !o->ActiveInHierarchy()) continue;
            const Ball* ball = o->GetComponent<Ball>();
            const engine::Rigidbody* rb = ball ? ball->RigidBody() : nullptr;
            if (!rb || ball->wasHitted) continue;
            const engine::Vector3 v = rb->Velocity();
            const engine::Vector3 p = rb->Position();
            if (v.z > -0.5f || p.z < m.body.z - 0.5f) continue;  // not coming, or past him
            IncomingBall in;
            in.at = FlatOf(p);
            in.velocity = FlatOf(v);
            in.arrival = (p.z - m.body.z) / -v.z;
            if (const auto* sphere = o->GetComponent<engine::SphereCollider>()) {
                const engine::Vector3 s = o->transform.LossyScale();
                in.radius = sphere->radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            }
            balls.push_back(in);
        }
    if (balls.empty()) return out;
    std::sort(balls.begin(), balls.end(), [](const IncomingBall& a, const IncomingBall& b) { return a.arrival < b.arrival; });
    if (static_cast<int>(balls.size()) > ballsConsidered) balls.resize(static_cast<size_t>(ballsConsidered));
    out.ballComing = true;
    const int frames = std::min(kHorizon, static_cast<int>(balls.back().arrival / dt) + 30);

    static const std::vector<std::vector<int>> plans = Plans();
    float best = -1e9f;
    for (const auto& plan : plans) {
        float score = -kStepCost * static_cast<float>(plan.size());
        for (size_t i = 0; i < balls.size(); ++i)
            score += (i == 0 ? 1.0f : laterBallWeight) * ScoreBall(m, plan, balls[i], dt, frames);
        // Ties keep the earlier plan (standing first), so the choice never depends on anything
        // but the game's state.
        if (score > best) {
            best = score;
            out.side = plan.empty() ? 0 : plan.front();
            out.score = score;
        }
    }
    return out;
}
