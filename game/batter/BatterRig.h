#pragma once
// The batter's object tree, built in code from a character's look. Every character of the
// catalogue is this tree in its own look; the tree is the one Boy expects:
//   character root
//   ├─ "Boy": kinematic body (tag "Boy"), capsule, the look, the hands joint (stackJoint), Boy
//   └─ "BatHolder" at hand height
//      └─ "Bat": dynamic body (tag "Bit"), blade collider, a spare collider for the fall, the tip
//         spring towards the batter, the streak display and the sweet-spot trigger
// The look changes only meshes, colours and, within narrow bounds, the bat's blade: the batter's
// capsule, hand height and joints stay the same for every character, so all play alike.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Object;
class MeshRenderer;
}  // namespace engine

class Boy;

enum class HairStyle { None, Short, Spiky, Mohawk, Afro, Long, Ponytail, Pigtails, Bun };
enum class HatStyle { None, Cap, BackwardCap, Helmet, Beanie, TopHat, Cowboy, Crown, Headband, Bow, Horns, Hood };

struct BatterLook {
    engine::Vector4 shirt{0.2f, 0.45f, 0.85f, 1.0f};
    engine::Vector4 trim{0.95f, 0.95f, 0.95f, 1.0f};  // sleeves, collar, the shirt's stripe
    engine::Vector4 pants{0.2f, 0.2f, 0.28f, 1.0f};
    engine::Vector4 shoes{0.12f, 0.12f, 0.14f, 1.0f};
    engine::Vector4 skin{0.98f, 0.8f, 0.65f, 1.0f};
    engine::Vector4 hair{0.3f, 0.18f, 0.1f, 1.0f};
    engine::Vector4 cap{0.9f, 0.25f, 0.2f, 1.0f};  // the hat's colour, whatever its style
    engine::Vector4 bat{0.72f, 0.5f, 0.28f, 1.0f};
    engine::Vector4 batGrip{0.15f, 0.15f, 0.15f, 1.0f};  // handle tape and the band near the tip
    HairStyle hairStyle = HairStyle::Short;
    HatStyle hatStyle = HatStyle::Cap;
    // Body proportions of the look (the capsule collider does not change).
    float build = 1.0f;     // width of torso and limbs, kBuildRange
    float height = 1.0f;    // height of the torso and legs, kHeightRange (hands stay at kHandHeight)
    float headSize = 1.0f;  // kHeadRange
    // The bat's blade: length and thickness factors of mesh and collider, kBatLengthRange and
    // kBatThicknessRange (the springs and the size rule are the same for every bat).
    float batLength = 1.0f;
    float batThickness = 1.0f;
    // Extras: "beard", "glasses", "cape", "backpack", "scarf", "skirt", "stripe", "number".
    std::vector<std::string> extras;

    bool Has(const std::string& extra) const;
};

class BatterRig {
public:
    // Hand height above the character root, world units.
    static constexpr float kHandHeight = 1.2f;
    static constexpr float kBuildRange[2] = {0.8f, 1.25f};
    static constexpr float kHeightRange[2] = {0.9f, 1.1f};
    static constexpr float kHeadRange[2] = {0.85f, 1.25f};
    static constexpr float kBatLengthRange[2] = {0.9f, 1.1f};
    static constexpr float kBatThicknessRange[2] = {0.8f, 1.4f};

    // Builds the tree under `root` and returns the batter; `addBatter` adds the Boy component
    // (a test double may stand in for it).
    static Boy& Build(engine::Object& root, const BatterLook& look = {},
                      const std::function<Boy&(engine::Object&)>& addBatter = {});
    // The same look without bodies, joints or a Boy: the shop's model of the character, with the
    // bat resting on his shoulder. Returns the renderers of the look.
    static std::vector<engine::MeshRenderer*> BuildModel(engine::Object& root, const BatterLook& look = {});

    // Names of the styles as content writes them ("ponytail", "topHat", ...); nullopt if unknown.
    static std::optional<HairStyle> HairStyleNamed(const std::string& name);
    static std::optional<HatStyle> HatStyleNamed(const std::string& name);
    static const std::vector<std::string>& HairStyleNames();
    static const std::vector<std::string>& HatStyleNames();
    static const std::vector<std::string>& ExtraNames();
    // Empty when the look is within the bounds above; otherwise names the first field out of them.
    static std::string CheckLook(const BatterLook& look);
};
