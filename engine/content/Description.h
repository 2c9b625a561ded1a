#pragma once
// Object descriptions: one JSON file builds a whole object tree. The file is the root node; every
// node may carry a mesh, colliders, a rigid body, joints, a tag, a layer, particles, a trail, a light,
// an environment look, the game's components (through a ComponentRegistry) and child nodes, or take the whole tree of
// another description ("template"). A node without a shape and components is a named point (a
// cannon, a shot point, a spawn point). docs/render.md lists every key.
//
// Descriptions are checked completely when loaded (unknown keys, wrong kinds, node paths, the
// descriptions they name); a failure throws DescriptionError naming the file and the field path.
// Nothing is built from a bad description.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {

struct ColliderDesc;
struct BodyDesc;
struct JointDesc;
struct ParticlesDesc;
struct TrailDesc;
struct LightDesc;
struct EnvironmentDesc;

// One parsed node (internal to the loader and the builder; content writes JSON).
struct NodeDesc {
    NodeDesc();
    ~NodeDesc();
    NodeDesc(NodeDesc&&) noexcept;
    NodeDesc& operator=(NodeDesc&&) noexcept;

    std::string name;
    std::string shape = "empty";
    Vector4 color{1.0f};
    std::optional<Vector4> emission;
    std::optional<Vector3> position, rotation, scale;
    bool active = true;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::string includeName;                     // "template": another description's name
    std::shared_ptr<const NodeDesc> include;     // its root
    std::vector<ColliderDesc> colliders;
    std::unique_ptr<BodyDesc> body;
    std::vector<JointDesc> joints;
    std::unique_ptr<ParticlesDesc> particles;
    std::unique_ptr<TrailDesc> trail;
    std::unique_ptr<LightDesc> light;
    std::unique_ptr<EnvironmentDesc> environment;  // sky, ambient, fog and sun
    std::vector<ComponentBuilder> components;
    std::vector<std::string> componentTypes;
    std::vector<NodeDesc> children;
    const NodeDesc* parent = nullptr;

    // The node at a path from this one ("" itself, "A/B", ".."), looking into included trees, or nullptr.
    const NodeDesc* Resolve(const std::string& path) const;
    // Children, the included tree's first (as built).
    std::vector<const NodeDesc*> AllChildren() const;
};

// Parsed descriptions by name ("targets/ship_sloop" is the file content/targets/ship_sloop.json).
class DescriptionLibrary {
public:
    // loadText returns a description's text by name, or nothing when there is no such file.
    using TextSource = std::function<std::optional<std::string>(const std::string& name)>;
    DescriptionLibrary(const ComponentRegistry& registry, TextSource loadText);
    ~DescriptionLibrary();

    // The template of a description, loading and checking it (and what it names) on first use.
    // Throws DescriptionError.
    TemplateRef Template(const std::string& name);
    // Checks an inline description under a name and returns its template (tests, tools).
    TemplateRef Add(const std::string& name, const nlohmann::json& description);
    // The raw JSON of a loaded description (readable without building it), or nullptr.
    const nlohmann::json* Description(const std::string& name) const;
    // Names of every loaded description, sorted.
    std::vector<std::string> Names() const;
    // The file name messages use for a description.
    static std::string FileName(const std::string& name) { return name + ".json"; }

private:
    friend class FieldReader;
    struct Entry;
    Entry& Load(const std::string& name, const std::string& requestedBy);
    Entry& Parse(const std::string& name, const nlohmann::json& json);

    const ComponentRegistry& registry_;
    TextSource loadText_;
    std::map<std::string, std::unique_ptr<Entry>> entries_;
    std::set<std::string> loading_;  // names being parsed (a "template" cycle is an error)
};

// Builds a parsed node's tree onto an existing object (the description's root onto a template's root).
void BuildNode(Object& object, const NodeDesc& node, BuildContext& context);

}  // namespace engine
