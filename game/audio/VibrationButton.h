#pragma once
// The vibration switch's picture: a phone with shake lines while vibration is on, crossed out
// while off. One image takes the picture, another the colour.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class GameData;

class VibrationButton : public engine::Component {
public:
    // The image the pictures are shown on, and the image that takes the colour.
    engine::Ref<engine::Image> vibrationImage, vibrationImageColor;
    engine::Ref<engine::Object> vibrationOn, vibrationOff;
    engine::Vector4 vibrationOnColor{0.07f, 0.12f, 0.26f, 1.0f};
    engine::Vector4 vibrationOffColor{0.62f, 0.66f, 0.74f, 1.0f};

    // The "on" picture and colour while GameData.Vibration, else the "off" ones.
    void UpdateButton();
    bool ShowsOn() const;

protected:
    void OnEnable() override;

private:
    engine::Ref<GameData> gameData;
};
