/*
 * Connects a component to its owning object, the object's scene and the routine scheduler.
 * Switching it on or off is handed to the scene, while being active also depends on the object's
 * hierarchy. Routines start in the component's name, which lets StopAllRoutines end them by owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->transform; }
Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::SetEnabled(bool enabled) {
    // An unchanged value returns here, so the scene hears only of real changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    object_->GetScene().SetComponentEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer is released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // Drop the namespaces (and enclosing classes) of the outermost name; template arguments keep theirs.
    int depth = 0;
    // For engine::Box<engine::Ball>, start becomes 8 at the first "::"; the second lies at depth 1
    // and is skipped, giving Box<engine::Ball>.
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own enabled flag is not tested here.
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
