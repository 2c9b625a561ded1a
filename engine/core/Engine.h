#pragma once
// The engine: scenes, routines, the frame loop and the systems (physics, rendering, ...) plugged
// into it. One engine runs at a time; game code reaches it through the free functions below.
//
// Frame order: physics steps (each: per-step hooks, simulation and contact events, routines
// waiting for the step) -> per-frame hooks -> routines -> after-frame hooks -> render ->
// end-of-frame routines -> deferred destruction -> scene changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

namespace engine {

// A subsystem driven by the frame loop. Override the passes it takes part in.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Start of the frame, before any hook (input, finished HTTP requests, ...).
    virtual void BeginFrame() {}
    // Advances the simulation by one step of `seconds` and reports contacts.
    virtual void PhysicsStep(float /*seconds*/) {}
    // Draws the frame.
    virtual void Render() {}
    // After deferred destruction and scene changes.
    virtual void EndFrame() {}
    // The active scene is about to be destroyed (drop handles into it).
    virtual void SceneUnloading(Scene& /*scene*/) {}
};

struct EngineOptions {
    bool headless = true;
    // Frame length of headless runs, in seconds of real time.
    float fixedFrameTime = 1.0f / 60.0f;
    // Physics steps at most per frame; the rest of a long frame is dropped.
    int maxPhysicsStepsPerFrame = 8;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or nullptr.
    static Engine* Current();

    const EngineOptions& Options() const { return options_; }
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    SceneLoader& Scenes() { return loader_; }
    RoutineScheduler& Routines() { return routines_; }

    // Runs one frame that took realSeconds of real time.
    void Frame(float realSeconds);
    // Runs frames of the fixed frame time (headless runs and tests).
    void RunFrames(int count);
    // Runs fixed frames until the condition holds or maxFrames ran; true when it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    // Systems are called in the order they were added and destroyed in reverse.
    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;

    // Holds the active scene while something full-screen runs over it (an advertisement): its
    // hooks, routines, physics steps and delayed destructions wait, while the persistent objects
    // run on. The time scale is not touched; when the hold ends, the held scene's timed waits and
    // delayed destructions resume with the time they had left. A scene change ends the hold.
    void HoldActiveScene(bool held);
    bool ActiveSceneHeld() const { return heldScene_ != nullptr && heldScene_ == active_.get(); }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    friend class SceneLoader;
    void ReplaceActiveScene(std::unique_ptr<Scene> scene);

    EngineOptions options_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    SceneLoader loader_{*this};
    float physicsAccumulator_ = 0.0f;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
    const Scene* heldScene_ = nullptr;
    double heldSinceGame_ = 0.0;
    double heldSinceReal_ = 0.0;
};

// --- free functions game code uses ---

// New empty object in the active scene (or under parent, in its scene).
Object& CreateObject(std::string name, Object* parent = nullptr);
// Builds a template in the active scene (or under parent, in its scene).
Object& Instantiate(const TemplateRef& t, const Vector3& position = Vector3(0.0f),
                    const Quaternion& rotation = kIdentity, Object* parent = nullptr);
// First active object with the tag in the active scene, then among persistent objects.
Object* FindWithTag(const std::string& tag);
std::vector<Object*> FindObjectsWithTag(const std::string& tag);
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// --- template implementations ---

template <class T, class... Args>
T& Engine::AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
}

template <class T>
T* Engine::GetSystem() const {
    for (const auto& s : systems_)
        if (T* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (T* t = e->ActiveScene().FindObjectOfType<T>(includeInactive)) return t;
    return e->PersistentScene().FindObjectOfType<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    Engine* e = Engine::Current();
    if (!e) return out;
    out = e->ActiveScene().FindObjectsOfType<T>(includeInactive);
    for (T* t : e->PersistentScene().FindObjectsOfType<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace engine
