/*
 * Holds one set of clocks for the whole program. TimeControl::BeginFrame advances them once per
 * frame, and the Time functions read them or change the scale, step and pacing settings.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clocks {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    // Running totals are doubles because a float near 100000 seconds moves in steps of about
    // 0.008, too coarse to add up frame times.
    double gameTime = 0.0;
    double realTime = 0.0;
    float scale = 1.0f;
    float physicsStep = 0.02f;
    unsigned long long frame = 0;
    bool inPhysicsStep = false;
    int targetFrameRate = -1;
    int vsync = 1;
};
Clocks& C() {
    static Clocks clocks;
    return clocks;
}
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
}  // namespace

float Time::DeltaTime() { return C().inPhysicsStep ? C().physicsStep : C().delta; }
float Time::UnscaledDeltaTime() { return C().unscaledDelta; }
double Time::TimeSinceStart() { return C().gameTime; }
double Time::RealTimeSinceStart() { return C().realTime; }
float Time::TimeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = std::max(0.0f, scale); }
float Time::PhysicsStep() { return C().physicsStep; }
void Time::SetPhysicsStep(float seconds) { C().physicsStep = std::max(0.0f, seconds); }
unsigned long long Time::FrameCount() { return C().frame; }
bool Time::InPhysicsStep() { return C().inPhysicsStep; }
int Time::TargetFrameRate() { return C().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { C().targetFrameRate = fps; }
int Time::VSyncCount() { return C().vsync; }
void Time::SetVSyncCount(int count) { C().vsync = count; }
float Time::MaximumDeltaTime() { return kMaximumDeltaTime; }

void TimeControl::Reset() { C() = Clocks{}; }

void TimeControl::BeginFrame(float realSeconds) {
    Clocks& c = C();
    realSeconds = std::max(0.0f, realSeconds);
    c.unscaledDelta = realSeconds;
    c.realTime += realSeconds;
    // The cut comes before the scale: a 0.5 second hitch at scale 2 gives about 0.667 seconds of
    // game time, while the real clock still advances by 0.5.
    c.delta = std::min(realSeconds, kMaximumDeltaTime) * c.scale;
    c.gameTime += c.delta;
    ++c.frame;
}

void TimeControl::SetInPhysicsStep(bool inStep) { C().inPhysicsStep = inStep; }

}  // namespace engine
