#pragma once
// One floating text that rises from a point of the world (a hit notice, a speed-up, money): it
// grows in, holds, then rises to its finish height while it fades, and destroys itself. The front
// is white, or red once the fever counter is full. Texts may carry colour tags. Game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class FloatingScore : public engine::Component {
public:
    engine::Ref<engine::Text> _text;         // the shadow
    engine::Ref<engine::Text> _forwardText;  // the front
    engine::Vector4 fadeColor{1.0f, 1.0f, 1.0f, 0.0f};
    float growUpTimer = 0.4f;  // seconds of the grow-in
    float fadePause = 0.2f;    // seconds held
    float moveUpTimer = 0.8f;  // the rise lasts moveUpTimer - growUpTimer
    engine::Vector2 startPos{0.0f}, finishPos{0.0f};  // layer positions

    // Writes the text into both labels, places it at position and starts the animation towards
    // finish's height.
    void SetScore(const std::string& text, const engine::Vector2& position, const engine::Vector2& finish);

    // --- read access (tests) ---
    std::string Text() const;
    engine::Vector4 FrontColour() const;
    engine::Vector4 BackColour() const;
    engine::Vector2 Position() const;
    float Scale() const;
    float Age() const;

private:
    engine::Routine Animation();
    engine::RectTransform* Rect() const;

    double spawnTime_ = 0.0;
    engine::RoutineHandle animation_;
};
