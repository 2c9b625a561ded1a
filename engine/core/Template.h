#pragma once
// Templates: recipes that build an object tree, instantiated any number of times.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Object;

struct Template {
    std::string name;
    // Fills the fresh root object: components, fields, children. Hooks run after it returns.
    std::function<void(Object& root)> build;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, std::function<void(Object& root)> build) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

}  // namespace engine
