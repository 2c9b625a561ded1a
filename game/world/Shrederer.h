#pragma once
// The kill zone: a volume behind and below the play field that takes every ball touching it out
// of play, so balls that got past the batter or fell off the field never pile up in the scene.
#include "engine/core/Component.h"

namespace engine {
class Collider;
class Object;
struct Collision;
}  // namespace engine

class Shrederer : public engine::Component {
public:
    void OnContactEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Shred(engine::Object* other);
};
