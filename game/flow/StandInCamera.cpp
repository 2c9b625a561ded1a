/*
 * Keeps an anchor point that trails the batter's ground position, and on each late update places
 * the camera at the anchor plus offset and turns it towards the anchor plus lookAhead, so position
 * and view move together.
 */
#include "game/flow/StandInCamera.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

void StandInCamera::SnapTo(const engine::Vector3& batterPosition) {
    anchor_ = batterPosition;
    GetTransform().SetPosition(anchor_ + offset);
    GetTransform().LookAt(anchor_ + lookAhead);
}

void StandInCamera::OnStart() { SnapTo(BatterPosition()); }

void StandInCamera::OnLateUpdate() {
    const engine::Vector3 target = BatterPosition();
    if (engine::Distance(target, anchor_) > snapDistance) {
        SnapTo(target);
        return;
    }
    // The exponential makes the glide independent of the frame rate: at rate 3, a 1/60 s frame
    // covers about 4.9% of the gap, and a zero delta moves nothing.
    const float t = 1.0f - std::exp(-followRate * engine::Time::DeltaTime());
    anchor_ = engine::Lerp(anchor_, target, t);
    GetTransform().SetPosition(anchor_ + offset);
    GetTransform().LookAt(anchor_ + lookAhead);
}

engine::Vector3 StandInCamera::BatterPosition() const {
    GameManager* gm = GameManager::instance();
    const GameData* data = gm ? gm->GetGameData() : nullptr;
    const Boy* boy = data ? data->boy.Get() : nullptr;
    // Only the batter's ground position matters: his height must not tilt the view.
    if (!boy) return engine::Vector3(0.0f);
    engine::Vector3 p = boy->GetTransform().Position();
    p.y = 0.0f;
    return p;
}
