#pragma once
// Base of every behaviour attached to an object. Override only the hooks you need.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    // Enables or disables the hooks of this component (the object stays as it is).
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Readable name of the component's class for tools and logs: the class name without its
    // namespaces ("BoxCollider", "Ball"). A class may answer a name of its own.
    virtual std::string TypeName() const;

    // --- routines owned by this component ---
    // Starts a routine at once; it runs until its first wait before this returns.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one routine; an empty or finished handle is ignored.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    // --- lifecycle hooks, in the order the engine calls them ---
    // Once, when the object is first active (for templates: after the whole tree is built).
    virtual void OnCreate() {}
    // Each time the component becomes enabled on an active object.
    virtual void OnEnable() {}
    // Once, before the first frame or physics step the component takes part in.
    virtual void OnStart() {}
    // Each physics step, before the simulation advances.
    virtual void OnPhysicsStep() {}
    // Each frame.
    virtual void OnUpdate() {}
    // Each frame, after every OnUpdate and the frame's routines.
    virtual void OnLateUpdate() {}
    // Each time the component stops being enabled on an active object.
    virtual void OnDisable() {}
    // Once, when the component or its object is destroyed (only if OnCreate ran).
    virtual void OnDestroy() {}

public:
    // --- physics notifications (called by the physics module) ---
    virtual void OnContactEnter(const Collision&) {}
    virtual void OnContactExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class Object;
    friend class Scene;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;      // OnCreate has run
    bool started_ = false;      // OnStart has run
    bool startQueued_ = false;  // waiting in the scene's start list
    bool live_ = false;         // OnEnable has run without a matching OnDisable
    bool destroyQueued_ = false;
};

}  // namespace engine
