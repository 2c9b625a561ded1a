/*
 * Runs the life of one praise word as a single routine. SetPerfect stores the texts, spots and
 * start colours and then starts the routine, which goes through pop-in, rest and leaving, and
 * removes the object. Place is the one spot where position and scale are written, and the read
 * methods report what the object shows at that moment.
 */
#include "game/ui/FloatingPerfect.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

engine::Vector4 Mix(const engine::Vector4& a, const engine::Vector4& b, float k) { return a + (b - a) * k; }
engine::Vector2 Mix(const engine::Vector2& a, const engine::Vector2& b, float k) { return a + (b - a) * k; }

}  // namespace

engine::Text* FloatingPerfect::Shadow() const { return GetObject().GetComponent<engine::Text>(); }
engine::RectTransform* FloatingPerfect::Rect() const { return GetObject().GetComponent<engine::RectTransform>(); }

void FloatingPerfect::Place(const engine::Vector2& position, float scale) {
    if (engine::RectTransform* rect = Rect()) rect->anchoredPosition = position;
    GetObject().transform.SetLocalScale(engine::Vector3(scale, scale, scale));
}

void FloatingPerfect::SetPerfect(const std::string& word, const engine::Vector2& finish, const engine::Vector2& base,
                                 const engine::Vector2& appear, const engine::Vector4& frontColour,
                                 const engine::Vector4& backColour) {
    if (engine::Text* shadow = Shadow()) {
        shadow->text = word;
        shadow->color = backColour;
    }
    if (engine::Text* front = forwardText.Get()) {
        front->text = word;
        front->color = frontColour;
    }
    finishPoint = finish;
    basePoint = base;
    appearPoint = appear;
    fadeColor = backColour;
    // The word starts from its list colours (a higher streak shows a hotter word) and fades out
    // from them.
    frontStart_ = frontColour;
    backStart_ = backColour;
    spawnTime_ = engine::Time::TimeSinceStart();
    // A second call while the word is still moving replaces the running animation; otherwise two
    // routines would write the same position and scale.
    StopRoutine(animation_);
    animation_ = StartRoutine(FloatingPerfectAnimation());
}

engine::Routine FloatingPerfect::FloatingPerfectAnimation() {
    const float s = baseSizeMult;
    // Grow from nothing at the appear spot to full size at rest.
    for (float t = 0.0f;;) {
        // Halfway through the 0.2 seconds the word is midway between the two spots at half its
        // size.
        const float k = Clamp01(t / sizeIncrTimer);
        Place(Mix(appearPoint, basePoint, k), s * k);
        // The end is tested after placing, and k is clamped, so a long frame that overshoots still
        // leaves the word exactly at its resting spot and full size.
        if (t >= sizeIncrTimer) break;
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    co_await engine::WaitGameTime{fadePause};
    // Leave: drift to the finish spot, shrink to half, fade.
    for (float t = 0.0f;;) {
        const float k = Clamp01(t / fadeTimer);
        // The scale runs from s to half of s: with s = 1 and k = 0.5 it is 0.75.
        Place(Mix(basePoint, finishPoint, k), s + (0.5f * s - s) * k);
        // Both texts are looked up again on each pass, because the routine sleeps between frames
        // and a text may be gone when it wakes.
        if (engine::Text* shadow = Shadow()) shadow->color = Mix(backStart_, fadeColorBack, k);
        if (engine::Text* front = forwardText.Get()) front->color = Mix(frontStart_, fadeColorBack, k);
        if (t >= fadeTimer) break;
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    // Relies on the object staying usable after Destroy, since the next line still needs it;
    // switching it off takes the word out of view at once.
    engine::Destroy(&GetObject());
    GetObject().SetActive(false);
}

std::string FloatingPerfect::Word() const {
    const engine::Text* front = forwardText.Get();
    return front ? front->text : std::string();
}

// Without a front text the answer is transparent black, the same as a fully faded word with the
// default fadeColorBack.
engine::Vector4 FloatingPerfect::FrontColour() const {
    const engine::Text* front = forwardText.Get();
    return front ? front->color : engine::Vector4(0.0f);
}

engine::Vector4 FloatingPerfect::BackColour() const {
    const engine::Text* shadow = Shadow();
    return shadow ? shadow->color : engine::Vector4(0.0f);
}

engine::Vector2 FloatingPerfect::Position() const {
    const engine::RectTransform* rect = Rect();
    return rect ? rect->anchoredPosition : engine::Vector2(0.0f);
}

// One axis is enough, because Place writes the same factor to all three.
float FloatingPerfect::Scale() const { return GetObject().transform.LocalScale().x; }

// The subtraction is done in double and only the small result is narrowed, so a long session does
// not cost precision.
float FloatingPerfect::Age() const { return static_cast<float>(engine::Time::TimeSinceStart() - spawnTime_); }
