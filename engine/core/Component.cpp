#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->transform; }
Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    object_->GetScene().SetComponentEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_ || !object_->ActiveInHierarchy()) {
        Log::Warning("Routine not started: object '" + (object_ ? object_->Name() : std::string("?")) +
                     "' is inactive");
        return {};
    }
    return RoutineScheduler::Current().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (auto state = handle.Lock()) RoutineScheduler::Current().Stop(state);
    handle.Reset();
}

void Component::StopAllRoutines() { RoutineScheduler::Current().StopAll(this); }

}  // namespace engine
