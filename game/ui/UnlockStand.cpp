/*
 * Puts a model stand on a card, colours the panel behind the model and, on request, lays breathing
 * rays between the two. Build returns references to the panel, the spot for models and the stand,
 * and creates no model itself. Shine also works alone, on a parent that has no stand.
 */
#include "game/ui/UnlockStand.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/ui/ModelStand.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/ShineUnlockAnimator.h"

UnlockStand UnlockStand::Build(engine::Object& card, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Vector2 offset, bool shine) {
    UnlockStand result;
    ModelStand& stand = ModelStand::Build(card, name, anchor, size, offset);
    engine::Image& backdrop = stand.Backdrop();
    backdrop.color = ScreenParts::Shade(ScreenParts::Sky(), 1.62f);
    backdrop.cornerRadius = 48.0f;
    if (shine) {
        // The rays hang under the backdrop and follow the stand's height: 540 high gives 540 * 0.7
        // = 378.
        Shine(backdrop.GetObject(), name + " shine", size.y * 0.7f, engine::Vector2(0.0f),
              engine::Vector4(1.0f, 1.0f, 1.0f, 0.5f));
        // The model draws over the shine.
        stand.View().GetObject().transform.SetAsLastSibling();
    }
    result.backdrop = &backdrop;
    result.spot = &stand.Spot();
    result.stand = &stand;
    return result;
}

engine::Image& UnlockStand::Shine(engine::Object& parent, const std::string& name, float size, engine::Vector2 position,
                                 const engine::Vector4& colour) {
    engine::Image& rays = ScreenParts::Shape(parent, name, engine::Vector2(0.5f, 0.5f), engine::Vector2(size), position,
                                             colour, ScreenParts::StarPoints(12, 0.42f));
    rays.GetObject().AddComponent<ShineUnlockAnimator>().shineImage = &rays;
    return rays;
}
