#pragma once
// What the bot's finger does beyond steering: a fresh press when a ball is marked for a counter
// hit (the press strikes it back), and a flick across a quarter of the screen when the fever has
// built up energy (the flick starts a super swing that spends it). The answer is a pointer action
// for this frame; the bot's finger carries it out, so the batter is moved only by the pointer.
#include "engine/math/Math.h"

class GameData;

struct BotGesture {
    enum class Kind { Steer, Lift, Move };
    Kind kind = Kind::Steer;  // Steer: nothing special this frame; Lift: raise the finger; Move: to `at`
    engine::Vector2 at{0.0f, 0.0f};
};

class BotGestures {
public:
    // Share of maxEnergyCounter the fever must reach before the bot spends it on a super swing:
    // spending every first point would keep fever from ever coming.
    float flickEnergyShare = 0.5f;
    // Share of the screen width a flick crosses (the trigger needs 0.2), and the frames it takes
    // (the trigger allows 0.15 s: 9 frames at 60).
    float flickWidthShare = 0.3f;
    int flickFrames = 3;

    // This frame's action. fingerDown and fingerAt: the bot's finger now; screenWidth in pixels.
    BotGesture Next(const GameData& data, bool fingerDown, engine::Vector2 fingerAt, float screenWidth);
    // Times it asked for a counter hit and for a super swing (tests).
    int Taps() const { return taps_; }
    int Flicks() const { return flicks_; }

private:
    enum class Phase { Idle, TapLift, FlickLift, FlickMove, FlickEnd };
    Phase phase_ = Phase::Idle;
    engine::Vector2 flickFrom_{0.0f, 0.0f};
    float flickSide_ = 1.0f;
    int flickStep_ = 0;
    int taps_ = 0;
    int flicks_ = 0;
};
