#pragma once
// A campfire's light that flickers between RangeDown and RangeUp on smooth noise of the game
// clock. Each fire starts at its own random place in the noise, so two fires never flicker alike.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class PointLight;
}

class CampfireLightBounce : public engine::Component {
public:
    float RangeDown = 3.0f;  // intensity at the noise's low end
    float RangeUp = 8.0f;    // intensity at its high end
    float Noise = 7.0f;      // how fast the flicker runs (noise units per second)
    int random = 0;          // set at start: a random integer in [0, 65535)

    // The intensity at `t` seconds since the game started.
    float IntensityAt(float t) const;
    // Sets the light for `t` (the frame hook passes the game clock).
    void ApplyAt(float t);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::PointLight> light_;
    bool started_ = false;
};
