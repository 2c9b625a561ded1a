/*
 * Keeps an object and its scene in step: a change of active flag, parent or component list is made
 * on the object first and then reported to the scene, which holds the root list and recomputes
 * activation. Destruction requests are passed on to the scene too, and null pointers are ignored.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

void Object::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->RefreshActivation(*this);
}

Component& Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // The scene hears of the component last, once its owner is set and it is in the list.
    scene_->ComponentAdded(c);
    return c;
}

void Object::OnParentChanged(bool wasRoot) {
    bool isRoot = transform.Parent() == nullptr;
    if (wasRoot && !isRoot) scene_->RootRemoved(*this);
    if (!wasRoot && isRoot) scene_->RootAdded(*this);
    // Also needed for a move between two parents, which leaves the root list alone but can change
    // whether all ancestors are active.
    scene_->RefreshActivation(*this);
}

int Object::RootIndex() const {
    const auto& roots = scene_->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void Object::SetRootIndex(int index) {
    auto& roots = scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), this);
    if (it == roots.end()) return;
    roots.erase(it);
    // The size is read after the erase: with three roots, index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

void Object::MakePersistent() {
    Scene* target = Scene::Persistent();
    if (!target || target == scene_) return;
    if (transform.Parent()) transform.SetParent(nullptr, true);
    scene_->MoveRootTo(*this, *target);
}

void Destroy(Object* object, float delaySeconds) {
    if (object) object->GetScene().Destroy(*object, delaySeconds);
}

void Destroy(Component* component) {
    if (component) component->GetScene().Destroy(*component);
}

}  // namespace engine
