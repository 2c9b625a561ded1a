#pragma once
// A scene owns its objects and drives their components' hooks in the engine's frame order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    // Destroys every object, calling their disable and destroy hooks.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }

    // --- building ---
    // A new empty object, a root or under parent (which must belong to this scene).
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Builds a template at a world position and rotation, under parent when given.
    Object& Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Object* parent = nullptr);
    Object& Instantiate(const TemplateRef& t, const Vector3& position = Vector3(0.0f),
                        const Quaternion& rotation = kIdentity, Object* parent = nullptr);
    // Hooks of objects created inside a batch run together when the outermost batch ends,
    // so that components see the whole tree (and each other's fields) at creation.
    void BeginBatch();
    void EndBatch();

    // --- finding (active objects only unless includeInactive) ---
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The same list appended to out: a system that finds again after each change reuses its buffer.
    template <class T>
    void AppendObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    Object* FindWithTag(const std::string& tag) const;
    std::vector<Object*> FindObjectsWithTag(const std::string& tag) const;
    // First root-or-descendant object with that name.
    Object* FindByName(const std::string& name) const;
    // Root objects in sibling order.
    const std::vector<Object*>& Roots() const { return roots_; }
    // Changes (in every scene) whenever a find by type could give another list: a component added,
    // an object or component queued for destruction or gone, objects moved between scenes. Activation
    // and enabled flags do not change it. Lets systems keep what they found until the next change.
    static unsigned long long StructureVersion();
    int ObjectCount() const { return static_cast<int>(objects_.size()); }

    // --- destruction ---
    void Destroy(Object& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);

    // --- the engine's frame passes ---
    void RunStarts();
    void RunPhysicsStepHooks();
    void RunUpdate();
    void RunLateUpdate();
    // Moves every delayed destruction later by seconds of game time (the scene was held).
    void ShiftDelayedDestroys(double seconds);
    // Destroys what is due: queued objects and components, and delayed ones whose time came.
    void ProcessDestroys();
    // Calls fn for every component whose hooks currently run (live), in creation order.
    void ForEachLiveComponent(const std::function<void(Component&)>& fn) const;

    // Moves a root object and its subtree from this scene into another.
    void MoveRootTo(Object& root, Scene& target);

    // The scene of persistent objects, which survives scene changes (set by the engine).
    static Scene* Persistent();
    static void SetPersistent(Scene* scene);

private:
    friend class Object;
    friend class Component;

    void Register(Component& c);
    void ComponentAdded(Component& c);
    void SetComponentEnabled(Component& c, bool enabled);
    void RefreshActivation(Object& root);
    void Enliven(Component& c);
    void Quiet(Component& c);
    void DestroyNow(Object& object);
    void DestroyComponentNow(Component& c);
    void Compact();
    void RootAdded(Object& o);
    void RootRemoved(Object& o);
    void CollectSubtree(Object& o, std::vector<Object*>& out);
    template <class Hook>
    void Dispatch(Hook hook);

    std::string name_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Component*> components_;  // creation order, for dispatch
    std::vector<Component*> startQueue_;
    std::vector<Component*> dispatchScratch_;  // reused by Dispatch, so a frame allocates nothing
    int batchDepth_ = 0;
    std::vector<Ref<Component>> batchPending_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct Delayed {
        Ref<Object> object;
        double at;
    };
    std::vector<Delayed> delayed_;
    bool needsCompact_ = false;
    bool tearingDown_ = false;
};

// RAII batch: hooks of everything created inside run when it closes.
class SceneBatch {
public:
    explicit SceneBatch(Scene& scene) : scene_(scene) { scene_.BeginBatch(); }
    ~SceneBatch() { scene_.EndBatch(); }
    SceneBatch(const SceneBatch&) = delete;
    SceneBatch& operator=(const SceneBatch&) = delete;

private:
    Scene& scene_;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->destroyQueued_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    AppendObjectsOfType(out, includeInactive);
    return out;
}

template <class T>
void Scene::AppendObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->destroyQueued_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
        o->template ForEachComponent<T>([&out](T* t) { out.push_back(t); });
    }
}

}  // namespace engine
