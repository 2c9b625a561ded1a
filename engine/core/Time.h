#pragma once
// The two clocks of the game. Game time is real time multiplied by the time scale; real time is not
// scaled. Headless runs advance both by a fixed frame time, so a seed reproduces a run exactly.

namespace engine {

class Time {
public:
    // Seconds of game time the current frame covers (the physics step inside a physics step).
    static float DeltaTime();
    // Seconds of real time the current frame covers.
    static float UnscaledDeltaTime();
    // Seconds of game time since start.
    static double TimeSinceStart();
    // Seconds of real time since start.
    static double RealTimeSinceStart();
    // Game time multiplier (0 freezes game time, no physics step runs).
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Length of one physics step in seconds of game time; 0 runs no step.
    static float PhysicsStep();
    static void SetPhysicsStep(float seconds);
    // Frames begun since start.
    static unsigned long long FrameCount();
    // True while the engine runs physics-step hooks.
    static bool InPhysicsStep();
    // Frame pacing requests: a target of -1 means as fast as vsync or the platform allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static int VSyncCount();
    static void SetVSyncCount(int count);
    // Longest frame the game clock accepts, in seconds; longer hitches are cut.
    static float MaximumDeltaTime();
};

// The engine's write access to the clocks.
class TimeControl {
public:
    static void Reset();
    // Starts a frame that took realSeconds of real time.
    static void BeginFrame(float realSeconds);
    static void SetInPhysicsStep(bool inStep);
};

}  // namespace engine
