/*
 * Owns a persistent and an active scene and drives them, the systems and the routines through each
 * frame. Frame keeps a fixed order: start hooks, physics steps paid from accumulated time,
 * updates, rendering, destroys, then the loader. A held active scene is left out of the scene
 * passes while the persistent one still runs. The free functions reach the current engine through
 * a global pointer.
 */
#include "engine/core/Engine.h"

#include "engine/core/Time.h"
#include "engine/platform/HttpClient.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

// previous_ is saved before g_engine is overwritten, so engines can nest and must be destroyed in
// reverse order of creation.
Engine::Engine(EngineOptions options) : options_(options), previous_(g_engine) {
    TimeControl::Reset();
    persistent_ = std::make_unique<Scene>("Persistent");
    active_ = std::make_unique<Scene>("Empty");
    Scene::SetPersistent(persistent_.get());
    g_engine = this;
}

Engine::~Engine() {
    // Scenes go before the systems and the scheduler their hooks still use.
    for (auto& s : systems_) s->SceneUnloading(*active_);
    active_.reset();
    persistent_.reset();
    routines_.StopEverything();
    while (!systems_.empty()) systems_.pop_back();
    g_engine = previous_;
    Scene::SetPersistent(previous_ ? &previous_->PersistentScene() : nullptr);
}

void Engine::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
    for (auto& s : systems_) s->SceneUnloading(*active_);
    active_.reset();  // runs the old scene's disable and destroy hooks
    active_ = std::move(scene);
}

void Engine::HoldActiveScene(bool held) {
    if (held == ActiveSceneHeld()) return;
    if (held) {
        heldScene_ = active_.get();
        heldSinceGame_ = Time::TimeSinceStart();
        heldSinceReal_ = Time::RealTimeSinceStart();
        routines_.SetHeldScene(heldScene_);
        return;
    }
    // Pending waits and delayed destroys are shifted by the time spent held: held at game time 10
    // and released at 14, the shift is 4.
    const double game = Time::TimeSinceStart() - heldSinceGame_;
    const double real = Time::RealTimeSinceStart() - heldSinceReal_;
    routines_.ShiftWaits(*active_, game, real);
    active_->ShiftDelayedDestroys(game);
    routines_.SetHeldScene(nullptr);
    heldScene_ = nullptr;
}

void Engine::Frame(float realSeconds) {
    TimeControl::BeginFrame(realSeconds);
    if (heldScene_ != nullptr && heldScene_ != active_.get()) {
        // The held scene was replaced: nothing of it is left to hold.
        routines_.SetHeldScene(nullptr);
        heldScene_ = nullptr;
    }
    // Read once, so a hold or release made during the frame alters the scene passes from the next
    // frame.
    const bool held = ActiveSceneHeld();
    for (auto& s : systems_) s->BeginFrame();
    // Answers of background requests reach game code here, on the main thread.
    HttpClient::Shared().DeliverCompleted();

    Scene* scenes[2] = {persistent_.get(), active_.get()};
    // Fetches both pointers anew on each pass, because a hook may have replaced the active scene
    // since the last one.
    auto forScenes = [&](auto fn) {
        scenes[0] = persistent_.get();
        scenes[1] = held ? nullptr : active_.get();
        for (Scene* sc : scenes)
            if (sc) fn(*sc);
    };
    forScenes([](Scene& sc) { sc.RunStarts(); });

    if (!held) physicsAccumulator_ += Time::DeltaTime();
    int steps = 0;
    for (;;) {
        const float step = Time::PhysicsStep();
        // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for the next
        // frame; the small tolerance still counts a sum that rounding left just short of a step.
        if (held || step <= 0.0f || physicsAccumulator_ + 1e-6f < step) break;
        if (steps == options_.maxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0.0f;  // too far behind: drop the rest rather than spiral
            break;
        }
        TimeControl::SetInPhysicsStep(true);
        forScenes([](Scene& sc) { sc.RunStarts(); });
        forScenes([](Scene& sc) { sc.RunPhysicsStepHooks(); });
        for (auto& s : systems_) s->PhysicsStep(step);
        routines_.ResumePhysicsWaits();
        TimeControl::SetInPhysicsStep(false);
        physicsAccumulator_ -= step;
        ++steps;
    }
    // With stepping switched off, saved time is cleared so that switching it on again causes no
    // burst of steps.
    if (Time::PhysicsStep() <= 0.0f) physicsAccumulator_ = 0.0f;

    forScenes([](Scene& sc) { sc.RunStarts(); });
    forScenes([](Scene& sc) { sc.RunUpdate(); });
    routines_.ResumeFrameWaits();
    forScenes([](Scene& sc) { sc.RunLateUpdate(); });
    for (auto& s : systems_) s->Render();
    routines_.ResumeEndOfFrame();
    forScenes([](Scene& sc) { sc.ProcessDestroys(); });
    loader_.EndOfFrame();
    for (auto& s : systems_) s->EndFrame();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(options_.fixedFrameTime);
}

// The condition is tested before each frame and once more after the last, so a maxFrames of 0
// still tests it once.
bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Frame(options_.fixedFrameTime);
    }
    return condition();
}

// --- free functions ---

Object& CreateObject(std::string name, Object* parent) {
    // A child joins its parent's scene, which may be the persistent one; without a parent an
    // engine must be current.
    Scene& scene = parent ? parent->GetScene() : Engine::Current()->ActiveScene();
    return scene.CreateObject(std::move(name), parent);
}

Object& Instantiate(const TemplateRef& t, const Vector3& position, const Quaternion& rotation, Object* parent) {
    Scene& scene = parent ? parent->GetScene() : Engine::Current()->ActiveScene();
    return scene.Instantiate(t, position, rotation, parent);
}

Object* FindWithTag(const std::string& tag) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    // The active scene wins when both scenes hold a match.
    if (Object* o = e->ActiveScene().FindWithTag(tag)) return o;
    return e->PersistentScene().FindWithTag(tag);
}

std::vector<Object*> FindObjectsWithTag(const std::string& tag) {
    std::vector<Object*> out;
    Engine* e = Engine::Current();
    if (!e) return out;
    out = e->ActiveScene().FindObjectsWithTag(tag);
    for (Object* o : e->PersistentScene().FindObjectsWithTag(tag)) out.push_back(o);
    return out;
}

}  // namespace engine
