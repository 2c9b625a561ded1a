/*
 * Grows the coin from nothing each time it is enabled and handles the batter's touch. OnEnable
 * takes the current scale as the target of PopRoutine, so the coin has to be at full size whenever
 * it is switched off; the pick-up restores it for that reason.
 */
#include "game/world/CoinBehavior.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"

using engine::Vector3;

void CoinBehavior::OnEnable() {
    if (GameManager* gm = GameManager::instance()) {
        if (!gameData) gameData = gm->gameData;
        if (!gameCore) gameCore = gm->gameCore;
    }
    startScale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(Vector3(0.0f));
    // Ends a growth left from an earlier enable, so that two routines do not write the scale at
    // once.
    StopRoutine(popRoutine_);
    popRoutine_ = StartRoutine(PopRoutine());
}

engine::Routine CoinBehavior::PopRoutine() {
    // With a timer of 0.5 the coin is at a quarter of its size after 0.125 seconds. A timer of 0
    // skips the loop, and the full scale is set without waiting for a frame.
    for (float t = 0.0f; t < coinPopTimer;) {
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
        GetTransform().SetLocalScale(startScale * (coinPopTimer > 0.0f ? engine::Clamp01(t / coinPopTimer) : 1.0f));
    }
    GetTransform().SetLocalScale(startScale);
}

void CoinBehavior::OnTriggerEnter(engine::Collider& other) {
    const engine::Rigidbody* body = other.AttachedRigidbody();
    const bool boy = other.GetObject().CompareTag("Boy") || (body && body->GetObject().CompareTag("Boy"));
    // The coin is switched off at the end of a pick-up, so another of the batter's colliders
    // touching it afterwards is not paid again.
    if (!boy || !GetObject().ActiveSelf()) return;
    if (GameCore* core = gameCore.Get()) core->CoinCollected();
    if (engine::Object* effect = m_coinPickParticle.Get()) {
        Vector3 at = other.GetObject().transform.Position();
        if (GameData* data = gameData.Get())
            if (Boy* main = data->boy.Get()) at = main->GetTransform().Position();
        // Moved out from under the coin, because a child of an inactive object would not be shown.
        effect->transform.SetParent(gameData ? gameData->coinsParent.Get() : nullptr);
        effect->transform.SetPosition(at);
        // Shown again for every pick-up: a one-shot that switches itself off when done.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    // Back to the pool; the size it grew to is what the next placing starts from.
    GetTransform().SetLocalScale(startScale);
    GetObject().SetActive(false);
}
