#pragma once
// One coin of the multiplier animation, flying in the interface: it starts with a push in a
// random direction that eases off while it is drawn ever harder to the finish point (the coin
// counter), and removes itself on arrival. Positions in canvas units of its parent, game time.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class MultCoinFlight : public engine::Component {
public:
    // Starts the flight from the object's position towards finish with a push (canvas units per
    // 1/60 s, as the push powers are given).
    void InitCoin(engine::Vector2 finish, engine::Vector2 push);
    bool Arrived() const { return arrived_; }

    static constexpr float kPullTime = 0.9f;  // seconds of game time until the coin is home

protected:
    void OnUpdate() override;

private:
    engine::Vector2 start_{0.0f}, finish_{0.0f}, push_{0.0f};
    float t_ = 0.0f;
    bool flying_ = false;
    bool arrived_ = false;
};
