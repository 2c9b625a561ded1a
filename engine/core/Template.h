#pragma once
// Templates: recipes that build an object tree, instantiated any number of times.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;

struct Template {
    std::string name;
    // Fills the fresh root object: components, fields, children. Hooks run after it returns.
    std::function<void(Object& root)> build;
    // The description a template was made from, when it comes from content: its fields can be
    // read without building it (null for templates built in code).
    std::shared_ptr<const nlohmann::json> description;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, std::function<void(Object& root)> build,
                                std::shared_ptr<const nlohmann::json> description = nullptr) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build), std::move(description)});
}

}  // namespace engine
