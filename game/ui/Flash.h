#pragma once
// The full-screen flash image: each time its object is switched on, the image takes startColor
// and moves linearly to finishColor over flashTimer seconds of game time, then the object
// switches itself off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
}

class Flash : public engine::Component {
public:
    engine::Ref<engine::Image> flash;
    float flashTimer = 0.3f;
    engine::Vector4 startColor{1.0f, 1.0f, 1.0f, 0.85f};
    engine::Vector4 finishColor{1.0f, 1.0f, 1.0f, 0.0f};

protected:
    void OnEnable() override;

private:
    engine::Routine FlashRoutine();
};
