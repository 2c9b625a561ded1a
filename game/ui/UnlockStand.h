#pragma once
// Where the unlock screens stand their character: a model stand on the card (ModelStand: the
// panel's colour is the background behind the model, and models created under its spot are
// drawn into the panel, turning as the screens turn them), with an optional breathing shine
// between the panel and the model.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class ModelStand;

struct UnlockStand {
    engine::Ref<engine::Image> backdrop;
    engine::Ref<engine::Object> spot;
    engine::Ref<ModelStand> stand;

    // The stand goes on the card (anchor, size, offset as ScreenParts::Panel); with shine, a
    // breathing shine of rays lies behind the character.
    static UnlockStand Build(engine::Object& card, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 size, engine::Vector2 offset, bool shine = false);
    // A shine of rays (a wide star that breathes, ShineUnlockAnimator) of the given size and colour.
    static engine::Image& Shine(engine::Object& parent, const std::string& name, float size, engine::Vector2 position,
                                const engine::Vector4& colour);
};
