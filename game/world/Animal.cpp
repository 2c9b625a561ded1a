/*
 * Moves an animal by one routine at a time, held in animation. The first enabling starts Bob in
 * coordinates local to the parent; ReleaseAnim detaches the animal and replaces the bob with Rise,
 * which ends by starting a new Bob at the height reached.
 */
#include "game/world/Animal.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

void Animal::OnCreate() {
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->GetGameData();
}

// Only the first enabling starts the bob; later ones leave animation alone.
void Animal::OnEnable() {
    if (started_) return;
    started_ = true;
    StopRoutine(animation);
    animation = StartRoutine(Bob());
}

float Animal::IdleDistance() const {
    const GameData* data = gameData.Get();
    return data ? data->animalIdleMoveDistance : 2.0f;
}

// The first move covers the distance once, later ones twice: with centre 5 and distance 2 it goes
// 5 to 7, then 7 to 3 and back.
engine::Routine Animal::Bob() {
    // Local coordinates: in the cage the animal bobs with it while the target drifts and sinks.
    engine::Transform& t = GetTransform();
    centre_ = t.LocalPosition();
    engine::Vector3 start = centre_;
    bool up = engine::Random::Value() > 0.5f;
    float elapsed = 0.0f;
    while (true) {
        elapsed += engine::Time::DeltaTime();
        const float goal = centre_.y + (up ? IdleDistance() : -IdleDistance());
        const float f = idleMoveTimer > 0.0f ? engine::Clamp01(elapsed / idleMoveTimer) : 1.0f;
        // The position is read anew each frame and only y replaced, so sideways moves made
        // elsewhere survive.
        engine::Vector3 p = t.LocalPosition();
        p.y = engine::Lerp(start.y, goal, f);
        t.SetLocalPosition(p);
        if (elapsed > idleMoveTimer) {
            start = t.LocalPosition();
            up = !up;
            elapsed = 0.0f;
        }
        co_await engine::NextFrame{};
    }
}

void Animal::ReleaseAnim() {
    if (released_) return;
    released_ = true;
    GetTransform().SetParent(nullptr, true);
    if (engine::Object* effects = releaseEffects.Get()) effects->SetActive(true);
    // Bob and Rise both write the position, so the bob must end before the rise starts.
    StopRoutine(animation);
    if (GetObject().ActiveInHierarchy()) animation = StartRoutine(Rise());
}

engine::Routine Animal::Rise() {
    const GameData* data = gameData.Get();
    const float distance = data ? data->animalMoveUpDistance : 10.0f;
    const engine::Vector3 from = GetTransform().Position();
    const engine::Vector3 to = from + engine::axis::up * distance;
    float elapsed = 0.0f;
    // The first frame that begins with the rise's time used up starts the new bob.
    while (elapsed < idleMoveUpTimer) {
        elapsed += engine::Time::DeltaTime();
        GetTransform().SetPosition(engine::Lerp(from, to, idleMoveUpTimer > 0.0f ? elapsed / idleMoveUpTimer : 1.0f));
        co_await engine::NextFrame{};
    }
    animation = StartRoutine(Bob());
}
