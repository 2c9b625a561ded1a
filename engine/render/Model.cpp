#include "engine/render/Model.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderJson.h"

namespace engine {

using namespace renderjson;

namespace {

struct PartDesc {
    std::string name;
    std::string shape = "empty";
    Vector3 position{0.0f};
    Vector3 rotation{0.0f};
    Vector3 scale{1.0f};
    Vector4 color{1.0f};
    std::vector<PartDesc> children;
};

bool KnownShape(const std::string& s) {
    return s == "empty" || s == "box" || s == "sphere" || s == "cylinder" || s == "cone" || s == "capsule" ||
           s == "plane" || s == "quad";
}

bool ParseParts(const nlohmann::json& parent, const char* key, const std::string& path, std::vector<PartDesc>& out,
                std::string& error) {
    const std::string listPath = Join(path, key);
    if (!parent.contains(key)) return true;
    const auto& list = parent[key];
    if (!list.is_array()) return Fail(error, listPath, "must be an array of parts");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string p = Index(listPath, i);
        const auto& j = list[i];
        if (!CheckObject(j, p, {"name", "shape", "position", "rotation", "scale", "color", "children"}, error))
            return false;
        PartDesc part;
        if (!ReadString(j, "name", p, true, part.name, error)) return false;
        if (part.name.empty()) return Fail(error, Join(p, "name"), "must not be empty");
        if (part.name.find('/') != std::string::npos)
            return Fail(error, Join(p, "name"), "must not contain '/' (it separates child paths)");
        if (!ReadString(j, "shape", p, false, part.shape, error)) return false;
        if (!KnownShape(part.shape))
            return Fail(error, Join(p, "shape"),
                        "unknown shape \"" + part.shape + "\" (box, sphere, cylinder, cone, capsule, plane, quad, empty)");
        if (!ReadVector3(j, "position", p, false, part.position, error)) return false;
        if (!ReadVector3(j, "rotation", p, false, part.rotation, error)) return false;
        if (!ReadVector3(j, "scale", p, false, part.scale, error)) return false;
        if (!ReadColor(j, "color", p, false, part.color, error)) return false;
        if (!ParseParts(j, "children", p, part.children, error)) return false;
        out.push_back(std::move(part));
    }
    return true;
}

bool Parse(const nlohmann::json& description, std::vector<PartDesc>& parts, std::string& error) {
    if (!CheckObject(description, "", {"parts"}, error)) return false;
    if (!description.contains("parts")) return Fail(error, "parts", "is missing");
    return ParseParts(description, "parts", "", parts, error);
}

void Build(Object& parent, const PartDesc& part) {
    Object& o = parent.GetScene().CreateObject(part.name, &parent);
    o.transform.SetLocalPosition(part.position);
    o.transform.SetLocalEulerAngles(part.rotation);
    o.transform.SetLocalScale(part.scale);
    if (auto mesh = ShapeMesh(part.shape))
        o.AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(part.color, part.name));
    for (const PartDesc& child : part.children) Build(o, child);
}

}  // namespace

std::shared_ptr<const Mesh> ShapeMesh(const std::string& shape) {
    if (shape == "box") return Mesh::Box();
    if (shape == "sphere") return Mesh::Sphere();
    if (shape == "cylinder") return Mesh::Cylinder();
    if (shape == "cone") return Mesh::Cone();
    if (shape == "capsule") return Mesh::Capsule();
    if (shape == "plane") return Mesh::Plane();
    if (shape == "quad") return Mesh::Quad();
    return nullptr;
}

bool ValidateModel(const nlohmann::json& description, std::string& error) {
    std::vector<PartDesc> parts;
    return Parse(description, parts, error);
}

bool BuildModel(Object& root, const nlohmann::json& description, std::string& error) {
    std::vector<PartDesc> parts;
    if (!Parse(description, parts, error)) return false;
    SceneBatch batch(root.GetScene());  // components see the whole model when their hooks run
    for (const PartDesc& part : parts) Build(root, part);
    return true;
}

}  // namespace engine
