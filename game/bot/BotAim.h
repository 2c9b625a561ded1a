#pragma once
// How the bot decides where the batter should go: it picks the incoming ball that reaches the bat
// first, predicts where that ball crosses the depth of the bat's sweet spot, and asks for a step
// towards that point while the sweet spot is off it. The answer is a side for the finger; the
// batter is moved only by the drag that side makes.
#include "engine/math/Math.h"

class GameData;

struct BotAimResult {
    int side = 0;           // -1 step left, +1 step right, 0 stand
    bool ballComing = false;
    float gap = 0.0f;       // world units from the sweet spot to the predicted crossing (x)
};

class BotAim {
public:
    // World units across between the sweet spot and the ball's path within which he stands.
    float tolerance = 0.3f;
    // World units he chases a ball beside himself at most (a ball far wide misses him anyway).
    float chaseWidth = 6.0f;

    BotAimResult Decide(const GameData& data) const;
};
