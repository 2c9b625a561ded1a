#pragma once
// The level-passed fireworks: a few bursts of sparks that open, drift down a little and fade,
// one after another, looping while the screen is up. Cosmetic; real time, so they play on even
// while the game clock is slowed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class FireWorks : public engine::Component {
public:
    static constexpr int kBursts = 4;
    static constexpr int kSparks = 12;
    static constexpr float kBurstSeconds = 1.4f;

    // Builds the bursts as children of this object's interface rectangle (scene build).
    void Build();

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    struct Burst {
        engine::Ref<engine::Object> root;
        std::vector<engine::Ref<engine::Image>> sparks;
        engine::Vector2 centre{0.0f};
        engine::Vector4 colour{1.0f};
        float radius = 200.0f;
        float delay = 0.0f;  // seconds after the screen opened
    };
    void Place(Burst& burst, int round);
    std::vector<Burst> bursts_;
    float time_ = 0.0f;
    std::vector<int> rounds_;
};
