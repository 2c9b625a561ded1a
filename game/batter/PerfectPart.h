#pragma once
// One trigger volume of the bat's sweet spot. It marks each ball (a body tagged "Ball") while the
// ball is inside it, so the return can tell a perfect hit at the moment the bat strikes; leaving
// the volume clears the mark. No ball is marked on a festive level or once the batter is dead.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

class GameCore;
class GameData;

class PerfectPart : public engine::Component {
public:
    // The ball's object carries this volume's mark (also written to the ball as wasHittedByPerfect).
    bool Marks(const engine::Object& ball) const;

    // --- references (creation takes them from the root object when the scene has not) ---
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnCreate() override;

private:
    void Mark(engine::Object& ball, bool marked);

    std::vector<engine::Ref<engine::Object>> marked_;
};
