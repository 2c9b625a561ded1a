/*
 * Flies a coin in one routine: InitCoin stores the target and the push, OnStart fixes the end of
 * the first flight from where the coin then stands, and Fly moves it, pauses and moves it again.
 * InitCoin has to come before OnStart, because the push is read there. Fly destroys the coin's
 * object at the end, so holders should keep a checked reference.
 */
#include "game/world/SpawnedMultCoin.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

namespace {

void CoinCollectSound() {
    if (GameManager* gm = GameManager::instance())
        if (GameData* data = gm->GetGameData())
            if (AudioManager* audio = data->audioManager.Get()) audio->PlayCoinCollect();
}

}  // namespace

void SpawnedMultCoin::InitCoin(const engine::Ref<engine::Object>& finish, engine::Vector2 fallbackFinish,
                               engine::Vector2 moveVector) {
    finishPoint = finish;
    finishPosition = fallbackFinish;
    firstPushVector = moveVector;
}

// Falls back to finishPosition when the counter is gone or has no rectangle, so a coin in flight
// still has somewhere to land.
engine::Vector2 SpawnedMultCoin::FinishNow() const {
    if (const engine::Object* o = finishPoint.Get())
        if (const auto* rect = o->GetComponent<engine::RectTransform>()) return rect->Rect().Center();
    return finishPosition;
}

engine::Vector2 SpawnedMultCoin::Position() const {
    const auto* rect = GetObject().GetComponent<engine::RectTransform>();
    return rect ? rect->anchoredPosition : engine::Vector2(0.0f);
}

void SpawnedMultCoin::Place(engine::Vector2 at) {
    if (auto* rect = GetObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition = at;
    // An interface coin keeps its depth at 0, so it never slides behind the screen it flies over.
    engine::Vector3 local = GetObject().transform.LocalPosition();
    local.z = 0.0f;
    GetObject().transform.SetLocalPosition(local);
}

void SpawnedMultCoin::OnStart() {
    firstPushPoint = Position() + firstPushVector;
    GetObject().transform.SetLocalRotation(engine::kIdentity);
    StartRoutine(Fly());
}

engine::Routine SpawnedMultCoin::Fly() {
    const engine::Vector2 start = Position();
    const float first = engine::Random::Range(firstPushTimerMin, firstPushTimerMax);
    for (float t = 0.0f;;) {
        t += engine::Time::DeltaTime();
        // The clamp makes the last step land exactly on the end: with a 0.2 second flight, t =
        // 0.21 gives k = 1, not 1.05. A zero duration goes straight to 1 without dividing.
        const float k = first > 0.0f ? std::clamp(t / first, 0.0f, 1.0f) : 1.0f;
        Place(start + (firstPushPoint - start) * k);
        if (k >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    CoinCollectSound();
    co_await engine::WaitGameTime{engine::Random::Range(firstPushFinishPauseMin, firstPushFinishPauseMax)};
    const engine::Vector2 from = Position();
    const float second = engine::Random::Range(secondPushTimerMin, secondPushTimerMax);
    for (float t = 0.0f;;) {
        t += engine::Time::DeltaTime();
        // Since k scales the way from a fixed start to the present finish, k = 1 lands on the
        // counter even if it moved during the flight.
        const float k = second > 0.0f ? std::clamp(t / second, 0.0f, 1.0f) : 1.0f;
        // The counter is read every frame: a coin follows it if it moves.
        Place(from + (FinishNow() - from) * k);
        if (k >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    CoinCollectSound();
    arrived_ = true;
    engine::Destroy(&GetObject());
}
