#pragma once
// A side border of the play field. A ball that touches it is taken out of play at once, so a ball
// deflected sideways never flies on through the scene. The batter's side (he may no longer step
// towards a border he touches) belongs to the batter's movement and is not yet built.
#include "engine/core/Component.h"

namespace engine {
class Collider;
class Object;
struct Collision;
}  // namespace engine

class Border : public engine::Component {
public:
    // The border on the batter's right (true) or left.
    bool isItRightBorder = false;

    void OnContactEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // Deactivates the touching object when it is a ball.
    void RemoveIfBall(engine::Object* other);
};
