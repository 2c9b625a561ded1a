#pragma once
// One floating praise word of a perfect hit: it pops in from its appear spot to its resting spot,
// holds, then leaves for its finish spot while it shrinks to half and fades, and destroys itself.
// The object's own text is the shadow; forwardText is the front. All times are game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class FloatingPerfect : public engine::Component {
public:
    float fadeTimer = 0.4f;       // seconds of the leaving move and fade
    float fadePause = 0.2f;       // seconds at rest
    float sizeIncrTimer = 0.2f;   // seconds of the pop-in
    engine::Vector4 fadeColor{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Vector4 fadeColorBack{0.0f, 0.0f, 0.0f, 0.0f};
    float maxSizeMult = 1.3f;
    float baseSizeMult = 1.0f;
    engine::Ref<engine::Text> forwardText;
    // Layer positions (canvas units) of the three spots.
    engine::Vector2 appearPoint{0.0f}, basePoint{0.0f}, finishPoint{0.0f};

    // Writes the word into both texts, takes the spots and colours and starts the animation.
    void SetPerfect(const std::string& word, const engine::Vector2& finish, const engine::Vector2& base,
                    const engine::Vector2& appear, const engine::Vector4& frontColour, const engine::Vector4& backColour);

    // --- read access (tests, the interface dump) ---
    std::string Word() const;
    engine::Vector4 FrontColour() const;
    engine::Vector4 BackColour() const;
    engine::Vector2 Position() const;
    float Scale() const;
    // Game seconds since SetPerfect.
    float Age() const;

private:
    engine::Routine FloatingPerfectAnimation();
    engine::Text* Shadow() const;
    engine::RectTransform* Rect() const;
    void Place(const engine::Vector2& position, float scale);

    engine::Vector4 frontStart_{1.0f}, backStart_{0.0f, 0.0f, 0.0f, 1.0f};
    double spawnTime_ = 0.0;
    engine::RoutineHandle animation_;
};
