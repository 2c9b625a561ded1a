#pragma once
// The mark on controls that play an advertisement. When first enabled it shows the picture the
// tuning record names (GameData.adIconAndroid). The game draws its pictures from shapes; the one
// picture it has is "ad_icon" (a rounded screen with a play triangle), and an unknown name keeps
// that mark with an information line in the log.
#include <string>

#include "engine/core/Component.h"

class PlayIcon : public engine::Component {
public:
    // The picture names the game can draw.
    static constexpr const char* kAdIconPicture = "ad_icon";

    // The picture the icon shows ("" until first enabled).
    const std::string& Picture() const { return picture_; }

protected:
    void OnStart() override;

private:
    std::string picture_;
};
