#pragma once
// The coin picture that the level-passed screen's multiplier animation sends to the coin counter:
// a first short flight out along its push, a pause, then a second flight to wherever the counter
// is at that moment (read every frame), a coin-collect sound at the end of each flight, and gone.
// It lives in the interface: positions are canvas units of its parent (origin bottom left), and
// every duration counts game time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
}

class SpawnedMultCoin : public engine::Component {
public:
    float firstPushTimerMin = 0.15f, firstPushTimerMax = 0.3f;          // seconds of the first flight
    float firstPushFinishPauseMin = 0.2f, firstPushFinishPauseMax = 0.4f;  // seconds between the flights
    float secondPushTimerMin = 0.2f, secondPushTimerMax = 0.4f;          // seconds of the second flight
    // The coin counter it flies to (its rectangle's centre); without it, finishPosition.
    engine::Ref<engine::Object> finishPoint;
    engine::Vector2 finishPosition{0.0f};
    engine::Vector2 firstPushVector{0.0f};  // offset of the first flight, canvas units
    engine::Vector2 firstPushPoint{0.0f};   // end of the first flight, set when it starts

    // Sets the target and the first flight's offset (before the coin's first frame).
    void InitCoin(const engine::Ref<engine::Object>& finish, engine::Vector2 fallbackFinish, engine::Vector2 moveVector);
    bool Arrived() const { return arrived_; }
    // The finish as it stands now.
    engine::Vector2 FinishNow() const;

protected:
    void OnStart() override;

private:
    engine::Routine Fly();
    engine::Vector2 Position() const;
    void Place(engine::Vector2 at);
    bool arrived_ = false;
};
