#pragma once
// A picture of every catalogue model, rendered from the model itself: the shop's character
// buttons and the new-character flag show the character as its 3D model looks, lit and turned
// towards the player, on a transparent background. Each picture is made once, the first time it
// is asked for, and kept for that index while the catalogue keeps the same model there.
#include <memory>

#include "engine/ui/UiDrawList.h"

class GameData;

class CharacterPictures {
public:
    // Side of every picture, pixels (a shop button is about 250 canvas units across: one texel per
    // pixel at 1080 wide, and a clean halving at 540).
    static constexpr int kPictureSize = 256;
    // The turn the model is shown at, about the vertical: the one the shop's stand starts at.
    static constexpr float kModelYaw = 200.0f;

    // The picture of GameData.skins[skinIndex]; nullptr for an index off the catalogue (or an empty
    // entry of it). The model is built in a scene of its own that nothing else sees, drawn, and gone
    // before this returns.
    static std::shared_ptr<const engine::UiTexture> Picture(const GameData& data, int skinIndex);

    // Pictures made so far in this process (each a render; asking again for a kept one adds none).
    static int RenderedCount();
    // Forgets every kept picture (the next ask renders again).
    static void Clear();
};
