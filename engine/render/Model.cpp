#include "engine/render/Model.h"

#include <nlohmann/json.hpp>

#include "engine/content/Description.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderJson.h"

namespace engine {

namespace {

// A model is an object description whose root's children are the parts: one parser for both, so
// a part takes every key a description node does. Errors name "parts[i]..." as the model reads.
TemplateRef Parse(const nlohmann::json& description, std::string& error) {
    if (!renderjson::CheckObject(description, "", {"parts"}, error)) return nullptr;
    if (!description.contains("parts")) {
        renderjson::Fail(error, "parts", "is missing");
        return nullptr;
    }
    if (!description["parts"].is_array()) {
        renderjson::Fail(error, "parts", "must be an array of parts");
        return nullptr;
    }
    static const ComponentRegistry noComponents;
    DescriptionLibrary library(noComponents, [](const std::string&) { return std::nullopt; });
    try {
        return library.Add("model", nlohmann::json{{"children", description["parts"]}});
    } catch (const DescriptionError& e) {
        std::string why = e.what();
        const std::string file = DescriptionLibrary::FileName("model") + ": ";
        if (why.rfind(file, 0) == 0) why = why.substr(file.size());
        if (why.rfind("children", 0) == 0) why = "parts" + why.substr(8);
        error = why;
        return nullptr;
    }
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

bool ValidateModel(const nlohmann::json& description, std::string& error) { return Parse(description, error) != nullptr; }

bool BuildModel(Object& root, const nlohmann::json& description, std::string& error) {
    TemplateRef model = Parse(description, error);
    if (!model) return false;
    SceneBatch batch(root.GetScene());  // components see the whole model when their hooks run
    model->build(root);
    return true;
}

}  // namespace engine
