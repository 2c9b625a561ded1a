#pragma once
// Holds the full-screen flash and switches it on when the game asks for a flash.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

class FlashUI : public engine::Component {
public:
    // The flash object (with its Flash component).
    engine::Ref<engine::Object> flash;

    // Builds the flash image over the whole canvas, off (scene build).
    void BuildInterface(engine::Object& canvas);
    // Switches the flash on; a flash still running starts over.
    void Flash();
    bool IsFlashing() const;
};
