/*
 * Turns a small JSON description of zones and target counts into level templates made of simple
 * meshes. The current shapes sit in one process-wide Shapes value, which starts with built-in
 * numbers and is replaced whole by a successful Load(). Ordinary() and Onboarding() first make
 * sure a load was tried, then hand a copy of the shapes to Build(), whose callback fills a level
 * root with water, zones, dressed targets and the batter. Zones lie along z, zoneSpacing apart,
 * and are indexed from 0 alike in playerPos, playZones and zoneIndex.
 */
#include "game/flow/StandInLevels.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/batter/BatterRig.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace {

struct Shape {
    std::string name;
    std::vector<int> zones;  // targets per zone
};

// The initial values are the fallback when the shipped file cannot be loaded. loaded also becomes
// true after a failed first try, so it means that loading is settled, not that a file was read.
struct Shapes {
    bool loaded = false;
    Shape ordinary{"standin_sea", {3, 3}};
    Shape onboarding{"standin_onboarding", {1}};
    float zoneSpacing = 40.0f;
    float targetDistance = 25.0f;
    float targetSpacing = 4.0f;
    float bridgeSeconds = 1.0f;
};

Shapes& Current() {
    static Shapes shapes;
    return shapes;
}

// Does nothing once a Load() has succeeded, so text loaded by hand is not replaced by the shipped
// file.
void EnsureLoaded() {
    if (Current().loaded) return;
    std::string error;
    if (!StandInLevels::LoadShipped(&error)) {
        engine::Log::Error("Stand-in levels: " + error + "; using the built-in shapes");
        // Marked as settled so that a bad file is read and logged once, not for each template
        // asked for.
        Current().loaded = true;
    }
}

// --- stand-in looks (not yet built: real level templates with their models) ---

// One low-poly piece of a stand-in model, placed in its parent's space.
engine::Object& Piece(engine::Object& parent, const std::string& name, std::shared_ptr<const engine::Mesh> mesh,
                      const engine::Vector4& colour, const engine::Vector3& at, const engine::Vector3& scale,
                      const engine::Vector3& eulerDegrees = engine::Vector3(0.0f)) {
    engine::Object& piece = engine::CreateObject(name, &parent);
    piece.AddComponent<engine::MeshRenderer>(std::move(mesh), std::make_shared<engine::Material>(colour, name));
    piece.transform.SetLocalPosition(at);
    piece.transform.SetLocalScale(scale);
    piece.transform.SetLocalEulerAngles(eulerDegrees);
    return piece;
}

// A small ship seen broadside from the batter: hull, deck, cabin, mast with sail and flag, and the
// cannon pointing at the batter (-z).
void DressTarget(engine::Object& target, int index) {
    using engine::Mesh;
    using engine::Vector3;
    using engine::Vector4;
    static const Vector4 kHulls[] = {{0.82f, 0.28f, 0.24f, 1.0f}, {0.95f, 0.7f, 0.2f, 1.0f}, {0.28f, 0.5f, 0.82f, 1.0f}};
    const Vector4 hull = kHulls[index % 3];
    const Vector4 wood{0.55f, 0.36f, 0.22f, 1.0f};
    const Vector4 cloth{0.97f, 0.96f, 0.9f, 1.0f};
    Piece(target, "Hull", Mesh::Box(), hull, Vector3(0.0f, 0.3f, 0.0f), Vector3(3.0f, 0.9f, 1.3f));
    Piece(target, "Keel", Mesh::Box(), Vector4(hull.x * 0.6f, hull.y * 0.6f, hull.z * 0.6f, 1.0f),
          Vector3(0.0f, -0.05f, 0.0f), Vector3(2.4f, 0.3f, 1.0f));
    Piece(target, "Deck", Mesh::Box(), wood, Vector3(0.0f, 0.8f, 0.0f), Vector3(3.1f, 0.14f, 1.4f));
    Piece(target, "Cabin", Mesh::Box(), cloth, Vector3(0.8f, 1.2f, 0.1f), Vector3(0.9f, 0.7f, 0.9f));
    Piece(target, "Mast", Mesh::Cylinder(), wood, Vector3(-0.4f, 2.0f, 0.1f), Vector3(0.14f, 2.4f, 0.14f));
    Piece(target, "Sail", Mesh::Box(), cloth, Vector3(-0.4f, 2.2f, -0.05f), Vector3(1.4f, 1.5f, 0.06f));
    Piece(target, "Flag", Mesh::Box(), hull, Vector3(-0.15f, 3.05f, 0.1f), Vector3(0.5f, 0.28f, 0.03f));
    // The 90 degree turn about x lays the cylinder, whose long axis is y as in the mast, along z
    // towards the batter.
    Piece(target, "Cannon", Mesh::Cylinder(), Vector4(0.2f, 0.2f, 0.24f, 1.0f), Vector3(-0.2f, 0.55f, -0.75f),
          Vector3(0.26f, 0.7f, 0.26f), Vector3(90.0f, 0.0f, 0.0f));
}

// The water a zone's targets float on, from a little in front of the batter's place to the next
// zone's shore (world units along z, relative to the zone's start).
void AddWater(engine::Object& root, int zoneIndex, float zoneZ, const Shapes& s) {
    const float nearEdge = 4.0f;
    // The larger value keeps water under the targets even when zones are close together. With the
    // built-in numbers it is max(36, 33) = 36, so the sheet is 32 long, centred 20 past the zone's
    // start, and the strip from 36 to 44 stays dry around the next batter position at 40.
    const float farEdge = std::max(s.zoneSpacing - 4.0f, s.targetDistance + 8.0f);
    Piece(root, "Water " + std::to_string(zoneIndex), engine::Mesh::Plane(), engine::Vector4(0.2f, 0.56f, 0.86f, 1.0f),
          engine::Vector3(0.0f, 0.0f, zoneZ + 0.5f * (nearEdge + farEdge)),
          engine::Vector3(40.0f, 1.0f, farEdge - nearEdge));
}

engine::TemplateRef Build(const Shape& shape, const Shapes& s) {
    // Captured by value, so a template keeps the shapes it was made with even if a later Load()
    // replaces Current().
    return engine::MakeTemplate(shape.name, [shape, s](engine::Object& root) {
        Level& level = root.AddComponent<Level>();
        // A count, one more than the last zoneIndex: zones {3, 3} give finalZone 2 with indexes 0
        // and 1.
        level.finalZone = static_cast<int>(shape.zones.size());
        level.bridgeSeconds = s.bridgeSeconds;
        for (size_t k = 0; k < shape.zones.size(); ++k) {
            const float zoneZ = static_cast<float>(k) * s.zoneSpacing;
            level.playerPos.emplace_back(0.0f, 0.0f, zoneZ);
            AddWater(root, static_cast<int>(k), zoneZ, s);
            engine::Object& zoneObject = engine::CreateObject("PlayZone " + std::to_string(k), &root);
            zoneObject.transform.SetLocalPosition(engine::Vector3(0.0f, 0.0f, zoneZ + s.targetDistance));
            PlayZone& zone = zoneObject.AddComponent<PlayZone>();
            zone.zoneIndex = static_cast<int>(k);
            const int count = shape.zones[k];
            for (int i = 0; i < count; ++i) {
                engine::Object& targetObject = engine::CreateObject("Target " + std::to_string(i), &zoneObject);
                // Centres the row on the zone: three targets at spacing 4 stand at -4, 0 and 4,
                // two at -2 and 2, a single one at 0.
                const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * s.targetSpacing;
                targetObject.transform.SetLocalPosition(engine::Vector3(x, 0.0f, 0.0f));
                // Adding k shifts the hull colours from zone to zone: zone 0 begins with hull 0,
                // zone 1 with hull 1, and a fourth target repeats its zone's first colour.
                DressTarget(targetObject, i + static_cast<int>(k));
                zone.targets.emplace_back(&targetObject.AddComponent<Target>());
            }
            level.playZones.emplace_back(&zone);
            // Zone 0 plays first; the others come in with their bridges.
            if (k > 0) zoneObject.SetActive(false);
        }
        BatterRig::Build(engine::CreateObject("Character", &root));
    });
}

// Fills out only when the whole description is valid. error is written without a null check, so
// pass a real string; field names the setting that chose the level and appears only in the first
// message.
bool ReadShape(const engine::json& levels, const std::string& name, const std::string& field, Shape& out,
               std::string* error) {
    if (!levels.contains(name) || !levels[name].is_object()) {
        *error = field + ": level \"" + name + "\" is not described under \"levels\"";
        return false;
    }
    const auto& zones = levels[name].value("zones", engine::json());
    if (!zones.is_array() || zones.empty() || zones.size() > 3) {
        *error = "levels." + name + ".zones must be a list of 1 to 3 target counts";
        return false;
    }
    Shape shape{name, {}};
    for (const auto& z : zones) {
        // The integer test comes first, so get<int>() runs only on whole numbers, and text or 2.5
        // is refused.
        if (!z.is_number_integer() || z.get<int>() < 1 || z.get<int>() > 12) {
            *error = "levels." + name + ".zones entries must be whole numbers from 1 to 12";
            return false;
        }
        shape.zones.push_back(z.get<int>());
    }
    out = shape;
    return true;
}

}  // namespace

bool StandInLevels::Load(const std::string& text, const std::string& fileName, std::string* error) {
    std::string why;
    auto fail = [&](const std::string& message) {
        if (error) *error = fileName + ": " + message;
        return false;
    };
    auto parsed = engine::ParseJson(text, &why);
    if (!parsed || !parsed->is_object()) return fail(parsed ? "must hold one JSON object" : why);
    const engine::json& root = *parsed;
    // All edits go to a copy, and Current() is assigned only after the last check, so a failure at
    // any step leaves the earlier shapes whole.
    Shapes next = Current();
    std::string ordinaryName;
    std::string onboardingName;
    if (!engine::ReadField(root, "ordinaryLevel", ordinaryName, &why)) return fail(why);
    if (!engine::ReadField(root, "onboardingLevel", onboardingName, &why)) return fail(why);
    for (auto [key, target] : {std::pair{"zoneSpacing", &next.zoneSpacing}, std::pair{"targetDistance", &next.targetDistance},
                               std::pair{"targetSpacing", &next.targetSpacing}, std::pair{"bridgeSeconds", &next.bridgeSeconds}}) {
        if (!engine::ReadField(root, key, *target, &why)) return fail(why);
        // Written as a negated comparison so that a NaN is refused as well as zero and negative
        // values.
        if (!(*target > 0.0f)) return fail(std::string("\"") + key + "\" must be above 0");
    }
    if (!root.contains("levels") || !root["levels"].is_object()) return fail("\"levels\" must be an object");
    if (!ReadShape(root["levels"], ordinaryName, "ordinaryLevel", next.ordinary, &why)) return fail(why);
    if (!ReadShape(root["levels"], onboardingName, "onboardingLevel", next.onboarding, &why)) return fail(why);
    next.loaded = true;
    Current() = next;
    return true;
}

bool StandInLevels::LoadShipped(std::string* error) {
    auto text = engine::Resources::LoadText(kShippedFile);
    if (!text) {
        if (error) *error = std::string(kShippedFile) + ": missing";
        return false;
    }
    return Load(*text, kShippedFile, error);
}

engine::TemplateRef StandInLevels::Ordinary() {
    EnsureLoaded();
    return Build(Current().ordinary, Current());
}

engine::TemplateRef StandInLevels::Onboarding() {
    EnsureLoaded();
    return Build(Current().onboarding, Current());
}
