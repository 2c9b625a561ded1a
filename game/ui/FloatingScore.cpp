/*
 * Runs the life of one rising notice as a single routine. SetScore fills both labels, chooses the
 * front colour, places the object and starts the routine. That routine grows the object in, holds
 * it, then moves it up and fades it before removing the object. Positions and start time are
 * stored first, because the routine and Age read them.
 */
#include "game/ui/FloatingScore.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
engine::Vector4 Mix(const engine::Vector4& a, const engine::Vector4& b, float k) { return a + (b - a) * k; }

}  // namespace

engine::RectTransform* FloatingScore::Rect() const { return GetObject().GetComponent<engine::RectTransform>(); }

void FloatingScore::SetScore(const std::string& text, const engine::Vector2& position, const engine::Vector2& finish) {
    if (engine::Text* shadow = _text.Get()) shadow->text = text;
    if (engine::Text* front = _forwardText.Get()) {
        front->text = text;
        // A full fever counter turns the notices red.
        const GameManager* gm = GameManager::instance();
        const GameData* data = gm ? gm->GetGameData() : nullptr;
        // The counter is read once, when the text is set, so a notice already in the air keeps its
        // colour if the fever fills later. Without game data the front is white.
        const bool full = data && data->energyCounter >= data->maxEnergyCounter;
        front->color = full ? engine::Vector4(1.0f, 0.0f, 0.0f, 1.0f) : engine::Vector4(1.0f);
    }
    if (engine::RectTransform* rect = Rect()) rect->anchoredPosition = position;
    finishPos = finish;
    startPos = position;
    spawnTime_ = engine::Time::TimeSinceStart();
    // Stops a notice still in flight before reusing it, so that two routines never work on the
    // same labels.
    StopRoutine(animation_);
    animation_ = StartRoutine(Animation());
}

engine::Routine FloatingScore::Animation() {
    engine::Text* shadow = _text.Get();
    engine::Text* front = _forwardText.Get();
    // The fade starts from whatever colours the labels have now, which keeps a red front red until
    // it fades. A missing label falls back to fadeColor.
    const engine::Vector4 shadowStart = shadow ? shadow->color : fadeColor;
    const engine::Vector4 frontStart = front ? front->color : fadeColor;
    // The object's present scale becomes the full size of the grow-in, so a different size has to
    // be set before SetScore.
    const float s = GetObject().transform.LocalScale().x;
    // With the defaults the rise takes 0.8 - 0.4 = 0.4 seconds.
    const float rise = moveUpTimer - growUpTimer;
    for (float t = 0.0f;;) {
        const float k = Clamp01(t / growUpTimer);
        GetObject().transform.SetLocalScale(engine::Vector3(s * k, s * k, s * k));
        if (t >= growUpTimer) break;
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    co_await engine::WaitGameTime{fadePause};
    for (float t = 0.0f;;) {
        // If the rise time is zero or negative, k is 1 at once: the single pass writes the end
        // state and the loop leaves, with no division by zero.
        const float k = rise > 0.0f ? Clamp01(t / rise) : 1.0f;
        if (engine::Text* sh = _text.Get()) sh->color = Mix(shadowStart, fadeColor, k);
        if (engine::Text* fr = _forwardText.Get()) fr->color = Mix(frontStart, fadeColor, k);
        // Only the height moves; x keeps its current value. From a height of 100 to 180, k = 0.5
        // gives 140.
        if (engine::RectTransform* rect = Rect())
            rect->anchoredPosition = engine::Vector2(rect->anchoredPosition.x, startPos.y + (finishPos.y - startPos.y) * k);
        if (t >= rise) break;
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    // The object is still used after Destroy, which therefore must not take it away immediately;
    // switching it off hides it in the meantime.
    engine::Destroy(&GetObject());
    GetObject().SetActive(false);
}

std::string FloatingScore::Text() const {
    const engine::Text* front = _forwardText.Get();
    return front ? front->text : std::string();
}

engine::Vector4 FloatingScore::FrontColour() const {
    const engine::Text* front = _forwardText.Get();
    return front ? front->color : engine::Vector4(0.0f);
}

engine::Vector4 FloatingScore::BackColour() const {
    const engine::Text* shadow = _text.Get();
    return shadow ? shadow->color : engine::Vector4(0.0f);
}

engine::Vector2 FloatingScore::Position() const {
    const engine::RectTransform* rect = Rect();
    return rect ? rect->anchoredPosition : engine::Vector2(0.0f);
}

// The x axis stands for all three, as the animation scales them alike.
float FloatingScore::Scale() const { return GetObject().transform.LocalScale().x; }

float FloatingScore::Age() const { return static_cast<float>(engine::Time::TimeSinceStart() - spawnTime_); }
