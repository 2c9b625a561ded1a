#include "game/ui/UnlockStand.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/ShineUnlockAnimator.h"

UnlockStand UnlockStand::Build(engine::Object& card, engine::Object& owner, const std::string& name,
                               engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset, bool shine) {
    UnlockStand stand;
    engine::Image& panel = ScreenParts::Panel(card, name, anchor, size, offset,
                                              ScreenParts::Shade(ScreenParts::Sky(), 1.62f), 48.0f);
    if (shine) Shine(panel.GetObject(), name + " shine", size.y * 0.7f, engine::Vector2(0.0f), engine::Vector4(1.0f, 1.0f, 1.0f, 0.5f));
    ScreenParts::PersonIcon(panel.GetObject(), name + " silhouette", engine::Vector2(0.5f, 0.5f), size.y * 0.6f,
                            engine::Vector2(0.0f), ScreenParts::Shade(ScreenParts::Sky(), 1.25f));
    stand.backdrop = &panel;
    engine::Object& spot = owner.GetScene().CreateObject(name + " spot", &owner);
    spot.transform.SetPosition(engine::Vector3(0.0f, -400.0f, 0.0f));
    stand.spot = &spot;
    return stand;
}

engine::Image& UnlockStand::Shine(engine::Object& parent, const std::string& name, float size, engine::Vector2 position,
                                 const engine::Vector4& colour) {
    engine::Image& rays = ScreenParts::Shape(parent, name, engine::Vector2(0.5f, 0.5f), engine::Vector2(size), position,
                                             colour, ScreenParts::StarPoints(12, 0.42f));
    rays.GetObject().AddComponent<ShineUnlockAnimator>().shineImage = &rays;
    return rays;
}
