#include "game/bot/BotGestures.h"

#include "engine/core/Object.h"
#include "game/balls/Ball.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"

BotGesture BotGestures::Next(const GameData& data, bool fingerDown, engine::Vector2 fingerAt, float screenWidth) {
    BotGesture g;
    switch (phase_) {
        case Phase::TapLift:
            // The bot pressed again where the finger rests: that press was the tap.
            phase_ = Phase::Idle;
            return g;
        case Phase::FlickLift:
            // The bot put the finger down again where it rests (it asks only with the finger
            // down): that press starts the flick.
            if (!fingerDown) return g;
            flickFrom_ = fingerAt;
            flickStep_ = 0;
            phase_ = Phase::FlickMove;
            [[fallthrough]];
        case Phase::FlickMove: {
            flickStep_ += 1;
            const float dx = flickSide_ * flickWidthShare * screenWidth * static_cast<float>(flickStep_) /
                             static_cast<float>(flickFrames > 0 ? flickFrames : 1);
            if (flickStep_ >= flickFrames) phase_ = Phase::FlickEnd;
            g.kind = BotGesture::Kind::Move;
            g.at = flickFrom_ + engine::Vector2(dx, 0.0f);
            return g;
        }
        case Phase::FlickEnd:
            phase_ = Phase::Idle;
            g.kind = BotGesture::Kind::Lift;
            return g;
        case Phase::Idle:
            break;
    }
    const Boy* boy = data.boy.Get();
    if (!boy) return g;
    // A marked ball still in play and no counter hit running: a fresh press strikes it back.
    const Ball* marked = data.BallForCounterHit.Get();
    if (marked && marked->GetObject().ActiveInHierarchy() && !data.BoyPerformsCounterHit) {
        ++taps_;
        phase_ = Phase::TapLift;
        g.kind = BotGesture::Kind::Lift;
        return g;
    }
    // Enough fever energy and nothing running: a flick towards the middle of the field.
    const bool busy = data.BoyPerformsCounterHit || data.BoySuperSwing || data.BoyPerformsSuperSwing ||
                      boy->SuperSpinIsOn() || boy->IsMovingToNextZone() || data.FeverMode;
    const float needed = flickEnergyShare * static_cast<float>(data.maxEnergyCounter);
    if (!busy && data.energyCounter > 0 && static_cast<float>(data.energyCounter) >= needed) {
        ++flicks_;
        flickSide_ = boy->GetTransform().Position().x <= 0.0f ? 1.0f : -1.0f;
        phase_ = Phase::FlickLift;
        g.kind = BotGesture::Kind::Lift;
        return g;
    }
    return g;
}
