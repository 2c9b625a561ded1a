#include "game/flow/StandInLevels.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/batter/Boy.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace {

struct Shape {
    std::string name;
    std::vector<int> zones;  // targets per zone
};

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

void EnsureLoaded() {
    if (Current().loaded) return;
    std::string error;
    if (!StandInLevels::LoadShipped(&error)) {
        engine::Log::Error("Stand-in levels: " + error + "; using the built-in shapes");
        Current().loaded = true;
    }
}

engine::TemplateRef Build(const Shape& shape, const Shapes& s) {
    return engine::MakeTemplate(shape.name, [shape, s](engine::Object& root) {
        Level& level = root.AddComponent<Level>();
        level.finalZone = static_cast<int>(shape.zones.size());
        level.bridgeSeconds = s.bridgeSeconds;
        for (size_t k = 0; k < shape.zones.size(); ++k) {
            const float zoneZ = static_cast<float>(k) * s.zoneSpacing;
            level.playerPos.emplace_back(0.0f, 0.0f, zoneZ);
            engine::Object& zoneObject = engine::CreateObject("PlayZone " + std::to_string(k), &root);
            zoneObject.transform.SetLocalPosition(engine::Vector3(0.0f, 0.0f, zoneZ + s.targetDistance));
            PlayZone& zone = zoneObject.AddComponent<PlayZone>();
            zone.zoneIndex = static_cast<int>(k);
            const int count = shape.zones[k];
            for (int i = 0; i < count; ++i) {
                engine::Object& targetObject = engine::CreateObject("Target " + std::to_string(i), &zoneObject);
                const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * s.targetSpacing;
                targetObject.transform.SetLocalPosition(engine::Vector3(x, 0.0f, 0.0f));
                zone.targets.emplace_back(&targetObject.AddComponent<Target>());
            }
            level.playZones.emplace_back(&zone);
            // Zone 0 plays first; the others come in with their bridges.
            if (k > 0) zoneObject.SetActive(false);
        }
        engine::Object& boyObject = engine::CreateObject("Boy", &root);
        boyObject.AddComponent<Boy>();
    });
}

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
    Shapes next = Current();
    std::string ordinaryName;
    std::string onboardingName;
    if (!engine::ReadField(root, "ordinaryLevel", ordinaryName, &why)) return fail(why);
    if (!engine::ReadField(root, "onboardingLevel", onboardingName, &why)) return fail(why);
    for (auto [key, target] : {std::pair{"zoneSpacing", &next.zoneSpacing}, std::pair{"targetDistance", &next.targetDistance},
                               std::pair{"targetSpacing", &next.targetSpacing}, std::pair{"bridgeSeconds", &next.bridgeSeconds}}) {
        if (!engine::ReadField(root, key, *target, &why)) return fail(why);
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
