/*
 * Animates looping star bursts from a single clock. Build creates the sparks once, and OnEnable
 * rewinds the clock and makes them invisible. OnUpdate then computes position, alpha and size of
 * each spark from the time alone, so nothing is accumulated per spark. The rounds_ list remembers
 * which loop each burst is in, so that Place moves a burst just once per loop.
 */
#include "game/ui/FireWorks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector4;

void FireWorks::Build() {
    bursts_.clear();
    const Vector4 colours[] = {ScreenParts::Sunflower(), ScreenParts::Coral(), ScreenParts::Sky(), ScreenParts::Leaf()};
    for (int b = 0; b < kBursts; ++b) {
        Burst burst;
        engine::Object& root =
            ScreenParts::Rect(GetObject(), "Burst " + std::to_string(b), Vector2(0.5f, 0.5f), Vector2(10.0f)).GetObject();
        burst.root = &root;
        burst.colour = colours[b % 4];
        // The bursts start 0, 0.35, 0.7 and 1.05 seconds after the screen opens.
        burst.delay = 0.35f * static_cast<float>(b);
        for (int s = 0; s < kSparks; ++s) {
            engine::Image& spark = ScreenParts::Star(root, "Spark", Vector2(0.5f, 0.5f), 44.0f, Vector2(0.0f), burst.colour);
            burst.sparks.push_back(&spark);
        }
        bursts_.push_back(std::move(burst));
    }
    // A round of -1 matches no real round, so the first update after a burst's delay places it.
    // OnUpdate indexes this list by burst, so both must have the same length.
    rounds_.assign(bursts_.size(), -1);
}

void FireWorks::Place(Burst& burst, int round) {
    // Fixed spots around the card's top, varied by round, so no burst covers the texts.
    const Vector2 spots[] = {{-390.0f, 430.0f}, {390.0f, 460.0f}, {-400.0f, -330.0f}, {400.0f, -260.0f},
                             {-380.0f, 120.0f}, {390.0f, 200.0f}};
    // The burst's number comes from its address, so the argument must be an element of bursts_,
    // not a copy. Burst 1 in round 3 gives (2 + 3) % 6 = 5, the last spot; its radius is then 120
    // + 30 * (8 % 3) = 180.
    const int index = (static_cast<int>(&burst - bursts_.data()) * 2 + round) % 6;
    burst.centre = spots[index];
    burst.radius = 120.0f + 30.0f * static_cast<float>((index + round) % 3);
    if (engine::RectTransform* rect = burst.root ? burst.root->GetComponent<engine::RectTransform>() : nullptr)
        rect->anchoredPosition = burst.centre;
}

void FireWorks::OnEnable() {
    time_ = 0.0f;
    rounds_.assign(bursts_.size(), -1);
    for (Burst& burst : bursts_)
        for (auto& spark : burst.sparks)
            if (engine::Image* s = spark.Get()) s->color.w = 0.0f;
}

void FireWorks::OnUpdate() {
    time_ += engine::Time::UnscaledDeltaTime();
    for (size_t b = 0; b < bursts_.size(); ++b) {
        Burst& burst = bursts_[b];
        const float local = time_ - burst.delay;
        // Nothing is drawn before the delay is over; the sparks stay invisible because OnEnable
        // set their alpha to 0.
        if (local < 0.0f) continue;
        // One loop is 1.4 seconds of life plus 0.8 seconds of rest, 2.2 in all. At a local time of
        // 5.0 the burst is in round 2, 0.6 seconds in, so u is about 0.43.
        const float period = kBurstSeconds + 0.2f * static_cast<float>(kBursts);
        const int round = static_cast<int>(local / period);
        if (round != rounds_[b]) {
            rounds_[b] = round;
            Place(burst, round);
        }
        const float u = std::fmod(local, period) / kBurstSeconds;  // 0..1 while the burst lives
        for (size_t s = 0; s < burst.sparks.size(); ++s) {
            engine::Image* spark = burst.sparks[s].Get();
            if (!spark) continue;
            engine::RectTransform* rect = spark->GetObject().GetComponent<engine::RectTransform>();
            // During the rest u runs past 1, up to about 1.57, and the spark is kept hidden until
            // the next round.
            if (u > 1.0f) {
                spark->color.w = 0.0f;
                continue;
            }
            const float a = 2.0f * engine::kPi * static_cast<float>(s) / static_cast<float>(burst.sparks.size());
            const float open = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);  // fast, then slow
            // The twelve sparks leave 30 degrees apart. At u = 0.5 they have covered 87.5% of the
            // radius and sunk by 15 units.
            const Vector2 p(std::cos(a) * burst.radius * open, std::sin(a) * burst.radius * open - 60.0f * u * u);
            if (rect) rect->anchoredPosition = p;
            // Fully opaque for the first 70% of the life, then a linear fade: u = 0.85 gives an
            // alpha of one half.
            spark->color.w = u < 0.7f ? 1.0f : std::max(0.0f, 1.0f - (u - 0.7f) / 0.3f);
            const float size = 1.0f - 0.5f * u;
            spark->GetObject().transform.SetLocalScale(engine::Vector3(size, size, 1.0f));
        }
    }
}
