#pragma once
// Where the unlock screens stand their character: a panel on the card (the colour behind the
// model) and a spot in the world for the model. Until the models are drawn into the panel, the
// spot is an object of the screen's own far below the play field, out of the game camera's sight,
// and the panel shows a silhouette.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

struct UnlockStand {
    engine::Ref<engine::Image> backdrop;
    engine::Ref<engine::Object> spot;

    // The panel goes on the card (anchor, size, offset as ScreenParts::Panel), the spot under owner;
    // with shine, a breathing shine of rays lies behind the character.
    static UnlockStand Build(engine::Object& card, engine::Object& owner, const std::string& name,
                             engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset, bool shine = false);
    // A shine of rays (a wide star that breathes, ShineUnlockAnimator) of the given size and colour.
    static engine::Image& Shine(engine::Object& parent, const std::string& name, float size, engine::Vector2 position,
                                const engine::Vector4& colour);
};
