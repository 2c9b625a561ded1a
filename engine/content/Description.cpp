/*
 * Turns JSON object descriptions into templates that build scene objects. Load fetches a
 * description's text by name, and Parse checks it in steps: the tree's structure, then joint
 * paths, then the game's components. The result is a NodeDesc tree shared with the template, whose
 * build walks it with BuildNode at each instantiation and then runs the calls queued in the
 * BuildContext. Entries are kept by name and registered before they are checked, so descriptions
 * may refer to each other's templates. A broken description throws DescriptionError and its entry
 * is removed again.
 */
#include "engine/content/Description.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/platform/Json.h"
#include "engine/render/EnvironmentLook.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderJson.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

using namespace renderjson;
using json = nlohmann::json;

// One checked collider. The type decides which fields count: size for a box, radius for a sphere,
// radius, height and direction for a capsule, points for a convex. ParseCollider refuses the
// fields of another type, so the rest keep these defaults and BuildNode does not read them.
struct ColliderDesc {
    std::string type;  // box, sphere, capsule, convex
    Vector3 center{0.0f};
    bool trigger = false;
    Vector3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    // The capsule's axis as an index: 0 is x, 1 is y, 2 is z.
    int direction = 1;
    std::vector<Vector3> points;
};

// BuildNode writes all these fields to the Rigidbody, so a field absent from the JSON gets the
// default given here, whatever the Rigidbody held before.
struct BodyDesc {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool gravity = true;
    bool kinematic = false;
    // Freeze flags combined with bitwise or.
    int constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collision = CollisionDetectionMode::Discrete;
};

// One checked joint. The spring and character groups are read and built for the matching type
// only; a fixed joint uses just the common fields.
struct JointDesc {
    std::string type;  // spring, character, fixed
    std::optional<NodePath> connectedBody;
    // Full field path of "connectedBody", kept from ParseJoint because the target is checked
    // later, in Links, where a failure must still name the field.
    std::string connectedPathField;
    Vector3 anchor{0.0f};
    // Unset means the joint's own connectedAnchor is left alone; a given value also turns
    // autoConfigure off unless the JSON sets that flag itself.
    std::optional<Vector3> connectedAnchor;
    bool autoConfigure = true;
    bool enableCollision = false;
    struct {
        float spring = 10.0f, damper = 0.2f, minDistance = 0.0f, maxDistance = 0.0f, tolerance = 0.025f;
    } spring;
    struct {
        Vector3 axis{1.0f, 0.0f, 0.0f};
        Vector3 swingAxis{0.0f, 1.0f, 0.0f};
        float twistLimit = 20.0f, swing1Limit = 40.0f, swing2Limit = 40.0f;
    } character;
};

// Plain copies of the effect settings (a ParticleSystem itself draws a random seed when made).
struct ParticlesDesc {
    // A new setting has to be added in three places: here, in ParseParticles with its allowed key,
    // and in CopyParticles.
    struct Values {
        float duration = 5.0f;
        bool looping = true;
        bool playOnAwake = true;
        FloatRange startLifetime = 5.0f;
        FloatRange startSpeed = 5.0f;
        FloatRange startSize = 1.0f;
        Vector4 startColor{1.0f};
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        ParticleSpace simulationSpace = ParticleSpace::Local;
        ParticleStopAction stopAction = ParticleStopAction::None;
        float rateOverTime = 10.0f;
        std::vector<ParticleBurst> bursts;
        ParticleShape shape = ParticleShape::Cone;
        float shapeRadius = 1.0f;
        float coneAngle = 25.0f;
        ColorGradient colorOverLifetime;
        Curve sizeOverLifetime;
    } values;
};

// The same arrangement as for particles: ParseTrail fills the values and BuildNode copies them one
// by one to a new TrailRenderer.
struct TrailDesc {
    struct Values {
        float time = 0.5f;
        float width = 0.2f;
        float widthMultiplier = 1.0f;
        Curve widthCurve;
        ColorGradient colorGradient;
        float minVertexDistance = 0.1f;
        bool emitting = true;
    } values;
};

// An empty "environment" object is valid and gives exactly these values, since BuildNode copies
// every field over the EnvironmentLook's own.
struct EnvironmentDesc {
    SkyMode skyMode = SkyMode::Gradient;
    Vector4 skyColor{0.5f, 0.7f, 0.9f, 1.0f};
    Vector4 skyTopColor{0.22f, 0.5f, 0.9f, 1.0f};
    Vector4 skyHorizonColor{0.8f, 0.92f, 1.0f, 1.0f};
    Vector4 skyBottomColor{0.55f, 0.75f, 0.9f, 1.0f};
    Vector4 ambientColor{0.45f, 0.5f, 0.6f, 1.0f};
    bool fog = true;
    Vector4 fogColor{0.8f, 0.92f, 1.0f, 1.0f};
    // ParseEnvironment compares start and end after the defaults are in, so these two numbers also
    // limit a description that sets just one of them.
    float fogStartDistance = 45.0f;
    float fogEndDistance = 140.0f;
    Vector4 sunColor{1.0f, 0.96f, 0.9f, 1.0f};
    float sunIntensity = 1.0f;
};

struct LightDesc {
    Vector4 color{1.0f, 0.8f, 0.5f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

// The special members are defined here because this is where BodyDesc, ParticlesDesc and the other
// part types are complete; the unique_ptr members need the full types to delete what they own.
NodeDesc::NodeDesc() = default;
NodeDesc::~NodeDesc() = default;
NodeDesc::NodeDesc(NodeDesc&&) noexcept = default;
NodeDesc& NodeDesc::operator=(NodeDesc&&) noexcept = default;

// Lists the children the built object will have: those of the included description first, through
// a chain of includes, then the node's own. BuildNode creates them in the same order. The pointers
// refer into the description trees and hold as long as those are not changed.
std::vector<const NodeDesc*> NodeDesc::AllChildren() const {
    std::vector<const NodeDesc*> out;
    if (include)
        for (const NodeDesc* c : include->AllChildren()) out.push_back(c);
    for (const NodeDesc& c : children) out.push_back(&c);
    return out;
}

// Walks the path one part at a time. "Cannons/Left" first takes characters 0 to 6, restarts at 8
// and takes "Left", then start is 13, past the size of 12, and the walk ends. An empty path gives
// this node. Returns null when a name is not found or ".." goes above a root.
const NodeDesc* NodeDesc::Resolve(const std::string& path) const {
    const NodeDesc* at = this;
    size_t start = 0;
    while (at && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            // Parents are linked within one description, so ".." from a node of an included
            // description stays in that description and gives null at its root.
            at = at->parent;
        } else if (!part.empty() && part != ".") {
            const NodeDesc* next = nullptr;
            // The first child of that name wins, so an included child comes before an own child
            // with the same name.
            for (const NodeDesc* c : at->AllChildren())
                if (c->name == part) {
                    next = c;
                    break;
                }
            // Null when no child matched, which ends the loop and is returned.
            at = next;
        }
        // Skips the slash. Empty parts and "." move nowhere, so "A//B" and "A/./B" lead to the
        // same node as "A/B".
        start = end + 1;
    }
    return at;
}

namespace {

// Throws with the file when a field reader fails.
struct Checker {
    // A reference, so the file name must outlive the checker; Parse passes the entry's own string.
    const std::string& file;
    std::string error;
    // Used as check(ReadX(..., check.error)): the reader runs first and writes its reason into
    // error, then this call sees the result and throws with that reason.
    void operator()(bool ok) {
        if (!ok) throw DescriptionError(file + ": " + error);
    }
    // Fails with a path given by the caller. An empty path means the description's root, and the
    // message then goes straight from the file to the reason.
    [[noreturn]] void Fail(const std::string& path, const std::string& why) const {
        throw DescriptionError(file + ": " + (path.empty() ? why : path + ": " + why));
    }
};

// Reads an optional whole number within lo to hi, both included. An absent key leaves out
// unchanged.
void ReadInt(const json& j, const char* key, const std::string& path, int& out, Checker& check, int lo, int hi) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    // The range is tested as long long before narrowing, so 3000000000 is refused instead of
    // wrapping into an int. A number written as 2.0 is refused too, since JSON parsing makes it a
    // float.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
        check.Fail(Join(path, key), "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = v.get<int>();
}

// Reads an optional float that must not be negative, with zero accepted only when allowZero is
// set. The sign is tested only when the key is present, so a default is not questioned.
void ReadPositive(const json& j, const char* key, const std::string& path, float& out, Checker& check, bool allowZero) {
    check(ReadFloat(j, key, path, false, out, check.error));
    // Written as !(out >= 0) so that NaN, which fails every comparison, is refused as well.
    if (j.contains(key) && (!(out >= 0.0f) || (!allowZero && out == 0.0f)))
        check.Fail(Join(path, key), allowZero ? "must be 0 or more" : "must be above 0");
}

// Accepts one number or a pair: 3 gives a range from a single value, [2, 4] runs from 2 to 4, and
// [4, 2] is refused. Equal ends are allowed. Callers pass the current setting as the fallback, so
// an absent key keeps the default.
FloatRange ReadRange(const json& j, const char* key, const std::string& path, FloatRange fallback, Checker& check) {
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    if (v.is_number()) return FloatRange(v.get<float>());
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() && v[0].get<float>() <= v[1].get<float>())
        return FloatRange(v[0].get<float>(), v[1].get<float>());
    check.Fail(Join(path, key), "must be a number or [min, max] with min <= max");
}

// The key must be present, because operator[] on a const json has no defined result for a missing
// key; callers test contains first. An empty array is refused, and the keys are handed on in the
// order they are written.
ColorGradient ReadGradient(const json& j, const char* key, const std::string& path, Checker& check) {
    const std::string p = Join(path, key);
    const json& v = j[key];
    if (!v.is_array() || v.empty()) check.Fail(p, "must be an array of {\"time\", \"color\"} keys");
    std::vector<ColorKey> keys;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string kp = Index(p, i);
        check(CheckObject(v[i], kp, {"time", "color"}, check.error));
        ColorKey k;
        check(ReadFloat(v[i], "time", kp, true, k.time, check.error));
        check(ReadColor(v[i], "color", kp, true, k.color, check.error));
        keys.push_back(k);
    }
    return ColorGradient(std::move(keys));
}

// Follows ReadGradient, with a plain number as each key's value. It has the same precondition: the
// caller has checked that the key exists.
Curve ReadCurve(const json& j, const char* key, const std::string& path, Checker& check) {
    const std::string p = Join(path, key);
    const json& v = j[key];
    if (!v.is_array() || v.empty()) check.Fail(p, "must be an array of {\"time\", \"value\"} keys");
    std::vector<CurveKey> keys;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string kp = Index(p, i);
        check(CheckObject(v[i], kp, {"time", "value"}, check.error));
        CurveKey k;
        check(ReadFloat(v[i], "time", kp, true, k.time, check.error));
        check(ReadFloat(v[i], "value", kp, true, k.value, check.error));
        keys.push_back(k);
    }
    return Curve(std::move(keys));
}

// Reads the type first, because the set of allowed keys depends on it. A "radius" on a box is
// therefore refused as an unknown key instead of being ignored.
ColliderDesc ParseCollider(const json& j, const std::string& p, Checker& check) {
    if (!j.is_object()) check.Fail(p, "must be an object");
    ColliderDesc c;
    check(ReadString(j, "type", p, true, c.type, check.error));
    // Caught before the general case so the message can say what to use instead.
    if (c.type == "mesh")
        check.Fail(Join(p, "type"), "mesh colliders are not supported: use box, sphere, capsule or convex");
    if (c.type == "box") {
        check(CheckObject(j, p, {"type", "center", "trigger", "size"}, check.error));
        check(ReadVector3(j, "size", p, false, c.size, check.error));
        // Zero is allowed on an axis; the negated test also catches NaN.
        if (!(c.size.x >= 0.0f && c.size.y >= 0.0f && c.size.z >= 0.0f)) check.Fail(Join(p, "size"), "must not be negative");
    } else if (c.type == "sphere") {
        check(CheckObject(j, p, {"type", "center", "trigger", "radius"}, check.error));
        ReadPositive(j, "radius", p, c.radius, check, false);
    } else if (c.type == "capsule") {
        check(CheckObject(j, p, {"type", "center", "trigger", "radius", "height", "direction"}, check.error));
        ReadPositive(j, "radius", p, c.radius, check, false);
        ReadPositive(j, "height", p, c.height, check, false);
        if (j.contains("direction")) {
            const json& d = j["direction"];
            // A value that is not a string matches none of the names and ends in the same failure
            // as a wrong name.
            const std::string s = d.is_string() ? d.get<std::string>() : "";
            if (s == "x") c.direction = 0;
            else if (s == "y") c.direction = 1;
            else if (s == "z") c.direction = 2;
            else check.Fail(Join(p, "direction"), "must be \"x\", \"y\" or \"z\"");
        }
    } else if (c.type == "convex") {
        check(CheckObject(j, p, {"type", "center", "trigger", "points"}, check.error));
        const std::string pp = Join(p, "points");
        // Four points are the fewest that can enclose a volume. Whether they lie in one plane is
        // not checked here.
        if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 4)
            check.Fail(pp, "must be an array of at least 4 points");
        for (size_t i = 0; i < j["points"].size(); ++i) {
            Vector3 v(0.0f);
            // ReadVector3 looks a value up by key, so each point is wrapped in a small object to
            // reuse it. Its own message would name the made-up key "v", so it is dropped and the
            // failure names the point's index.
            const json holder = {{"v", j["points"][i]}};
            std::string ignored;
            if (!ReadVector3(holder, "v", "", true, v, ignored)) check.Fail(Index(pp, i), "must be an array of 3 numbers");
            c.points.push_back(v);
        }
    } else {
        check.Fail(Join(p, "type"), "unknown collider \"" + c.type + "\" (box, sphere, capsule, convex)");
    }
    // Common to all types, and read last because the branches above have already refused unknown
    // types and keys.
    check(ReadVector3(j, "center", p, false, c.center, check.error));
    check(ReadBool(j, "trigger", p, false, c.trigger, check.error));
    return c;
}

// Gives the flag for a name from the JSON, or -1 for an unknown one. Zero would not do as the
// failure value, since it could be taken for an empty set of flags.
int ConstraintFlag(const std::string& name) {
    using namespace RigidbodyConstraints;
    static const std::pair<const char*, int> flags[] = {
        {"FreezePositionX", FreezePositionX}, {"FreezePositionY", FreezePositionY}, {"FreezePositionZ", FreezePositionZ},
        {"FreezeRotationX", FreezeRotationX}, {"FreezeRotationY", FreezeRotationY}, {"FreezeRotationZ", FreezeRotationZ},
        {"FreezePosition", FreezePosition},   {"FreezeRotation", FreezeRotation},   {"FreezeAll", FreezeAll}};
    for (const auto& [n, f] : flags)
        if (name == n) return f;
    return -1;
}

// Mass must be above zero, while both drags may be zero. Fields left out keep the defaults of
// BodyDesc.
std::unique_ptr<BodyDesc> ParseBody(const json& j, const std::string& p, Checker& check) {
    check(CheckObject(j, p, {"mass", "drag", "angularDrag", "gravity", "kinematic", "constraints", "collision"}, check.error));
    auto b = std::make_unique<BodyDesc>();
    ReadPositive(j, "mass", p, b->mass, check, false);
    ReadPositive(j, "drag", p, b->drag, check, true);
    ReadPositive(j, "angularDrag", p, b->angularDrag, check, true);
    check(ReadBool(j, "gravity", p, false, b->gravity, check.error));
    check(ReadBool(j, "kinematic", p, false, b->kinematic, check.error));
    if (j.contains("constraints")) {
        const std::string cp = Join(p, "constraints");
        const json& list = j["constraints"];
        if (!list.is_array()) check.Fail(cp, "must be an array of freeze flags");
        for (size_t i = 0; i < list.size(); ++i) {
            const int flag = list[i].is_string() ? ConstraintFlag(list[i].get<std::string>()) : -1;
            if (flag < 0)
                check.Fail(Index(cp, i), "unknown freeze flag (FreezePositionX/Y/Z, FreezeRotationX/Y/Z, FreezePosition, "
                                         "FreezeRotation, FreezeAll)");
            // Flags add up, so ["FreezePositionX", "FreezeRotationY"] sets both, and naming one
            // twice changes nothing.
            b->constraints |= flag;
        }
    }
    if (j.contains("collision")) {
        const json& c = j["collision"];
        const std::string s = c.is_string() ? c.get<std::string>() : "";
        if (s == "discrete") b->collision = CollisionDetectionMode::Discrete;
        else if (s == "continuous") b->collision = CollisionDetectionMode::Continuous;
        else check.Fail(Join(p, "collision"), "must be \"discrete\" or \"continuous\"");
    }
    return b;
}

// Checks everything about a joint that its own entry can show. Whether connectedBody leads to a
// node with a body has to wait for Links, because the tree is not complete yet.
JointDesc ParseJoint(const json& j, const std::string& p, Checker& check) {
    if (!j.is_object()) check.Fail(p, "must be an object");
    JointDesc d;
    check(ReadString(j, "type", p, true, d.type, check.error));
    const std::initializer_list<const char*> common = {"type", "connectedBody", "anchor", "connectedAnchor",
                                                       "autoConfigureConnectedAnchor", "enableCollision"};
    // Refuses keys that are neither common to all joints nor listed for this type. An "axis" on a
    // spring joint fails here, with the joint type in the message.
    auto allowed = [&](std::initializer_list<const char*> extra) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const bool known = std::any_of(common.begin(), common.end(), [&](const char* k) { return it.key() == k; }) ||
                               std::any_of(extra.begin(), extra.end(), [&](const char* k) { return it.key() == k; });
            if (!known) check.Fail(Join(p, it.key()), "unknown key of a " + d.type + " joint");
        }
    };
    if (d.type == "spring") {
        allowed({"spring", "damper", "minDistance", "maxDistance", "tolerance"});
        ReadPositive(j, "spring", p, d.spring.spring, check, true);
        ReadPositive(j, "damper", p, d.spring.damper, check, true);
        ReadPositive(j, "minDistance", p, d.spring.minDistance, check, true);
        ReadPositive(j, "maxDistance", p, d.spring.maxDistance, check, true);
        ReadPositive(j, "tolerance", p, d.spring.tolerance, check, true);
        // Compared after defaults are applied: a "minDistance" of 1 without a "maxDistance" fails,
        // because 1 is above the default 0.
        if (d.spring.minDistance > d.spring.maxDistance) check.Fail(Join(p, "maxDistance"), "must not be below minDistance");
    } else if (d.type == "character") {
        allowed({"axis", "swingAxis", "twistLimit", "swing1Limit", "swing2Limit"});
        check(ReadVector3(j, "axis", p, false, d.character.axis, check.error));
        check(ReadVector3(j, "swingAxis", p, false, d.character.swingAxis, check.error));
        ReadPositive(j, "twistLimit", p, d.character.twistLimit, check, true);
        ReadPositive(j, "swing1Limit", p, d.character.swing1Limit, check, true);
        ReadPositive(j, "swing2Limit", p, d.character.swing2Limit, check, true);
    } else if (d.type == "fixed") {
        allowed({});
    } else {
        check.Fail(Join(p, "type"), "unknown joint \"" + d.type + "\" (spring, character, fixed)");
    }
    if (j.contains("connectedBody")) {
        if (!j["connectedBody"].is_string()) check.Fail(Join(p, "connectedBody"), "must be a node path (a string)");
        d.connectedBody = NodePath{j["connectedBody"].get<std::string>()};
        d.connectedPathField = Join(p, "connectedBody");
    }
    check(ReadVector3(j, "anchor", p, false, d.anchor, check.error));
    if (j.contains("connectedAnchor")) {
        Vector3 a(0.0f);
        check(ReadVector3(j, "connectedAnchor", p, true, a, check.error));
        // A given anchor turns automatic configuration off, as that would otherwise compete with
        // the value. The flag is read after this, so an explicit "autoConfigureConnectedAnchor" in
        // the JSON still has the last word.
        d.connectedAnchor = a;
        d.autoConfigure = false;
    }
    check(ReadBool(j, "autoConfigureConnectedAnchor", p, false, d.autoConfigure, check.error));
    check(ReadBool(j, "enableCollision", p, false, d.enableCollision, check.error));
    return d;
}

// Starts from the defaults and overwrites what the JSON names. The on-awake and looping flags,
// ranges and limits are only checked one by one here; no setting is compared with another.
std::unique_ptr<ParticlesDesc> ParseParticles(const json& j, const std::string& p, Checker& check) {
    check(CheckObject(j, p,
                      {"duration", "looping", "playOnAwake", "startLifetime", "startSpeed", "startSize", "startColor",
                       "gravityModifier", "maxParticles", "simulationSpace", "stopAction", "rateOverTime", "bursts",
                       "shape", "shapeRadius", "coneAngle", "colorOverLifetime", "sizeOverLifetime"},
                      check.error));
    auto d = std::make_unique<ParticlesDesc>();
    auto& s = d->values;
    ReadPositive(j, "duration", p, s.duration, check, false);
    check(ReadBool(j, "looping", p, false, s.looping, check.error));
    check(ReadBool(j, "playOnAwake", p, false, s.playOnAwake, check.error));
    s.startLifetime = ReadRange(j, "startLifetime", p, s.startLifetime, check);
    s.startSpeed = ReadRange(j, "startSpeed", p, s.startSpeed, check);
    s.startSize = ReadRange(j, "startSize", p, s.startSize, check);
    check(ReadColor(j, "startColor", p, false, s.startColor, check.error));
    check(ReadFloat(j, "gravityModifier", p, false, s.gravityModifier, check.error));
    ReadInt(j, "maxParticles", p, s.maxParticles, check, 1, 100000);
    ReadPositive(j, "rateOverTime", p, s.rateOverTime, check, true);
    ReadPositive(j, "shapeRadius", p, s.shapeRadius, check, true);
    ReadPositive(j, "coneAngle", p, s.coneAngle, check, true);
    // Returns the position of the key's string in names, or -1 when the key is absent. The
    // position is cast straight to the enum below, so each list must stay in the order of the
    // enum's values: "world" is position 1 and becomes the ParticleSpace with value 1.
    auto choose = [&](const char* key, std::initializer_list<const char*> names) -> int {
        if (!j.contains(key)) return -1;
        const std::string v = j[key].is_string() ? j[key].get<std::string>() : "";
        int i = 0;
        std::string list;
        for (const char* n : names) {
            if (v == n) return i;
            // Collects the names passed over. When nothing matches, the list is complete and goes
            // into the message.
            list += (i ? ", " : "") + std::string(n);
            ++i;
        }
        check.Fail(Join(p, key), "must be one of " + list);
    };
    if (int v = choose("simulationSpace", {"local", "world"}); v >= 0) s.simulationSpace = static_cast<ParticleSpace>(v);
    if (int v = choose("stopAction", {"none", "disable", "destroy"}); v >= 0) s.stopAction = static_cast<ParticleStopAction>(v);
    if (int v = choose("shape", {"point", "sphere", "cone"}); v >= 0) s.shape = static_cast<ParticleShape>(v);
    if (j.contains("bursts")) {
        const std::string bp = Join(p, "bursts");
        if (!j["bursts"].is_array()) check.Fail(bp, "must be an array of {\"time\", \"count\"}");
        s.bursts.clear();
        for (size_t i = 0; i < j["bursts"].size(); ++i) {
            const json& b = j["bursts"][i];
            const std::string ip = Index(bp, i);
            check(CheckObject(b, ip, {"time", "count"}, check.error));
            ParticleBurst burst;
            ReadPositive(b, "time", ip, burst.time, check, true);
            // A count of 0 is accepted; the upper limit is the same as for maxParticles.
            ReadInt(b, "count", ip, burst.count, check, 0, 100000);
            s.bursts.push_back(burst);
        }
    }
    if (j.contains("colorOverLifetime")) s.colorOverLifetime = ReadGradient(j, "colorOverLifetime", p, check);
    if (j.contains("sizeOverLifetime")) s.sizeOverLifetime = ReadCurve(j, "sizeOverLifetime", p, check);
    return d;
}

// Time must be above zero; the widths and the vertex distance may be zero. Curve and gradient stay
// as default-constructed when their keys are absent.
std::unique_ptr<TrailDesc> ParseTrail(const json& j, const std::string& p, Checker& check) {
    check(CheckObject(j, p, {"time", "width", "widthMultiplier", "widthCurve", "colorGradient", "minVertexDistance", "emitting"},
                      check.error));
    auto d = std::make_unique<TrailDesc>();
    auto& t = d->values;
    ReadPositive(j, "time", p, t.time, check, false);
    ReadPositive(j, "width", p, t.width, check, true);
    ReadPositive(j, "widthMultiplier", p, t.widthMultiplier, check, true);
    ReadPositive(j, "minVertexDistance", p, t.minVertexDistance, check, true);
    check(ReadBool(j, "emitting", p, false, t.emitting, check.error));
    if (j.contains("widthCurve")) t.widthCurve = ReadCurve(j, "widthCurve", p, check);
    if (j.contains("colorGradient")) t.colorGradient = ReadGradient(j, "colorGradient", p, check);
    return d;
}

// The JSON keys are shorter than the fields they fill, such as "skyTop" for skyTopColor, so a new
// field needs its key in the allowed list as well.
std::unique_ptr<EnvironmentDesc> ParseEnvironment(const json& j, const std::string& p, Checker& check) {
    check(CheckObject(j, p, {"sky", "skyColor", "skyTop", "skyHorizon", "skyBottom", "ambient", "fog", "fogColor", "fogStart",
                             "fogEnd", "sunColor", "sunIntensity"},
                      check.error));
    auto d = std::make_unique<EnvironmentDesc>();
    if (j.contains("sky")) {
        const std::string s = j["sky"].is_string() ? j["sky"].get<std::string>() : "";
        if (s == "gradient") d->skyMode = SkyMode::Gradient;
        else if (s == "flat") d->skyMode = SkyMode::Flat;
        else check.Fail(Join(p, "sky"), "must be \"gradient\" or \"flat\"");
    }
    check(ReadColor(j, "skyColor", p, false, d->skyColor, check.error));
    check(ReadColor(j, "skyTop", p, false, d->skyTopColor, check.error));
    check(ReadColor(j, "skyHorizon", p, false, d->skyHorizonColor, check.error));
    check(ReadColor(j, "skyBottom", p, false, d->skyBottomColor, check.error));
    check(ReadColor(j, "ambient", p, false, d->ambientColor, check.error));
    check(ReadBool(j, "fog", p, false, d->fog, check.error));
    check(ReadColor(j, "fogColor", p, false, d->fogColor, check.error));
    ReadPositive(j, "fogStart", p, d->fogStartDistance, check, true);
    ReadPositive(j, "fogEnd", p, d->fogEndDistance, check, false);
    // Tests the final pair, defaults included and even with fog off. A lone "fogStart" of 200
    // fails against the default end of 140, and a lone "fogEnd" of 30 fails against the default
    // start of 45.
    if (d->fogEndDistance <= d->fogStartDistance) check.Fail(Join(p, "fogEnd"), "must lie beyond fogStart");
    check(ReadColor(j, "sunColor", p, false, d->sunColor, check.error));
    ReadPositive(j, "sunIntensity", p, d->sunIntensity, check, true);
    return d;
}

// A light may have zero intensity, but its range must be above zero.
std::unique_ptr<LightDesc> ParseLight(const json& j, const std::string& p, Checker& check) {
    check(CheckObject(j, p, {"color", "intensity", "range"}, check.error));
    auto d = std::make_unique<LightDesc>();
    check(ReadColor(j, "color", p, false, d->color, check.error));
    ReadPositive(j, "intensity", p, d->intensity, check, true);
    ReadPositive(j, "range", p, d->range, check, false);
    return d;
}

// Also looks through the chain of includes, because BuildNode puts the included root's parts on
// the same object as the node's own.
bool BodyOn(const NodeDesc& n) { return n.body || (n.include && BodyOn(*n.include)); }

}  // namespace

// --- the library ---

struct DescriptionLibrary::Entry {
    std::string name;
    std::string file;
    // The library's own copy of the JSON. Parse keeps pointers into it while components are read,
    // and Description hands it out.
    std::shared_ptr<const json> raw;
    // Filled once the description is checked; the template's build reads it.
    std::shared_ptr<std::shared_ptr<const NodeDesc>> root = std::make_shared<std::shared_ptr<const NodeDesc>>();
    TemplateRef templ;
    // False while the description is being checked. Description and Names then leave the entry
    // out, though Load still returns it.
    bool parsed = false;
};

namespace {

// Carries what the steps of one Parse call share. Structure must be done for the whole tree before
// LinkParents, Links and Component run, in that order.
struct Parser {
    DescriptionLibrary& library;
    const ComponentRegistry& registry;
    const std::string& file;
    Checker check{file, {}};
    // Returns the checked root of an included description, or throws. The path is the field that
    // asked for it, for the message.
    std::function<std::shared_ptr<const NodeDesc>(const std::string& include, const std::string& path)> loadInclude;

    // Pass 1: the tree's structure, built-in parts and the raw component entries.
    void Structure(const json& j, const std::string& p, bool isRoot, NodeDesc& n,
                   std::vector<std::pair<NodeDesc*, std::pair<const json*, std::string>>>& components) {
        // A "//" key is accepted and then not read, which leaves room for notes in the JSON.
        check(CheckObject(j, p,
                          {"name", "shape", "color", "emission", "position", "rotation", "scale", "active", "tag", "layer",
                           "template", "colliders", "body", "joints", "particles", "trail", "light", "environment", "components",
                           "children", "//"},
                          check.error));
        // The include is loaded first because the checks on the name and on joints below depend on
        // what it provides.
        if (j.contains("template")) {
            check(ReadString(j, "template", p, true, n.includeName, check.error));
            n.include = loadInclude(n.includeName, Join(p, "template"));
        }
        // A name is required except on the root and on nodes with a template. A root without
        // either gets its name in Parse after this pass.
        check(ReadString(j, "name", p, !isRoot && !n.include, n.name, check.error));
        if (j.contains("name") && n.name.empty()) check.Fail(Join(p, "name"), "must not be empty");
        // Resolve splits paths at '/', so a child with a slash in its name could not be reached.
        if (n.name.find('/') != std::string::npos)
            check.Fail(Join(p, "name"), "must not contain '/' (it separates node paths)");
        if (n.name.empty() && n.include) n.name = n.include->name;
        check(ReadString(j, "shape", p, false, n.shape, check.error));
        // "empty" is the one shape name accepted without a mesh.
        if (n.shape != "empty" && !ShapeMesh(n.shape))
            check.Fail(Join(p, "shape"),
                       "unknown shape \"" + n.shape + "\" (box, sphere, cylinder, cone, capsule, plane, quad, empty)");
        check(ReadColor(j, "color", p, false, n.color, check.error));
        if (j.contains("emission")) {
            Vector4 e(0.0f);
            check(ReadColor(j, "emission", p, true, e, check.error));
            n.emission = e;
        }
        // Each value goes into an optional, so BuildNode can tell a field that was not given from
        // one set to zero and leave the object's transform alone.
        for (auto [key, slot] : {std::pair{"position", &n.position}, std::pair{"rotation", &n.rotation},
                                 std::pair{"scale", &n.scale}}) {
            if (!j.contains(key)) continue;
            // This also means an included root has no transform of its own to compete with that of
            // the node including it.
            if (isRoot) check.Fail(Join(p, key), "a description's root takes the place it is created at");
            Vector3 v(0.0f);
            check(ReadVector3(j, key, p, true, v, check.error));
            *slot = v;
        }
        check(ReadBool(j, "active", p, false, n.active, check.error));
        if (j.contains("tag")) {
            std::string tag;
            check(ReadString(j, "tag", p, true, tag, check.error));
            if (tag.empty()) check.Fail(Join(p, "tag"), "must not be empty");
            n.tag = tag;
        }
        if (j.contains("layer")) {
            int layer = 0;
            ReadInt(j, "layer", p, layer, check, 0, 31);
            n.layer = layer;
        }
        if (j.contains("colliders")) {
            const std::string cp = Join(p, "colliders");
            if (!j["colliders"].is_array()) check.Fail(cp, "must be an array of colliders");
            for (size_t i = 0; i < j["colliders"].size(); ++i) n.colliders.push_back(ParseCollider(j["colliders"][i], Index(cp, i), check));
        }
        // Parsed before the joints, since their check with BodyOn looks at n.body.
        if (j.contains("body")) n.body = ParseBody(j["body"], Join(p, "body"), check);
        if (j.contains("joints")) {
            const std::string jp = Join(p, "joints");
            if (!j["joints"].is_array()) check.Fail(jp, "must be an array of joints");
            for (size_t i = 0; i < j["joints"].size(); ++i) n.joints.push_back(ParseJoint(j["joints"][i], Index(jp, i), check));
            // The body may come from the included description. An empty "joints" array needs none.
            if (!n.joints.empty() && !BodyOn(n)) check.Fail(jp, "a joint needs a \"body\" on its node");
        }
        if (j.contains("particles")) n.particles = ParseParticles(j["particles"], Join(p, "particles"), check);
        if (j.contains("trail")) n.trail = ParseTrail(j["trail"], Join(p, "trail"), check);
        if (j.contains("light")) n.light = ParseLight(j["light"], Join(p, "light"), check);
        if (j.contains("environment")) n.environment = ParseEnvironment(j["environment"], Join(p, "environment"), check);
        if (j.contains("children")) {
            const std::string cp = Join(p, "children");
            if (!j["children"].is_array()) check.Fail(cp, "must be an array of nodes");
            // Sized once, before going down, because components collects pointers to the nodes.
            // Growing the vector child by child would move them and leave those pointers dangling.
            n.children.resize(j["children"].size());
            for (size_t i = 0; i < j["children"].size(); ++i)
                Structure(j["children"][i], Index(cp, i), false, n.children[i], components);
        }
        if (j.contains("components")) {
            const std::string cp = Join(p, "components");
            if (!j["components"].is_array()) check.Fail(cp, "must be an array of components");
            // Noted here and read later by Component, once the whole tree can be looked at.
            // Children were visited above, so their entries come before those of their parent.
            for (size_t i = 0; i < j["components"].size(); ++i)
                components.push_back({&n, {&j["components"][i], Index(cp, i)}});
        }
    }

    // Parents are plain pointers to nodes held in the children vectors, so after this step no node
    // may be moved and no children vector resized. Included trees are not entered: they were
    // linked when their own description was parsed.
    static void LinkParents(NodeDesc& n) {
        for (NodeDesc& c : n.children) {
            c.parent = &n;
            LinkParents(c);
        }
    }

    // Pass 2 (the tree is final, so paths resolve): joints' bodies and the game's components.
    void Links(NodeDesc& n, const std::string& p) {
        for (size_t i = 0; i < n.joints.size(); ++i) {
            const JointDesc& joint = n.joints[i];
            if (!joint.connectedBody) continue;
            const NodeDesc* other = n.Resolve(joint.connectedBody->path);
            if (!other) check.Fail(joint.connectedPathField, "no node at \"" + joint.connectedBody->path + "\"");
            if (!BodyOn(*other)) check.Fail(joint.connectedPathField, "the node has no \"body\"");
        }
        for (size_t i = 0; i < n.children.size(); ++i) Links(n.children[i], Index(Join(p, "children"), i));
    }

    // Finds the factory by type, lets it read the entry and stores the builder it returns. The
    // factory sees the linked node, so it can resolve node paths, and through the reader it may
    // load further descriptions.
    void Component(NodeDesc& n, const json& entry, const std::string& p) {
        if (!entry.is_object()) check.Fail(p, "must be an object with a \"type\"");
        std::string type;
        check(ReadString(entry, "type", p, true, type, check.error));
        const ComponentFactory* factory = registry.Find(type);
        if (!factory) {
            std::string known;
            // Lists the registered names for the message, so a misspelt type can be compared with
            // them.
            for (const std::string& t : registry.Types()) known += (known.empty() ? "" : ", ") + t;
            check.Fail(Join(p, "type"), "unknown component \"" + type + "\"" + (known.empty() ? "" : " (" + known + ")"));
        }
        FieldReader reader(entry, file, p, library, n);
        ComponentBuilder builder = (*factory)(reader);
        // Has to follow the factory, as only then is it known which fields were read.
        reader.CheckAllRead();
        // Calling an empty std::function throws, so this is caught now instead of at the first
        // instantiation.
        if (!builder) check.Fail(p, "the factory of " + type + " gave no builder");
        n.components.push_back(std::move(builder));
        // Kept in step with components: the same index in both vectors means the same component.
        n.componentTypes.push_back(type);
    }
};

}  // namespace

DescriptionLibrary::DescriptionLibrary(const ComponentRegistry& registry, TextSource loadText)
    : registry_(registry), loadText_(std::move(loadText)) {}

DescriptionLibrary::~DescriptionLibrary() = default;

// Loads the description on first use; later calls return the template already made.
TemplateRef DescriptionLibrary::Template(const std::string& name) { return Load(name, "").templ; }

// Registers a description given as JSON instead of text. If the name has already been loaded, the
// existing template is returned and the new JSON is not looked at.
TemplateRef DescriptionLibrary::Add(const std::string& name, const nlohmann::json& description) {
    if (auto it = entries_.find(name); it != entries_.end() && it->second->parsed) return it->second->templ;
    return Parse(name, description).templ;
}

// Null for a name not loaded or still being checked. The pointer leads to the entry's own copy, so
// the caller must not delete it.
const nlohmann::json* DescriptionLibrary::Description(const std::string& name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() || !it->second->parsed ? nullptr : it->second->raw.get();
}

std::vector<std::string> DescriptionLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_)
        if (entry->parsed) out.push_back(name);
    return out;
}

// Returns the entry of a name, loading it if needed. requestedBy is the file and field that asked,
// put in front of the message when the description does not exist; it is empty for a direct
// request.
DescriptionLibrary::Entry& DescriptionLibrary::Load(const std::string& name, const std::string& requestedBy) {
    // An entry still being checked is returned as well. This lets a ball's component name a
    // launcher whose component names the ball: the template already exists, though its tree is
    // filled in later.
    if (auto it = entries_.find(name); it != entries_.end()) return *it->second;  // loaded, or being loaded
    const std::string file = FileName(name);
    // An empty name counts as missing and does not reach the text source.
    const std::optional<std::string> text = name.empty() ? std::nullopt : loadText_(name);
    if (!text)
        throw DescriptionError((requestedBy.empty() ? "" : requestedBy + ": ") + "no description named \"" + name +
                               "\" (" + file + " is missing)");
    std::string why;
    const auto parsed = ParseJson(*text, &why);
    if (!parsed) throw DescriptionError(file + ": " + why);
    return Parse(name, *parsed);
}

// Creates the entry and its template, then checks the description and fills in the tree. On
// failure it leaves no entry behind and passes the exception on.
DescriptionLibrary::Entry& DescriptionLibrary::Parse(const std::string& name, const nlohmann::json& description) {
    auto owned = std::make_unique<Entry>();
    Entry& e = *owned;
    e.name = name;
    e.file = FileName(name);
    // Copied because the caller's JSON may be short-lived, as the local one in Load is, while the
    // steps below keep pointers into it.
    e.raw = std::make_shared<const json>(description);
    // The default name is the last part: "balls/ball" gives "ball". A "name" string in the JSON
    // replaces it.
    std::string templateName = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    if (description.is_object() && description.contains("name") && description["name"].is_string())
        templateName = description["name"].get<std::string>();
    // The template is made before the tree exists, so it captures this shared slot and not the
    // tree itself. Filling the slot later is then visible to the template, which also keeps the
    // tree alive independently of the entry.
    auto holder = e.root;
    e.templ = MakeTemplate(
        templateName,
        [holder](Object& root) {
            // The slot is empty until the checks have passed; until then an instantiation adds
            // nothing to the object.
            if (!*holder) return;
            // One context per instantiation. Queued calls refer to it, so they must run before it
            // goes out of scope.
            BuildContext context;
            BuildNode(root, **holder, context);
            context.RunLater();
        },
        e.raw);
    // Must happen before parsing, so that a nested Load finds this entry instead of parsing the
    // name again without end. The entry is on the heap, and e stays valid when nested loads add
    // more entries.
    entries_[name] = std::move(owned);
    loading_.insert(name);
    try {
        auto root = std::make_shared<NodeDesc>();
        Parser parser{*this, registry_, e.file, {e.file, {}}, {}};
        parser.loadInclude = [this, &e](const std::string& include, const std::string& path) -> std::shared_ptr<const NodeDesc> {
            // loading_ holds the names being parsed at this moment, so a loop is found whether a
            // description includes itself directly or through others. Unlike a template reference,
            // an include needs the finished tree right away, which an unfinished description
            // cannot give.
            if (loading_.count(include))
                throw DescriptionError(e.file + ": " + path + ": \"" + include + "\" includes itself");
            Entry& other = Load(include, e.file + ": " + path);
            // The included tree is shared and not copied, so each node that includes it points at
            // the same one.
            return *other.root;
        };
        std::vector<std::pair<NodeDesc*, std::pair<const json*, std::string>>> components;
        parser.Structure(*e.raw, "", true, *root, components);
        if (root->name.empty()) root->name = templateName;
        Parser::LinkParents(*root);
        parser.Links(*root, "");
        // Runs after links are checked, so a factory sees a complete tree with parents in place.
        for (auto& [node, entry] : components) parser.Component(*node, *entry.first, entry.second);
        *e.root = std::move(root);
        // Set together with the tree, after the last check that can throw.
        e.parsed = true;
        loading_.erase(name);
    } catch (...) {
        loading_.erase(name);
        // Removing the entry lets a later request try again. Descriptions that were loaded
        // completely along the way keep their entries.
        entries_.erase(name);
        throw;
    }
    return e;
}

// --- building ---

namespace {

// Copies field by field so that the new system's own random seed is left alone.
void CopyParticles(ParticleSystem& to, const ParticlesDesc::Values& from) {
    to.duration = from.duration;
    to.looping = from.looping;
    to.playOnAwake = from.playOnAwake;
    to.startLifetime = from.startLifetime;
    to.startSpeed = from.startSpeed;
    to.startSize = from.startSize;
    to.startColor = from.startColor;
    to.gravityModifier = from.gravityModifier;
    to.maxParticles = from.maxParticles;
    to.simulationSpace = from.simulationSpace;
    to.stopAction = from.stopAction;
    to.rateOverTime = from.rateOverTime;
    to.bursts = from.bursts;
    to.shape = from.shape;
    to.shapeRadius = from.shapeRadius;
    to.coneAngle = from.coneAngle;
    to.colorOverLifetime = from.colorOverLifetime;
    to.sizeOverLifetime = from.sizeOverLifetime;
}

}  // namespace

// Applies one node to an existing object and goes down into its children. The order matters:
// included parts first, then the node's own, then children, then component builders. It relies on
// the load-time checks and does not test values again.
void BuildNode(Object& object, const NodeDesc& node, BuildContext& context) {
    // Builds the included root on this same object, so the settings below override it: transform,
    // tag, layer, mesh and body are replaced, while colliders, joints and effects are added to
    // those already there.
    if (node.include) BuildNode(object, *node.include, context);
    if (node.position) object.transform.SetLocalPosition(*node.position);
    if (node.rotation) object.transform.SetLocalEulerAngles(*node.rotation);
    if (node.scale) object.transform.SetLocalScale(*node.scale);
    if (node.tag) object.SetTag(*node.tag);
    if (node.layer) object.SetLayer(*node.layer);
    if (auto mesh = ShapeMesh(node.shape)) {
        // A new material per built object, so changing it on one instance does not affect the
        // others. Colour and emission are used only when the shape has a mesh.
        auto material = std::make_shared<Material>(node.color, node.name);
        if (node.emission) material->EnableEmission(*node.emission);
        // The renderer may come from the include; it is then reused with the new mesh and material
        // instead of adding a second one.
        if (MeshRenderer* existing = object.GetComponent<MeshRenderer>()) {
            existing->SetMesh(std::move(mesh));
            existing->SetSharedMaterial(std::move(material));
        } else {
            object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
        }
    }
    for (const ColliderDesc& c : node.colliders) {
        // Set by each branch, so that the two common fields can be written once at the end.
        Collider* made = nullptr;
        if (c.type == "box") {
            auto& box = object.AddComponent<BoxCollider>();
            box.size = c.size;
            made = &box;
        } else if (c.type == "sphere") {
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.radius = c.radius;
            made = &sphere;
        } else if (c.type == "capsule") {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.radius = c.radius;
            capsule.height = c.height;
            capsule.direction = c.direction;
            made = &capsule;
        } else {
            // What is left is convex, since ParseCollider refuses other types.
            auto& convex = object.AddComponent<ConvexCollider>();
            convex.points = c.points;
            made = &convex;
        }
        made->center = c.center;
        made->isTrigger = c.trigger;
    }
    if (node.body) {
        // Reuses an included body but overwrites it completely. If the include has mass 5 and this
        // node's "body" sets just the drag, the mass becomes the default 1.
        Rigidbody* body = object.GetComponent<Rigidbody>();
        if (!body) body = &object.AddComponent<Rigidbody>();
        body->mass = node.body->mass;
        body->drag = node.body->drag;
        body->angularDrag = node.body->angularDrag;
        body->useGravity = node.body->gravity;
        body->isKinematic = node.body->kinematic;
        body->constraints = node.body->constraints;
        body->collisionDetectionMode = node.body->collision;
    }
    for (const JointDesc& d : node.joints) {
        Joint* joint = nullptr;
        if (d.type == "spring") {
            auto& s = object.AddComponent<SpringJoint>();
            s.spring = d.spring.spring;
            s.damper = d.spring.damper;
            s.minDistance = d.spring.minDistance;
            s.maxDistance = d.spring.maxDistance;
            s.tolerance = d.spring.tolerance;
            joint = &s;
        } else if (d.type == "character") {
            auto& c = object.AddComponent<CharacterJoint>();
            c.axis = d.character.axis;
            c.swingAxis = d.character.swingAxis;
            c.twistLimit = d.character.twistLimit;
            c.swing1Limit = d.character.swing1Limit;
            c.swing2Limit = d.character.swing2Limit;
            joint = &c;
        } else {
            joint = &object.AddComponent<FixedJoint>();
        }
        joint->anchor = d.anchor;
        // Left as the joint made it unless the description gives a value.
        if (d.connectedAnchor) joint->connectedAnchor = *d.connectedAnchor;
        joint->autoConfigureConnectedAnchor = d.autoConfigure;
        joint->enableCollision = d.enableCollision;
        if (d.connectedBody) {
            // The target may be a sibling such as "../Link2" that is created after this node, or
            // may not have its body yet, so the lookup is queued for RunLater. The handle, the
            // path and the object pointer are captured by value because the locals are gone by
            // then.
            Ref<Joint> handle(joint);
            Object* self = &object;
            NodePath path = *d.connectedBody;
            context.Later([handle, self, path, &context] {
                Joint* j = handle.Get();
                Object* other = context.Find(*self, path);
                // The handle is asked again when the call runs, and the body is taken from the
                // finished object, after an include or its own node has added it.
                if (j && other) j->connectedBody = other->GetComponent<Rigidbody>();
            });
        }
    }
    if (node.particles) CopyParticles(object.AddComponent<ParticleSystem>(), node.particles->values);
    if (node.trail) {
        auto& t = object.AddComponent<TrailRenderer>();
        const auto& from = node.trail->values;
        t.time = from.time;
        t.width = from.width;
        t.widthMultiplier = from.widthMultiplier;
        t.widthCurve = from.widthCurve;
        t.colorGradient = from.colorGradient;
        t.minVertexDistance = from.minVertexDistance;
        t.emitting = from.emitting;
    }
    if (node.light) {
        auto& l = object.AddComponent<PointLight>();
        l.color = node.light->color;
        l.intensity = node.light->intensity;
        l.range = node.light->range;
    }
    if (node.environment) {
        auto& e = object.AddComponent<EnvironmentLook>();
        const EnvironmentDesc& d = *node.environment;
        e.skyMode = d.skyMode;
        e.skyColor = d.skyColor;
        e.skyTopColor = d.skyTopColor;
        e.skyHorizonColor = d.skyHorizonColor;
        e.skyBottomColor = d.skyBottomColor;
        e.ambientColor = d.ambientColor;
        e.fog = d.fog;
        e.fogColor = d.fogColor;
        e.fogStartDistance = d.fogStartDistance;
        e.fogEndDistance = d.fogEndDistance;
        e.sunColor = d.sunColor;
        e.sunIntensity = d.sunIntensity;
    }
    for (const NodeDesc& child : node.children) {
        // Created under this object and built completely, with its whole subtree, before the next
        // child starts. Names come from Structure and are not empty.
        Object& c = object.GetScene().CreateObject(child.name, &object);
        BuildNode(c, child, context);
    }
    // After the children: a component's builder finds the components of its subtree in place.
    for (const ComponentBuilder& builder : node.components) builder(object, context);
    // Done last, once the parts, children and components are attached. A value of true changes
    // nothing here.
    if (!node.active) object.SetActive(false);
}

}  // namespace engine
