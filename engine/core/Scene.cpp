/*
 * Owns a scene's objects and takes their components through creation, enabling, start, frame hooks
 * and destruction. A new component reaches Enliven through ComponentAdded, directly or when a
 * batch ends, and is queued there for RunStarts; the Dispatch passes then call components that are
 * both live and started. Destroy only queues, and ProcessDestroys later runs the last hooks and
 * frees memory, so the raw pointers in the component lists hold during a pass.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
Scene* g_persistent = nullptr;
// Shared by all scenes. It starts at 1, so a caller that keeps 0 as its last seen version finds a
// difference at the first comparison.
unsigned long long g_structureVersion = 1;
void StructureChanged() { ++g_structureVersion; }
}  // namespace

unsigned long long Scene::StructureVersion() { return g_structureVersion; }

Scene* Scene::Persistent() { return g_persistent; }
void Scene::SetPersistent(Scene* scene) { g_persistent = scene; }

Scene::Scene(std::string name) : name_(std::move(name)) { StructureChanged(); }

Scene::~Scene() {
    StructureChanged();
    tearingDown_ = true;
    // Hooks may create or destroy more objects while we tear down; go until nothing is left.
    for (int pass = 0; pass < 16 && !objects_.empty(); ++pass) {
        // DestroyNow edits roots_, so the walk needs a copy. Its pointers stay valid because
        // Compact frees the dead only after the loop.
        std::vector<Object*> roots = roots_;
        for (Object* r : roots)
            if (!r->dead_) DestroyNow(*r);
        Compact();
    }
    if (g_persistent == this) g_persistent = nullptr;
    StructureChanged();
}

// --- building ----------------------------------------------------------------------------------

Object& Scene::CreateObject(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    roots_.push_back(&o);
    if (parent) {
        if (&parent->GetScene() != this) {
            Log::Error("CreateObject: parent '" + parent->Name() + "' belongs to another scene");
        } else {
            o.transform.SetParent(parent, false);
        }
    }
    return o;
}

Object& Scene::Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                           Object* parent) {
    // Holds the hooks back until the root is built and placed, so OnCreate sees the final
    // position. Inside an outer batch they wait for that one.
    SceneBatch batch(*this);
    Object& root = CreateObject(t.name, parent);
    if (t.build) t.build(root);
    // Comes after build and so overrides any position or rotation build gave the root.
    root.transform.SetPositionAndRotation(position, rotation);
    return root;
}

Object& Scene::Instantiate(const TemplateRef& t, const Vector3& position, const Quaternion& rotation,
                           Object* parent) {
    static const Template empty{"Missing template", nullptr, nullptr};
    if (!t) Log::Error("Instantiate: template is missing");
    return Instantiate(t ? *t : empty, position, rotation, parent);
}

void Scene::BeginBatch() { ++batchDepth_; }

void Scene::EndBatch() {
    // An end without a begin is ignored. With two batches open, the first end takes the depth from
    // 2 to 1 and returns; the second reaches 0 and runs the hooks.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Taken out of the member first, because a hook may open a batch of its own and add to
    // batchPending_ during the loop.
    std::vector<Ref<Component>> pending = std::move(batchPending_);
    batchPending_.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        // A hook run earlier in this loop may have queued this component for destruction or
        // already brought it to life.
        if (!c || c->created_ || c->destroyQueued_) continue;
        // An object made persistent while the batch was open has moved scenes: its new scene
        // brings it to life.
        if (c->object_->ActiveInHierarchy()) c->GetScene().Enliven(*c);
    }
}

// --- lifecycle ---------------------------------------------------------------------------------

void Scene::Register(Component& c) { components_.push_back(&c); }

void Scene::ComponentAdded(Component& c) {
    StructureChanged();
    Register(c);
    if (batchDepth_ > 0) {
        batchPending_.emplace_back(&c);
    } else if (c.object_->ActiveInHierarchy()) {
        Enliven(c);
    }
}

// Takes a component as far as its flags allow and may be called repeatedly: OnCreate runs once,
// OnEnable on each change to live. Both flags are set before their hooks, so a hook that leads
// back here does not run twice.
void Scene::Enliven(Component& c) {
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    // Tested after OnCreate, which may have disabled the component, deactivated its object or
    // queued its destruction.
    if (c.enabled_ && !c.live_ && !c.destroyQueued_ && c.object_->ActiveInHierarchy()) {
        c.live_ = true;
        c.OnEnable();
        // OnEnable may have switched the component off again, hence the second look at live_.
        // startQueued_ prevents a double entry when it is toggled before RunStarts.
        if (!c.started_ && !c.startQueued_ && c.live_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
    }
}

void Scene::Quiet(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.OnDisable();
}

void Scene::SetComponentEnabled(Component& c, bool enabled) {
    if (!c.object_->ActiveInHierarchy()) return;
    if (enabled) {
        // During a batch, a component not yet created is left to EndBatch, so its hooks do not run
        // on a half-built tree.
        if (c.created_ || batchDepth_ == 0) Enliven(c);
    } else {
        Quiet(c);
    }
}

void Scene::RefreshActivation(Object& root) {
    std::vector<Object*> subtree;
    CollectSubtree(root, subtree);
    for (Object* o : subtree) {
        Object* parent = o->transform.Parent();
        // CollectSubtree lists parents before children, so the parent's flag is already up to
        // date. A child with activeSelf_ true turns inactive with its parent and comes back with
        // it.
        bool now = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
        if (now == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = now;
        // Hooks may add components: walk by index over the ones present now.
        const size_t count = o->components_.size();
        for (size_t i = 0; i < count && i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyQueued_) continue;
            if (now) {
                if (c.created_ || batchDepth_ == 0) Enliven(c);
            } else {
                Quiet(c);
                // A deactivated object's routines end, as they do when it is destroyed.
                RoutineScheduler::Current().StopAll(&c);
            }
            if (o->activeInHierarchy_ != now) break;  // a hook flipped it back
        }
    }
}

void Scene::CollectSubtree(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (Object* c : o.transform.Children()) CollectSubtree(*c, out);
}

void Scene::RootAdded(Object& o) {
    if (std::find(roots_.begin(), roots_.end(), &o) == roots_.end()) roots_.push_back(&o);
}

void Scene::RootRemoved(Object& o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end()); }

// --- frame passes ------------------------------------------------------------------------------

void Scene::RunStarts() {
    // OnStart may bring more components to life; they enter the emptied queue and start in the
    // next round. After 64 rounds the rest wait for the next call.
    for (int guard = 0; guard < 64 && !startQueue_.empty(); ++guard) {
        std::vector<Component*> queue = std::move(startQueue_);
        startQueue_.clear();
        for (Component* c : queue) {
            c->startQueued_ = false;
            // Switched off since it was queued; with startQueued_ cleared, Enliven can queue it
            // again later.
            if (!c->live_ || c->started_) continue;
            c->started_ = true;
            c->OnStart();
        }
    }
}

template <class Hook>
void Scene::Dispatch(Hook hook) {
    // Hooks may add components or move objects to another scene, so the walk goes over a copy.
    // The copy's buffer is kept between passes; a nested pass gets a buffer of its own.
    std::vector<Component*> snapshot;
    snapshot.swap(dispatchScratch_);
    snapshot.assign(components_.begin(), components_.end());
    for (Component* c : snapshot) {
        // Checked right before each call, so a component disabled by an earlier hook is skipped.
        // One added during the pass is not in the copy and waits for the next pass.
        if (c->live_ && c->started_) hook(*c);
    }
    snapshot.swap(dispatchScratch_);
}

void Scene::RunPhysicsStepHooks() {
    Dispatch([](Component& c) { c.OnPhysicsStep(); });
}
void Scene::RunUpdate() {
    Dispatch([](Component& c) { c.OnUpdate(); });
}
void Scene::RunLateUpdate() {
    Dispatch([](Component& c) { c.OnLateUpdate(); });
}

// Walks components_ itself, not a copy, so fn must not add, remove or move components.
void Scene::ForEachLiveComponent(const std::function<void(Component&)>& fn) const {
    for (Component* c : components_)
        if (c->live_) fn(*c);
}

// --- finding -----------------------------------------------------------------------------------

Object* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (!o->destroyQueued_ && o->ActiveInHierarchy() && o->CompareTag(tag)) return o.get();
    return nullptr;
}

std::vector<Object*> Scene::FindObjectsWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (!o->destroyQueued_ && o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
    return out;
}

Object* Scene::FindByName(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroyQueued_ && o->Name() == name) return o.get();
    return nullptr;
}

// --- destruction -------------------------------------------------------------------------------

void Scene::Destroy(Object& object, float delaySeconds) {
    if (object.dead_) return;
    if (delaySeconds > 0.0f) {
        // The due time is on the game clock: a delay of 2 seconds asked for at 10.0 gives 12.0.
        // Until then the object is not marked, and finds still return it.
        delayed_.push_back({Ref<Object>(&object), Time::TimeSinceStart() + delaySeconds});
        return;
    }
    if (object.destroyQueued_) return;
    StructureChanged();
    object.destroyQueued_ = true;
    destroyQueue_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyQueued_) return;
    StructureChanged();
    component.destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void Scene::ShiftDelayedDestroys(double seconds) {
    for (Delayed& d : delayed_) d.at += seconds;
}

void Scene::ProcessDestroys() {
    const double now = Time::TimeSinceStart();
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        Object* o = it->object.Get();
        if (!o || o->dead_) {
            it = delayed_.erase(it);
        } else if (now >= it->at) {
            if (!o->destroyQueued_) {
                StructureChanged();
                o->destroyQueued_ = true;
                destroyQueue_.emplace_back(o);
            }
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    // Destroy hooks may queue more, which the next round picks up; anything left after 64 rounds
    // stays queued for the next call.
    for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
        std::vector<Ref<Object>> objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (Object* o = ref.Get(); o && !o->dead_ && &o->GetScene() == this) DestroyNow(*o);
        std::vector<Ref<Component>> comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        // Components of a dead object are skipped, since DestroyNow has already run their hooks.
        for (auto& ref : comps)
            if (Component* c = ref.Get(); c && !c->object_->dead_ && &c->GetScene() == this) DestroyComponentNow(*c);
    }
    if (needsCompact_) Compact();
}

void Scene::DestroyNow(Object& object) {
    StructureChanged();
    std::vector<Object*> subtree;
    CollectSubtree(object, subtree);
    // Marks the whole subtree before any hook runs, so a hook that calls Destroy on one of these
    // objects queues nothing.
    for (Object* o : subtree) {
        o->dead_ = true;
        o->destroyQueued_ = true;
    }
    // Every component of the subtree is disabled before the first OnDestroy runs.
    for (Object* o : subtree)
        for (auto& c : o->components_) Quiet(*c);
    for (Object* o : subtree) {
        for (auto& c : o->components_) {
            RoutineScheduler::Current().StopAll(c.get());
            if (c->created_) c->OnDestroy();
            RoutineScheduler::Current().StopAll(c.get());  // routines started by OnDestroy itself
        }
    }
    if (object.transform.Parent()) {
        object.transform.DetachFromParent();
    } else {
        RootRemoved(object);
    }
    needsCompact_ = true;
}

void Scene::DestroyComponentNow(Component& c) {
    StructureChanged();
    Quiet(c);
    RoutineScheduler::Current().StopAll(&c);
    if (c.created_) c.OnDestroy();
    RoutineScheduler::Current().StopAll(&c);
    // These lists hold raw pointers, so c must leave them before the erase at the end frees it.
    // Nothing may use c after that.
    components_.erase(std::remove(components_.begin(), components_.end(), &c), components_.end());
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), &c), startQueue_.end());
    auto& list = c.object_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
}

void Scene::Compact() {
    StructureChanged();
    // Reads through object_, so both filters must run while the dead objects still exist.
    auto deadComponent = [](Component* c) { return c->object_->dead_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), deadComponent), components_.end());
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), deadComponent), startQueue_.end());
    // Move the dead out first so that destructors never see a half-erased list.
    std::vector<std::unique_ptr<Object>> dead;
    // Stable, so the living keep the order in which the finds walk them.
    auto mid = std::stable_partition(objects_.begin(), objects_.end(), [](const auto& o) { return !o->dead_; });
    for (auto it = mid; it != objects_.end(); ++it) dead.push_back(std::move(*it));
    objects_.erase(mid, objects_.end());
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](Object* o) { return o->dead_; }), roots_.end());
    // Children of a dead object are dead too, so no live object keeps a pointer into `dead`.
    dead.clear();
    needsCompact_ = false;
}

// Hands over ownership without calling any hook: objects keep their addresses and components stay
// live. A child object is left where it is.
void Scene::MoveRootTo(Object& root, Scene& target) {
    if (&target == this || root.transform.Parent()) return;
    StructureChanged();
    std::vector<Object*> subtree;
    CollectSubtree(root, subtree);
    for (Object* o : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == o; });
        if (it == objects_.end()) continue;
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        o->scene_ = &target;
        for (auto& c : o->components_) {
            components_.erase(std::remove(components_.begin(), components_.end(), c.get()), components_.end());
            target.components_.push_back(c.get());
            // A waiting OnStart has to change queues too: startQueued_ stays set, so Enliven would
            // not queue the component again.
            auto sq = std::find(startQueue_.begin(), startQueue_.end(), c.get());
            if (sq != startQueue_.end()) {
                startQueue_.erase(sq);
                target.startQueue_.push_back(c.get());
            }
        }
    }
    RootRemoved(root);
    target.RootAdded(root);
}

}  // namespace engine
