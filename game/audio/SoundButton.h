#pragma once
// The sound switch's picture: a speaker with sound bars while sound is on, crossed out while off,
// in the matching colour. It reads the setting each time it is enabled and when told to update.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class GameData;

class SoundButton : public engine::Component {
public:
    // The image that takes the colour; the pictures are shown on it, one at a time.
    engine::Ref<engine::Image> soundImage;
    engine::Ref<engine::Object> soundOn, soundOff;
    engine::Vector4 soundOnColor{0.07f, 0.12f, 0.26f, 1.0f};
    engine::Vector4 soundOffColor{0.62f, 0.66f, 0.74f, 1.0f};

    // The "on" picture and colour while GameData.Sound, else the "off" ones.
    void UpdateButton();
    // Which picture shows (tests).
    bool ShowsOn() const;

protected:
    void OnEnable() override;

private:
    engine::Ref<GameData> gameData;
};
