#pragma once
// How the bot decides where the batter should go. Each frame it looks at the incoming balls and
// at the bat as it is (the blade's ends and its sweet spot), then tries a set of short plans for
// the finger (stand; step one way for n frames; step one way and then back) on a model of the
// batter: a step moves him by the game's step length and turns him by its turn rate, within his
// half turn to either side, and the bat turns with him about his position. Each plan is scored
// by what the soonest balls would meet along their paths: the sweet spot best, the rest of the
// blade next, his body worst. The first frame of the best plan is the answer; the next frame
// plans again. The answer is a side for the finger: the batter is moved only by the drag.
#include "engine/math/Math.h"

class GameData;

struct BotAimResult {
    int side = 0;            // -1 step left, +1 step right, 0 stand
    bool ballComing = false;
    float score = 0.0f;      // the chosen plan's score (0 with no ball to meet)
};

class BotAim {
public:
    // Balls planned for at once, soonest first; the later ones count less (they are planned for
    // again before they arrive).
    int ballsConsidered = 2;
    float laterBallWeight = 0.35f;

    BotAimResult Decide(const GameData& data) const;
};
