#pragma once
// Runs the routines of all components at their places in the frame.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Scene;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    // The scheduler of the running engine.
    static RoutineScheduler& Current();

    // Runs the routine until its first wait; the handle reads as running while it lasts.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    // Stops every routine the component owns.
    void StopAll(const Component* owner);
    // Stops everything (scene teardown).
    void StopEverything();

    // Resumes the routines whose frame waits (next frame, timed, condition) are over.
    void ResumeFrameWaits();
    // Resumes the routines waiting for the physics step that just ran.
    void ResumePhysicsWaits();
    // Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    // Routines owned by components of this scene are not resumed while it is held (nullptr: none).
    void SetHeldScene(const Scene* scene) { heldScene_ = scene; }
    // Moves the timed waits of the scene's routines later by the game and real seconds given.
    void ShiftWaits(const Scene& scene, double gameSeconds, double realSeconds);

    // Routines started and not yet over.
    int RunningCount() const;

    // Monotonic counter that orders waits against the phases that resume them.
    static unsigned long long NextSerial();

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);
    void Collect();
    template <class Ready>
    void ResumeWhere(Ready ready);

    bool Held(const RoutineState& state) const;

    std::vector<std::shared_ptr<RoutineState>> states_;
    RoutineScheduler* previous_ = nullptr;
    const Scene* heldScene_ = nullptr;
};

}  // namespace engine
