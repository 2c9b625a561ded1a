#pragma once
// The batter's object tree, built in code from a few look values: what a character template
// holds until the catalogue's characters come from content. The tree is the one Boy expects:
//   character root
//   ├─ "Boy": kinematic body (tag "Boy"), capsule, the look, the hands joint (stackJoint), Boy
//   └─ "BatHolder" at hand height
//      └─ "Bat": dynamic body (tag "Bit"), blade collider, a spare collider for the fall, the tip
//         spring towards the batter, the streak display and the sweet-spot trigger
#include <functional>

#include "engine/math/Math.h"

namespace engine {
class Object;
}

class Boy;

struct BatterLook {
    engine::Vector4 shirt{0.2f, 0.45f, 0.85f, 1.0f};
    engine::Vector4 skin{0.98f, 0.8f, 0.65f, 1.0f};
    engine::Vector4 cap{0.9f, 0.25f, 0.2f, 1.0f};
    engine::Vector4 bat{0.72f, 0.5f, 0.28f, 1.0f};
};

class BatterRig {
public:
    // Hand height above the character root, world units.
    static constexpr float kHandHeight = 1.2f;

    // Builds the tree under `root` and returns the batter; `addBatter` adds the Boy component
    // (a test double may stand in for it).
    static Boy& Build(engine::Object& root, const BatterLook& look = {},
                      const std::function<Boy&(engine::Object&)>& addBatter = {});
};
