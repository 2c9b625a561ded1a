/*
 * Walks a scene's object tree from its roots and writes what it finds as indented JSON. Add
 * appends an object's entry before descending to its children and hands its path down, which gives
 * the parent-first order. The ordered JSON type keeps keys in the order they are assigned.
 */
#include "app/WorldDump.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

using Json = nlohmann::ordered_json;

Json Rounded(const engine::Vector3& v) {
    auto r = [](float x) {
        // Rounding in double keeps the output short: 1.23456 prints as 1.235, without a float's
        // trailing digits.
        const double rounded = std::round(static_cast<double>(x) * 1000.0) / 1000.0;
        return rounded == 0.0 ? 0.0 : rounded;  // no "-0.0"
    };
    return Json::array({r(v.x), r(v.y), r(v.z)});
}

void Add(const engine::Object& o, const std::string& parentPath, Json& out) {
    // Returning here drops the whole subtree, since children are reached only through their
    // parent.
    if (!o.ActiveInHierarchy() || o.IsDestroyQueued()) return;
    const std::string path = parentPath.empty() ? o.Name() : parentPath + "/" + o.Name();
    Json components = Json::array();
    for (const auto& c : o.Components()) components.push_back(c->TypeName());
    Json entry;
    entry["path"] = path;
    entry["name"] = o.Name();
    entry["tag"] = o.Tag();
    entry["layer"] = o.Layer();
    entry["position"] = Rounded(o.transform.Position());
    // 360 - 0.0001 would round to 360: fold it back to 0 so the range holds.
    engine::Vector3 euler = o.transform.EulerAnglesWorld();
    // For example, 359.9996 scales to 359999.6, rounds to 360000 and becomes 0.
    for (int i = 0; i < 3; ++i)
        if (std::round(euler[i] * 1000.0f) >= 360000.0f) euler[i] = 0.0f;
    entry["rotation"] = Rounded(euler);
    entry["components"] = std::move(components);
    out.push_back(std::move(entry));
    for (const engine::Object* child : o.transform.Children()) Add(*child, path, out);
}

}  // namespace

std::string WorldDumpJson(const engine::Scene& scene) {
    Json objects = Json::array();
    for (const engine::Object* root : scene.Roots()) Add(*root, "", objects);
    Json out;
    out["scene"] = scene.Name();
    out["frame"] = engine::Time::FrameCount();
    out["objects"] = std::move(objects);
    return out.dump(2);
}
