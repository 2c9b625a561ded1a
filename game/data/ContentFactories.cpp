/*
 * Connects component type names in content to code that reads their fields and builds them, in two
 * phases. When a description is loaded, a factory reads and checks the fields; the builder it
 * returns may then run for many nodes, using only the values it captured. Fields gathers name and
 * member pairs, and ReadField picks the way to read each one from the member's C++ type.
 * References to other nodes are set at the end of a build, through BuildContext::Later. The
 * factories also record zone and level shapes in ContentShapes, and a Level looks up what its
 * PlayZones recorded, so zones must be read before their level.
 */
#include "game/data/ContentFactories.h"

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/content/Description.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/balls/Ball.h"
#include "game/batter/BatterRig.h"
#include "game/batter/Border.h"
#include "game/batter/Boy.h"
#include "game/characters/CharacterName.h"
#include "game/effects/ArrowsAnim.h"
#include "game/effects/CampfireLightBounce.h"
#include "game/effects/ChangeMaterialsColor_Instant.h"
#include "game/effects/ChangeMaterialsColor_Pulse.h"
#include "game/effects/ChestInteractivityScript.h"
#include "game/effects/FarBackground.h"
#include "game/effects/ObjectDisabler.h"
#include "game/effects/ObjectFader.h"
#include "game/effects/Rotator.h"
#include "game/effects/Water_waves.h"
#include "game/world/Animal.h"
#include "game/world/Cage.h"
#include "game/world/CarRoad.h"
#include "game/world/Bridge.h"
#include "game/world/GoldenChestAnimator.h"
#include "game/world/BridgeCoinSpawner.h"
#include "game/world/CoinBehavior.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/PowerUpBehavior.h"
#include "game/world/Shrederer.h"
#include "game/world/Target.h"

namespace {

using engine::BuildContext;
using engine::FieldReader;
using engine::NodePath;
using engine::Object;

// Lets ReadField recognise a member of type engine::Ref<T> at compile time and get at T, the
// component type to look for on the node the path leads to.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {
    using Target = T;
};
// The same test for a list of references. It is separate because a list is read as several paths
// and filled in one go.
template <class T>
struct IsRefVector : std::false_type {};
template <class T>
struct IsRefVector<std::vector<engine::Ref<T>>> : std::true_type {
    using Target = T;
};

// The component behind a node of the tree being built (the node itself when the field is a node).
template <class T>
T* Resolve(Object* node) {
    // A null node gives a null reference, so callers need not test what the lookup returned.
    if (!node) return nullptr;
    if constexpr (std::is_same_v<T, Object>)
        return node;
    else
        return node->GetComponent<T>();
}

// One field: reads it at load time, and gives what sets it on each built component.
template <class C>
using Apply = std::function<void(C&, Object&, BuildContext&)>;

// Runs in the load phase and reads the JSON once. The function it returns runs for each built
// component and holds its own copy of the value or path, so building needs no FieldReader. A
// member type without a branch of its own falls to the last one, which needs a FieldReader::Read
// for that type.
template <class C, class T>
Apply<C> ReadField(FieldReader& f, const char* name, T C::*member) {
    // An absent field gives an empty function, which Factory drops, so the member keeps the
    // default its class declares.
    if (!f.Has(name)) return {};
    if constexpr (IsRef<T>::value) {
        using U = typename IsRef<T>::Target;
        NodePath path;
        f.Read(name, path);
        return [member, path](C& c, Object& node, BuildContext& context) {
            // The path is looked up anew in each build, starting from the node that carries the
            // component, so every built copy refers to nodes of its own tree.
            Object* at = context.Find(node, path);
            // The deferred work runs after this call has ended, so it holds a Ref and asks it
            // again instead of keeping the plain reference c. If the component is gone by then,
            // nothing is written.
            engine::Ref<C> self(c);
            // Later: components of other nodes exist only once the whole tree is there.
            context.Later([self, member, at] {
                if (C* component = self.Get()) component->*member = Resolve<U>(at);
            });
        };
    } else if constexpr (IsRefVector<T>::value) {
        using U = typename IsRefVector<T>::Target;
        std::vector<NodePath> paths;
        f.Read(name, paths);
        return [member, paths](C& c, Object& node, BuildContext& context) {
            std::vector<Object*> at = context.Find(node, paths);
            engine::Ref<C> self(c);
            context.Later([self, member, at] {
                C* component = self.Get();
                if (!component) return;
                T list;
                // One entry is added per looked-up node, even when Resolve gives null, so
                // positions in the list still match those of the nodes. The finished list then
                // replaces the member's old contents as a whole.
                for (Object* o : at) list.emplace_back(Resolve<U>(o));
                component->*member = std::move(list);
            });
        };
    } else if constexpr (std::is_same_v<T, engine::Vector4>) {
        // Every Vector4 member is taken for a colour and read with ReadColor, starting from 1 in
        // all four components. A vector that is not a colour would need a branch of its own.
        T color{1.0f};
        f.ReadColor(name, color);
        return [member, color](C& c, Object&, BuildContext&) { c.*member = color; };
    } else if constexpr (std::is_same_v<T, std::shared_ptr<engine::Material>>) {
        engine::Vector4 color(1.0f);
        f.ReadColor(name, color);
        // The material is made once, at load, and the builder hands out the same pointer each
        // time. All components built from this description share it, so a change to the material
        // itself shows on every one of them.
        auto material = std::make_shared<engine::Material>(color, name);
        return [member, material](C& c, Object&, BuildContext&) { c.*member = material; };
    } else if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<engine::Material>>>) {
        std::vector<engine::Vector4> colors;
        f.ReadColors(name, colors);
        T materials;
        // One material per colour, in the order of the content, and all named after the field. As
        // with a single material, the copies of the list share the same material objects.
        for (const engine::Vector4& color : colors) materials.push_back(std::make_shared<engine::Material>(color, name));
        return [member, materials](C& c, Object&, BuildContext&) { c.*member = materials; };
    } else {
        // Plain values start from T{} and not from the class's own default, which matters only
        // while reading, because an absent field has already returned above.
        T value{};
        f.Read(name, value);
        return [member, value](C& c, Object&, BuildContext&) { c.*member = value; };
    }
}

// A factory from a list of fields; `check` may refuse combinations (it runs after the fields).
template <class C>
class Fields {
public:
    // Takes one name and member pair and returns the object, which is what allows the long chains
    // of brackets below. T is known only here; storing a lambda hides it, so members of different
    // types fit in one list. The name is kept as a pointer and must outlive the registry, as
    // string literals do.
    template <class T>
    Fields& operator()(const char* name, T C::*member) {
        readers_.push_back([name, member](FieldReader& f) { return ReadField(f, name, member); });
        return *this;
    }

    // Produces the three nested stages: this call at registration, the outer lambda once per
    // component in a description, and the inner lambda once per built node. A check sees only the
    // FieldReader, not a component, so it has to read again the values it wants to judge.
    engine::ComponentFactory Factory(std::function<void(FieldReader&)> check = {}) const {
        // Copied because the Fields object is normally a temporary that is gone once the
        // registration statement ends, while the factory lives on in the registry.
        auto readers = readers_;
        return [readers, check](FieldReader& f) -> engine::ComponentBuilder {
            std::vector<Apply<C>> applies;
            // Fields are read in the order they were chained, so of several bad fields the
            // earliest in the chain is the one reported. Those absent from the content give an
            // empty function and are left out here.
            for (const auto& read : readers)
                if (Apply<C> apply = read(f)) applies.push_back(std::move(apply));
            if (check) check(f);
            return [applies](Object& node, BuildContext& context) {
                // The members are set after AddComponent has returned, so C's constructor cannot
                // see the content's values, and references arrive later still.
                C& component = node.AddComponent<C>();
                for (const Apply<C>& apply : applies) apply(component, node, context);
            };
        };
    }

private:
    // One reader per field. They hold no content, so one factory can serve any number of
    // descriptions.
    std::vector<std::function<Apply<C>(FieldReader&)>> readers_;
};

// Each listed path must lead to a node carrying a component of the type.
void RequireComponents(FieldReader& f, const char* key, const std::vector<std::string>& paths, const std::string& type) {
    for (size_t i = 0; i < paths.size(); ++i) {
        // Paths start from the node that owns the field and are followed in the description, not
        // in a built tree. A wrong path is therefore reported at load, before anything is built.
        const engine::NodeDesc* node = f.Node().Resolve(paths[i]);
        // The type is compared by its registered name. A component that the node gets through its
        // include counts too.
        if (!node || !NodeHasComponent(*node, type))
            f.Fail(key, "entry " + std::to_string(i) + " (\"" + paths[i] + "\") carries no " + type);
    }
}

std::vector<std::string> PathsOf(FieldReader& f, const char* key) {
    // Re-reading a field is harmless: the reader only remembers that it was read.
    std::vector<NodePath> paths;
    // Used by checks that run after the fields were read. A field that is left out gives an empty
    // list, which the target and road checks below rely on.
    f.Read(key, paths);
    std::vector<std::string> out;
    for (const NodePath& p : paths) out.push_back(p.path);
    return out;
}

std::string DescriptionName(const std::string& file) {
    const std::string suffix = ".json";
    // "forest.json" becomes "forest", and a name without the ending is returned unchanged. The
    // length must exceed the suffix's, so ".json" alone stays as it is instead of turning into an
    // empty name.
    return file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0
               ? file.substr(0, file.size() - suffix.size())
               : file;
}

// Whether a description's root lists a component of that type.
bool RootHasComponent(const std::shared_ptr<const nlohmann::json>& shared, const std::string& type) {
    // A template without a description counts as not having the component, so the caller refuses
    // it with its own message.
    if (!shared) return false;
    const nlohmann::json& description = *shared;
    // The shape is tested before the loop because operator[] on a const json must not be used with
    // a key that is absent.
    if (!description.is_object() || !description.contains("components") || !description["components"].is_array()) return false;
    // Only the root's own list is searched. Unlike NodeHasComponent, this does not follow an
    // include.
    for (const auto& c : description["components"])
        if (c.is_object() && c.contains("type") && c["type"] == type) return true;
    return false;
}

// A character's look: colours, styles by name, proportions and the bat within their bounds.
BatterLook ReadLook(FieldReader& f) {
    // Starts from BatterLook's defaults and passes each member to the reader as the value to
    // replace, so content need only list what differs. BatterRig and CharacterModel both use it,
    // which keeps the playing character and its shop model under the same rules.
    BatterLook look;
    f.ReadColor("shirt", look.shirt);
    f.ReadColor("trim", look.trim);
    f.ReadColor("pants", look.pants);
    f.ReadColor("shoes", look.shoes);
    f.ReadColor("skin", look.skin);
    f.ReadColor("hair", look.hair);
    f.ReadColor("cap", look.cap);
    f.ReadColor("bat", look.bat);
    f.ReadColor("batGrip", look.batGrip);
    // Joins names for messages: "a", "b" and "c" become "a, b, c", and an empty list becomes "".
    auto join = [](const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
        return out;
    };
    std::string style;
    // Styles are written as names and turned into values by the rig, so the list of legal names is
    // kept in one place and the message can quote it. Fail must not return here, since *hair is
    // read right after it.
    if (f.Has("hairStyle")) {
        f.Read("hairStyle", style);
        const auto hair = BatterRig::HairStyleNamed(style);
        if (!hair) f.Fail("hairStyle", "\"" + style + "\" is not one of " + join(BatterRig::HairStyleNames()));
        look.hairStyle = *hair;
    }
    if (f.Has("hatStyle")) {
        f.Read("hatStyle", style);
        const auto hat = BatterRig::HatStyleNamed(style);
        if (!hat) f.Fail("hatStyle", "\"" + style + "\" is not one of " + join(BatterRig::HatStyleNames()));
        look.hatStyle = *hat;
    }
    f.Read("build", look.build);
    f.Read("height", look.height);
    f.Read("headSize", look.headSize);
    f.Read("batLength", look.batLength);
    f.Read("batThickness", look.batThickness);
    f.Read("extras", look.extras);
    // The bounds are checked once the whole look is filled in, and by the rig itself, so content
    // is held to the limits of the code that builds it. An empty text means the look is accepted.
    const std::string why = BatterRig::CheckLook(look);
    if (!why.empty()) {
        // The rig's message begins with the field's name, ended by a space or a colon, and the
        // name is cut off so that Fail can report it as the field. A new message in CheckLook has
        // to keep this form.
        const std::string field = why.substr(0, why.find_first_of(" :"));
        // Skips one character after the name for a space and two for a colon and its space. So
        // "height is too big" gives "is too big", and "extras: unknown" gives "unknown", to which
        // the list of known extras is added.
        f.Fail(field.c_str(), why.substr(why.find_first_of(" :") + (why[field.size()] == ':' ? 2 : 1)) +
                                  (field == "extras" ? " (known: " + join(BatterRig::ExtraNames()) + ")" : ""));
    }
    return look;
}

// Mesh renderers in a node's tree as built (its own shape first, then its children in order):
// the numbered materials of the colour behaviours.
int RenderersIn(const engine::NodeDesc& node) {
    // A node counts once at most, whether the shape is its own or comes from the node it includes.
    // The conditional applies to the whole "or" expression. A shaped node with two shaped children
    // and one empty child gives 3.
    int n = node.shape != "empty" || (node.include && node.include->shape != "empty") ? 1 : 0;
    for (const engine::NodeDesc* child : node.AllChildren()) n += RenderersIn(*child);
    return n;
}

// A colour behaviour that numbers `slots` materials refuses an object with fewer.
std::function<void(FieldReader&)> NeedsMaterials(const char* behaviour, int slots) {
    // Returns a check to pass to Fields::Factory. Both arguments are captured by value, and
    // behaviour is a pointer, so it should be a string literal.
    return [behaviour, slots](FieldReader& f) {
        const int have = RenderersIn(f.Node());
        // With 5 slots and 3 meshes the message says materials 0 to 4 and a count of 3. Extra
        // meshes are accepted; they are simply beyond the numbered ones.
        if (have < slots)
            f.Fail("type", std::string(behaviour) + " changes materials 0 to " + std::to_string(slots - 1) + " but \"" +
                               f.Node().name + "\" has " + std::to_string(have) +
                               " (one per mesh: the object's own shape and its children's)");
    };
}

}  // namespace

// Looks at the node's own types first and then along its chain of includes until one has no
// further include. Children are not searched, because a field that refers to a component looks for
// it on the very node its path names.
bool NodeHasComponent(const engine::NodeDesc& node, const std::string& type) {
    for (const std::string& t : node.componentTypes)
        if (t == type) return true;
    return node.include && NodeHasComponent(*node.include, type);
}

void RegisterGameComponents(engine::ComponentRegistry& registry, ContentShapes& shapes) {
    // The factories copy this pointer and use it whenever a description is loaded, so shapes has
    // to outlive the registry and stay at the same address.
    ContentShapes* record = &shapes;

    // Besides building the component, this entry summarises the level for ContentRules: its zones,
    // player positions, bridges and final zone. The references are checked first, so the lookup of
    // zones works only with paths that lead to a PlayZone.
    registry.Register("Level", Fields<Level>()
                                   ("zoneSprite", &Level::zoneSprite)
                                   ("playZones", &Level::playZones)
                                   ("playerPos", &Level::playerPos)
                                   ("bridges", &Level::bridges)
                                   ("finalZone", &Level::finalZone)
                                   ("backGradient", &Level::backGradient)
                                   ("backNotGradient", &Level::backNotGradient)
                                   ("IsXMasLevel", &Level::IsXMasLevel)
                                   ("christmasBallSpawnPoints", &Level::christmasBallSpawnPoints)
                                   ("christmasBalls", &Level::christmasBalls)
                                   ("xMaxFlyToPoints", &Level::xMaxFlyToPoints)
                                   ("isDragonLevel", &Level::isDragonLevel)
                                   ("bossCastles", &Level::bossCastles)
                                   ("bossDragons", &Level::bossDragons)
                                   ("bossSpawnPoint", &Level::bossSpawnPoint)
                                   ("onboardingBallSpawnPoint", &Level::onboardingBallSpawnPoint)
                                   .Factory([record](FieldReader& f) {
                                       ContentShapes::Level level;
                                       // The level is known by its file name without the ending,
                                       // and this is also its key in the recorded levels.
                                       level.shape.name = DescriptionName(f.File());
                                       const std::vector<std::string> zones = PathsOf(f, "playZones");
                                       RequireComponents(f, "playZones", zones, "PlayZone");
                                       RequireComponents(f, "bridges", PathsOf(f, "bridges"), "Bridge");
                                       // A Target behind each of these paths is required at load,
                                       // because the built reference would otherwise be null
                                       // without any message.
                                       RequireComponents(f, "xMaxFlyToPoints", PathsOf(f, "xMaxFlyToPoints"), "Target");
                                       for (const std::string& z : zones) {
                                           // Zones are found by the address of their node
                                           // description, the key PlayZone's factory stored them
                                           // under. A node with nothing recorded counts as a
                                           // default ZoneShape, so the order in which the
                                           // factories run affects what is validated.
                                           const auto it = record->zones.find(f.Node().Resolve(z));
                                           level.shape.zones.push_back(it == record->zones.end() ? ContentRules::ZoneShape{}
                                                                                                 : it->second);
                                       }
                                       // Only the numbers of positions and bridges matter to the
                                       // rules, so the paths are counted and not kept.
                                       level.shape.playerPositions = static_cast<int>(PathsOf(f, "playerPos").size());
                                       level.shape.bridges = static_cast<int>(PathsOf(f, "bridges").size());
                                       f.Read("finalZone", level.shape.finalZone);
                                       f.Read("zoneSprite", level.zoneSprite);
                                       f.Read("isDragonLevel", level.isDragonLevel);
                                       f.Read("IsXMasLevel", level.IsXMasLevel);
                                       if (level.zoneSprite.empty()) f.Fail("zoneSprite", "every level names its environment picture");
                                       std::string why;
                                       // These rules concern the level as a whole, so they come
                                       // after every part of the shape is filled in. Whatever they
                                       // object to is reported under playZones with the text they
                                       // put in why.
                                       if (!ContentRules::ValidateLevel(level.shape, &why)) f.Fail("playZones", why);
                                       // Recorded last, so a refused level leaves no entry. A
                                       // second load under the same name replaces the first.
                                       record->levels[level.shape.name] = level;
                                   }));

    // The factory leaves a small summary of the zone for the level that contains it: the number of
    // targets and whether it rises from the water.
    registry.Register("PlayZone", Fields<PlayZone>()
                                      ("underWaterPosModifier", &PlayZone::underWaterPosModifier)
                                      ("targets", &PlayZone::targets)
                                      ("riseFromWater", &PlayZone::riseFromWater)
                                      ("chestSizeModifier", &PlayZone::chestSizeModifier)
                                      ("bossFightDecorations", &PlayZone::bossFightDecorations)
                                      .Factory([record](FieldReader& f) {
                                          const std::vector<std::string> targets = PathsOf(f, "targets");
                                          RequireComponents(f, "targets", targets, "Target");
                                          ContentRules::ZoneShape zone;
                                          zone.targets = static_cast<int>(targets.size());
                                          f.Read("riseFromWater", zone.riseFromWater);
                                          // The description's address is the key, so descriptions
                                          // must not be moved or copied between reading the zone
                                          // and reading its level.
                                          record->zones[&f.Node()] = zone;
                                      }));

    // One component serves cars, balloons, bonus ships, boss ships and castles, so most fields
    // matter to some of them only and are optional. The check covers just the push range and the
    // cannons.
    registry.Register("Target", Fields<Target>()
                                    ("liveEffects", &Target::liveEffects)
                                    ("ballSpawnPositions", &Target::ballSpawnPositions)
                                    ("shotPositions", &Target::shotPositions)
                                    ("pushVector", &Target::pushVector)
                                    ("pushPowerMin", &Target::pushPowerMin)
                                    ("pushPowerMax", &Target::pushPowerMax)
                                    ("burnFire1", &Target::burnFire1)
                                    ("burnFire2", &Target::burnFire2)
                                    ("burnFire3", &Target::burnFire3)
                                    ("isCar", &Target::isCar)
                                    ("carPartsToPaint", &Target::carPartsToPaint)
                                    ("carPaints", &Target::carPaints)
                                    ("isBalloon", &Target::isBalloon)
                                    ("deathParticleSpawnPos", &Target::deathParticleSpawnPos)
                                    ("balloonSphere", &Target::balloonSphere)
                                    ("balloonSphereMinScaleMod", &Target::balloonSphereMinScaleMod)
                                    ("balloonSphereMaxScaleMod", &Target::balloonSphereMaxScaleMod)
                                    ("balloonPartsToPaint", &Target::balloonPartsToPaint)
                                    ("balloonPaints", &Target::balloonPaints)
                                    ("cageSpawnPositionRight", &Target::cageSpawnPositionRight)
                                    ("cageSpawnPositionLeft", &Target::cageSpawnPositionLeft)
                                    ("isBonusShip", &Target::isBonusShip)
                                    ("bonusShipSpawnAnimationHeightStep1", &Target::bonusShipSpawnAnimationHeightStep1)
                                    ("bonusShipSpawnAnimationHeightStep2", &Target::bonusShipSpawnAnimationHeightStep2)
                                    ("bonusShipSpawnAnimationHeightStep3", &Target::bonusShipSpawnAnimationHeightStep3)
                                    ("bonusShipSpawnAnimationTimerStep1", &Target::bonusShipSpawnAnimationTimerStep1)
                                    ("bonusShipSpawnAnimationTimerStep2", &Target::bonusShipSpawnAnimationTimerStep2)
                                    ("bonusShipSpawnAnimationTimerStep3", &Target::bonusShipSpawnAnimationTimerStep3)
                                    ("isBossShip", &Target::isBossShip)
                                    ("isCastle", &Target::isCastle)
                                    ("wallsMaterial", &Target::wallsMaterial)
                                    ("followBoySpeed", &Target::followBoySpeed)
                                    .Factory([](FieldReader& f) {
                                        // These stand in for fields the content leaves out, so a
                                        // range given by halves is still judged: pushPowerMin 12
                                        // alone is refused against 10. Equal bounds pass. They
                                        // have to agree with the defaults in Target, or the check
                                        // would judge other numbers than the game uses.
                                        float lo = 5.0f, hi = 10.0f;
                                        f.Read("pushPowerMin", lo);
                                        f.Read("pushPowerMax", hi);
                                        if (lo > hi) f.Fail("pushPowerMax", "must not be below pushPowerMin");
                                        // A target without any ball position is accepted only when
                                        // the content gives isBonusShip.
                                        if (PathsOf(f, "ballSpawnPositions").empty() && !f.Has("isBonusShip"))
                                            f.Fail("ballSpawnPositions", "a target needs at least one cannon");
                                    }));

    registry.Register("Bridge", Fields<Bridge>()
                                    ("startPosModifier", &Bridge::startPosModifier)
                                    ("removePosModifier", &Bridge::removePosModifier)
                                    ("bridgePartOne", &Bridge::bridgePartOne)
                                    ("bridgePartTwo", &Bridge::bridgePartTwo)
                                    ("removingTimer", &Bridge::removingTimer)
                                    .Factory([](FieldReader& f) {
                                        // Both halves go through the same steps. Presence is
                                        // tested before the path is read, so a missing half is
                                        // reported as such and not as a path that leads nowhere.
                                        for (const char* half : {"bridgePartOne", "bridgePartTwo"}) {
                                            if (!f.Has(half)) f.Fail(half, "a bridge needs both halves");
                                            engine::NodePath path;
                                            f.Read(half, path);
                                            // The single path is wrapped in a list to reuse the
                                            // check, so its message speaks of entry 0.
                                            RequireComponents(f, half, {path.path}, "BridgeCoinSpawner");
                                        }
                                        float timer = 1.0f;
                                        f.Read("removingTimer", timer);
                                        // Zero is allowed and a negative time is not. A bridge
                                        // that leaves the timer out is judged with 1.
                                        if (timer < 0.0f) f.Fail("removingTimer", "must not be negative");
                                    }));
    registry.Register("BridgeCoinSpawner", Fields<BridgeCoinSpawner>()
                                               ("bridgeLength", &BridgeCoinSpawner::bridgeLength)
                                               ("bridgeWidth", &BridgeCoinSpawner::bridgeWidth)
                                               ("newPatternBridgeWidth", &BridgeCoinSpawner::newPatternBridgeWidth)
                                               ("spawnCoinHeight", &BridgeCoinSpawner::spawnCoinHeight)
                                               ("sin", &BridgeCoinSpawner::sin)
                                               ("bridgeBody", &BridgeCoinSpawner::bridgeBody)
                                               .Factory([](FieldReader& f) {
                                                   // Used when the content is silent, and to be kept
                                                   // equal to the defaults in BridgeCoinSpawner. The
                                                   // two limits differ on purpose of use: the length
                                                   // must be positive, while the width is a divisor and
                                                   // is only tested against 0.
                                                   float length = 35.0f, width = 6.0f;
                                                   f.Read("bridgeLength", length);
                                                   f.Read("bridgeWidth", width);
                                                   if (length <= 0.0f) f.Fail("bridgeLength", "must be above 0");
                                                   if (width == 0.0f) f.Fail("bridgeWidth", "divides the wave's angle: must not be 0");
                                               }));
    // No check is passed, so what the field readers accept is accepted. A coin without either
    // field keeps the defaults of CoinBehavior.
    registry.Register("CoinBehavior", Fields<CoinBehavior>()
                                          ("coinPopTimer", &CoinBehavior::coinPopTimer)
                                          ("m_coinPickParticle", &CoinBehavior::m_coinPickParticle)
                                          .Factory());

    registry.Register("PowerUpBehavior", Fields<PowerUpBehavior>()("buffCode", &PowerUpBehavior::buffCode)
                                             .Factory([](FieldReader& f) {
                                                 // Leaving the code out counts as 0, which is a legal
                                                 // value, so such a power-up passes.
                                                 int code = 0;
                                                 f.Read("buffCode", code);
                                                 if (code < 0 || code > 2) f.Fail("buffCode", "must be 0, 1 or 2");
                                             }));

    // A ball has no required field, so bombs, bonus balls and boss balls differ only in what their
    // descriptions set. BatterRig below looks for the registered name "Ball" in a template, so the
    // two strings must stay the same.
    registry.Register("Ball", Fields<Ball>()
                                  ("pushOnStart", &Ball::pushOnStart)
                                  ("pushOnStartToPlayerPos", &Ball::pushOnStartToPlayerPos)
                                  ("smokeParticle", &Ball::smokeParticle)
                                  ("perfectHitParticle", &Ball::perfectHitParticle)
                                  ("targetHitParticle", &Ball::targetHitParticle)
                                  ("destroyTimer", &Ball::destroyTimer)
                                  ("perfectFire", &Ball::perfectFire)
                                  ("hitVfx", &Ball::hitVfx)
                                  ("missHitVfx", &Ball::missHitVfx)
                                  ("rotationVector", &Ball::rotationVector)
                                  ("_trail", &Ball::_trail)
                                  ("body", &Ball::body)
                                  ("explosionRadius", &Ball::explosionRadius)
                                  ("explosionImpulse", &Ball::explosionImpulse)
                                  ("notHittedToken", &Ball::notHittedToken)
                                  ("hittedToken", &Ball::hittedToken)
                                  ("lastHitToken", &Ball::lastHitToken)
                                  ("isBossRageBall", &Ball::isBossRageBall)
                                  ("isBomb", &Ball::isBomb)
                                  ("isBonusBall", &Ball::isBonusBall)
                                  .Factory());

    registry.Register("Boy", Fields<Boy>()("isClone", &Boy::isClone)("myBall", &Boy::myBall)
                                 .Factory([](FieldReader& f) {
                                     // Only the presence of the field is tested here; the
                                     // BatterRig entry also looks inside the template.
                                     if (!f.Has("myBall")) f.Fail("myBall", "the batter needs his ball template");
                                 }));

    // A character: the batter's whole rig (body, bat on its joint and spring, sweet spot) in the
    // character's look, and his ball.
    registry.Register("BatterRig", [](FieldReader& f) -> engine::ComponentBuilder {
        // The look is read and checked once at load. The builder keeps a copy, so each batter
        // built from this description starts from the same look.
        const BatterLook look = ReadLook(f);
        engine::TemplateRef ball;
        f.Read("myBall", ball);
        if (!ball) f.Fail("myBall", "the batter needs his ball template");
        // Refusing a template that is no ball at load puts the error on the character's file
        // instead of leaving it to show up when the batter is used. The component has to be listed
        // on the template's root itself.
        if (!RootHasComponent(ball->description, "Ball"))
            f.Fail("myBall", "\"" + ball->name + "\" is not a ball (no Ball component)");
        return [look, ball](Object& node, BuildContext&) {
            // Build puts the rig together and returns its Boy, so the ball can only be attached
            // afterwards.
            Boy& boy = BatterRig::Build(node, look);
            boy.myBall = ball;
        };
    });
    // The shop's model of a character: the same look, no bodies, no batter.
    registry.Register("CharacterModel", [](FieldReader& f) -> engine::ComponentBuilder {
        // Shares ReadLook with BatterRig but reads no ball, so a shop model needs no myBall.
        const BatterLook look = ReadLook(f);
        return [look](Object& node, BuildContext&) { BatterRig::BuildModel(node, look); };
    });
    registry.Register("CharacterName", Fields<CharacterName>()("name", &CharacterName::name).Factory([](FieldReader& f) {
        // An absent name and an empty one both leave this text empty and are refused alike.
        std::string name;
        f.Read("name", name);
        if (name.empty()) f.Fail("name", "every character has a display name");
    }));

    registry.Register("GoldenChestAnimator",
                      Fields<GoldenChestAnimator>()
                          ("goldenCoinTemplate", &GoldenChestAnimator::goldenCoinTemplate)
                          ("spawnOffsetY", &GoldenChestAnimator::spawnOffsetY)
                          ("spawnHeight", &GoldenChestAnimator::spawnHeight)
                          ("spawnArriveTimer", &GoldenChestAnimator::spawnArriveTimer)
                          ("coinsPushForce", &GoldenChestAnimator::coinsPushForce)
                          ("coinsPushDeviation", &GoldenChestAnimator::coinsPushDeviation)
                          ("coinsPushAngle", &GoldenChestAnimator::coinsPushAngle)
                          ("coinsMass", &GoldenChestAnimator::coinsMass)
                          ("coinsScale", &GoldenChestAnimator::coinsScale)
                          ("coinsTorque", &GoldenChestAnimator::coinsTorque)
                          ("coinsInBurst", &GoldenChestAnimator::coinsInBurst)
                          ("burstTime", &GoldenChestAnimator::burstTime)
                          ("awaitTime", &GoldenChestAnimator::awaitTime)
                          ("minMoney", &GoldenChestAnimator::minMoney)
                          ("maxMoney", &GoldenChestAnimator::maxMoney)
                          ("levelAmplifier", &GoldenChestAnimator::levelAmplifier)
                          .Factory([](FieldReader& f) {
                              engine::TemplateRef coin;
                              f.Read("goldenCoinTemplate", coin);
                              if (!coin) f.Fail("goldenCoinTemplate", "the chest needs its golden coin");
                              // Defaults for a range given by halves: minMoney 20 alone is
                              // refused, since 20 is not below 20. As the upper bound is excluded,
                              // 10 and 20 pay at most 19, and 10 and 11 can only give 10.
                              int lo = 10, hi = 20;
                              f.Read("minMoney", lo);
                              f.Read("maxMoney", hi);
                              if (hi <= lo) f.Fail("maxMoney", "must lie above minMoney (the upper bound is excluded)");
                              float rise = 20.0f;
                              f.Read("spawnArriveTimer", rise);
                              // A rise of 0 seconds is accepted.
                              if (rise < 0.0f) f.Fail("spawnArriveTimer", "must not be negative");
                          }));

    registry.Register("Border", Fields<Border>()("isItRightBorder", &Border::isItRightBorder).Factory());
    // Without fields the builder only adds the component, but the type still has to be registered
    // so that content can name it.
    registry.Register("Shrederer", Fields<Shrederer>().Factory());

    // --- cages, animals and roads ---
    registry.Register("Cage", Fields<Cage>()("animalPos", &Cage::animalPos)("cageParts", &Cage::cageParts)
                                  .Factory([](FieldReader& f) {
                                      const std::vector<std::string> bars = PathsOf(f, "cageParts");
                                      for (size_t i = 0; i < bars.size(); ++i) {
                                          const engine::NodeDesc* bar = f.Node().Resolve(bars[i]);
                                          // The body may be the bar's own or that of the node it
                                          // directly includes. Each bar needs one, because bars
                                          // are thrown about as separate bodies.
                                          if (!bar || !(bar->body || (bar->include && bar->include->body)))
                                              f.Fail("cageParts", "entry " + std::to_string(i) + " (\"" + bars[i] +
                                                                      "\") has no body to fly apart with");
                                      }
                                  }));
    // All three fields are optional, and their values are not compared with one another.
    registry.Register("Animal", Fields<Animal>()
                                    ("idleMoveTimer", &Animal::idleMoveTimer)
                                    ("idleMoveUpTimer", &Animal::idleMoveUpTimer)
                                    ("releaseEffects", &Animal::releaseEffects)
                                    .Factory());
    registry.Register("CarRoad", Fields<CarRoad>()
                                     ("roadMainParts", &CarRoad::roadMainParts)
                                     ("roadSecondaryParts", &CarRoad::roadSecondaryParts)
                                     ("roadMainMaterials", &CarRoad::roadMainMaterials)
                                     ("roadSecondaryMaterials", &CarRoad::roadSecondaryMaterials)
                                     .Factory([](FieldReader& f) {
                                         // Main and secondary parts obey the same rule: each path
                                         // must lead to a node whose own shape is not "empty",
                                         // because paint needs a mesh.
                                         for (const char* key : {"roadMainParts", "roadSecondaryParts"}) {
                                             const std::vector<std::string> parts = PathsOf(f, key);
                                             for (size_t i = 0; i < parts.size(); ++i) {
                                                 const engine::NodeDesc* part = f.Node().Resolve(parts[i]);
                                                 if (!part || part->shape == "empty")
                                                     f.Fail(key, "entry " + std::to_string(i) + " (\"" + parts[i] +
                                                                     "\") has no mesh to paint");
                                             }
                                         }
                                         std::vector<engine::Vector4> main, secondary;
                                         f.ReadColors("roadMainMaterials", main);
                                         f.ReadColors("roadSecondaryMaterials", secondary);
                                         // Main paints are required even when the road lists no
                                         // main parts.
                                         if (main.empty()) f.Fail("roadMainMaterials", "needs a paint for every level index");
                                         // Secondary paints are required only when there are
                                         // secondary parts, so a plain road can leave out both
                                         // fields.
                                         if (!PathsOf(f, "roadSecondaryParts").empty() && secondary.empty())
                                             f.Fail("roadSecondaryMaterials", "needs a paint for every level index");
                                     }));

    // --- cosmetic behaviours ---
    registry.Register("ChangeMaterialsColor_Instant",
                      Fields<ChangeMaterialsColor_Instant>()
                          ("ChangeElement0", &ChangeMaterialsColor_Instant::ChangeElement0)
                          ("ChangeElement1", &ChangeMaterialsColor_Instant::ChangeElement1)
                          ("ChangeElement2", &ChangeMaterialsColor_Instant::ChangeElement2)
                          ("ChangeElement3", &ChangeMaterialsColor_Instant::ChangeElement3)
                          ("ChangeElement4", &ChangeMaterialsColor_Instant::ChangeElement4)
                          ("EndColor1", &ChangeMaterialsColor_Instant::EndColor1)
                          ("EndColor2", &ChangeMaterialsColor_Instant::EndColor2)
                          ("EndColor3", &ChangeMaterialsColor_Instant::EndColor3)
                          ("EndColor4", &ChangeMaterialsColor_Instant::EndColor4)
                          ("EndColor5", &ChangeMaterialsColor_Instant::EndColor5)
                          .Factory(NeedsMaterials("ChangeMaterialsColor_Instant", ChangeMaterialsColor_Instant::kSlots)));
    // Takes the same fields as the instant variant plus TimeToChange, and the mesh count is
    // checked against this class's own kSlots. The numbers of the fields differ by one: elements
    // run from 0 to 4, end colours from 1 to 5.
    registry.Register("ChangeMaterialsColor_Pulse",
                      Fields<ChangeMaterialsColor_Pulse>()
                          ("ChangeElement0", &ChangeMaterialsColor_Pulse::ChangeElement0)
                          ("ChangeElement1", &ChangeMaterialsColor_Pulse::ChangeElement1)
                          ("ChangeElement2", &ChangeMaterialsColor_Pulse::ChangeElement2)
                          ("ChangeElement3", &ChangeMaterialsColor_Pulse::ChangeElement3)
                          ("ChangeElement4", &ChangeMaterialsColor_Pulse::ChangeElement4)
                          ("EndColor1", &ChangeMaterialsColor_Pulse::EndColor1)
                          ("EndColor2", &ChangeMaterialsColor_Pulse::EndColor2)
                          ("EndColor3", &ChangeMaterialsColor_Pulse::EndColor3)
                          ("EndColor4", &ChangeMaterialsColor_Pulse::EndColor4)
                          ("EndColor5", &ChangeMaterialsColor_Pulse::EndColor5)
                          ("TimeToChange", &ChangeMaterialsColor_Pulse::TimeToChange)
                          .Factory(NeedsMaterials("ChangeMaterialsColor_Pulse", ChangeMaterialsColor_Pulse::kSlots)));
    // Its slots count the object's meshes in the same way, so a water object with too few of them
    // is refused at load.
    registry.Register("Water_waves", Fields<Water_waves>()
                                         ("colorStart", &Water_waves::colorStart)
                                         ("colorEnd", &Water_waves::colorEnd)
                                         ("duration", &Water_waves::duration)
                                         .Factory(NeedsMaterials("Water_waves", Water_waves::kSlots)));
    registry.Register("CampfireLightBounce", Fields<CampfireLightBounce>()
                                                 ("RangeDown", &CampfireLightBounce::RangeDown)
                                                 ("RangeUp", &CampfireLightBounce::RangeUp)
                                                 ("Noise", &CampfireLightBounce::Noise)
                                                 .Factory([](FieldReader& f) {
                                                     // Judged with 3 and 8 when left out, so RangeDown 9
                                                     // alone is refused and equal bounds pass. Keep them
                                                     // equal to the defaults in CampfireLightBounce.
                                                     float lo = 3.0f, hi = 8.0f;
                                                     f.Read("RangeDown", lo);
                                                     f.Read("RangeUp", hi);
                                                     if (lo > hi) f.Fail("RangeUp", "must not be below RangeDown");
                                                 }));
    registry.Register("FarBackground", Fields<FarBackground>().Factory());
    registry.Register("Rotator", Fields<Rotator>()
                                     ("rotationDirection", &Rotator::rotationDirection)
                                     ("rotationSpeed", &Rotator::rotationSpeed)
                                     .Factory());
    // No combination of these fields is refused; any left out stay at the defaults of ArrowsAnim.
    registry.Register("ArrowsAnim", Fields<ArrowsAnim>()
                                        ("timer", &ArrowsAnim::timer)
                                        ("scaleModifier", &ArrowsAnim::scaleModifier)
                                        ("upMoveModifier", &ArrowsAnim::upMoveModifier)
                                        ("moveUp", &ArrowsAnim::moveUp)
                                        .Factory());
    // The chest lid: its fields, and with "lid" the clips its states play (the lid's node, its
    // opening angle about x in degrees, "lidOpenAngle", and the clip's length, "clipSeconds").
    const engine::ComponentFactory chestFields = Fields<ChestInteractivityScript>()
                                                     ("UseAnimations", &ChestInteractivityScript::UseAnimations)
                                                     ("UseSoundEffects", &ChestInteractivityScript::UseSoundEffects)
                                                     ("OpenAnimation", &ChestInteractivityScript::OpenAnimation)
                                                     ("CloseAnimation", &ChestInteractivityScript::CloseAnimation)
                                                     ("isInteractive", &ChestInteractivityScript::isInteractive)
                                                     ("pressArea", &ChestInteractivityScript::pressArea)
                                                     .Factory();
    registry.Register("ChestInteractivityScript", [chestFields](FieldReader& f) -> engine::ComponentBuilder {
        // The ordinary fields are read through the factory made above, which keeps their handling
        // the same with and without a lid. The result is a builder that has not run yet.
        engine::ComponentBuilder fields = chestFields(f);
        // Without a lid the plain builder is enough, and lidOpenAngle and clipSeconds are not
        // read.
        if (!f.Has("lid")) return fields;
        NodePath lid;
        f.Read("lid", lid);
        // A lid that gives neither value opens by -110 degrees in 0.6 seconds. The angle has no
        // limits here, and its sign sets the direction of the turn.
        float angle = -110.0f, seconds = 0.6f;
        f.Read("lidOpenAngle", angle);
        f.Read("clipSeconds", seconds);
        if (seconds <= 0.0f) f.Fail("clipSeconds", "a clip lasts some time");
        return [fields, lid, angle, seconds](Object& node, BuildContext& context) {
            // The fields' builder must run first because it adds the component to the node;
            // AddLidClips then works on a node that already carries it. The lid is handed over as
            // path text, not as a node looked up here.
            fields(node, context);
            ChestInteractivityScript::AddLidClips(node, lid.path, angle, seconds);
        };
    });
    registry.Register("ObjectDisabler", Fields<ObjectDisabler>().Factory());
    registry.Register("ObjectFader", Fields<ObjectFader>()("m_fadeTime", &ObjectFader::m_fadeTime).Factory());
}
