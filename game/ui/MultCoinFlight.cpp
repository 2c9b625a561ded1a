/*
 * Flies one coin from its anchored position at InitCoin to the finish point while it shrinks to
 * 0.65 of full size, then destroys the coin's object; frames before InitCoin change nothing.
 */
#include "game/ui/MultCoinFlight.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void MultCoinFlight::InitCoin(engine::Vector2 finish, engine::Vector2 push) {
    engine::RectTransform* rect = GetObject().GetComponent<engine::RectTransform>();
    start_ = rect ? rect->anchoredPosition : engine::Vector2(0.0f);
    finish_ = finish;
    push_ = push * 60.0f;  // per second
    t_ = 0.0f;
    flying_ = true;
    arrived_ = false;
}

void MultCoinFlight::OnUpdate() {
    if (!flying_) return;
    t_ += engine::Time::DeltaTime();
    const float u = std::min(1.0f, t_ / kPullTime);
    // The push's drift (integral of a linearly fading velocity) plus a pull that eases in.
    const float drift = t_ * (1.0f - 0.5f * u) * (1.0f - u);
    const float pull = u * u * (3.0f - 2.0f * u);
    // At u = 1 the drift is 0 and the pull is 1, so the coin ends exactly on finish_ whatever the
    // push and however late the last frame.
    const engine::Vector2 p = start_ + push_ * drift * 0.5f + (finish_ - start_) * pull;
    if (engine::RectTransform* rect = GetObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition = p;
    const float s = 1.0f - 0.35f * u;
    GetObject().transform.SetLocalScale(engine::Vector3(s, s, 1.0f));
    if (u >= 1.0f) {
        flying_ = false;
        arrived_ = true;
        GetObject().GetScene().Destroy(GetObject());
    }
}
