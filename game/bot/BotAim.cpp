#include "game/bot/BotAim.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Boy.h"
#include "game/batter/PerfectPart.h"
#include "game/data/GameData.h"

namespace {

// World units the bat can be beside him; beyond, its body has not followed him yet (it reports
// where it was built until his first steps wake it), so he himself is the reference.
constexpr float kBatReach = 5.0f;

}  // namespace

BotAimResult BotAim::Decide(const GameData& data) const {
    BotAimResult out;
    const Boy* boy = data.boy.Get();
    const BallSpawner* spawner = data.ballSpawner.Get();
    if (!boy || !spawner) return out;
    const engine::Vector3 boyAt = boy->GetTransform().Position();
    engine::Vector3 spot = boyAt;
    if (const engine::Rigidbody* bat = boy->bit.Get()) {
        spot = bat->Position();
        if (const PerfectPart* sweet = bat->GetObject().GetComponentInChildren<PerfectPart>())
            spot = sweet->GetTransform().Position();
        if (std::abs(spot.x - boyAt.x) > kBatReach) spot = boyAt;
    }

    // The incoming ball that reaches the sweet spot's depth first (one between the spot and him
    // is the most urgent of all).
    const Ball* next = nullptr;
    float soonest = std::numeric_limits<float>::max();
    for (const auto* pool : {&spawner->balls, &spawner->bombs, &spawner->coinBalls, &spawner->xmasBalls})
        for (const auto& r : *pool) {
            const engine::Object* o = r.Get();
            if (!o || !o->ActiveInHierarchy()) continue;
            const Ball* ball = o->GetComponent<Ball>();
            const engine::Rigidbody* rb = ball ? ball->RigidBody() : nullptr;
            if (!rb || ball->wasHitted) continue;
            const engine::Vector3 p = rb->Position();
            const engine::Vector3 v = rb->Velocity();
            if (v.z > -0.5f || p.z < boyAt.z - 0.3f) continue;  // not coming, or past him
            const float t = std::max(0.0f, (p.z - spot.z) / -v.z);
            if (t < soonest) {
                soonest = t;
                next = ball;
            }
        }
    if (!next) return out;
    const engine::Vector3 p = next->RigidBody()->Position();
    const engine::Vector3 v = next->RigidBody()->Velocity();
    const float crossX = std::clamp(p.x + v.x * soonest, boyAt.x - chaseWidth, boyAt.x + chaseWidth);
    out.ballComing = true;
    out.gap = crossX - spot.x;
    if (out.gap > tolerance) out.side = 1;
    if (out.gap < -tolerance) out.side = -1;
    return out;
}
