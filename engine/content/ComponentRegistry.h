#pragma once
// The game's components in object descriptions. The engine knows no game class: the game registers
// one factory per component type name, and a description's "components" entries are resolved
// through it. A factory runs when the description is loaded: it reads and checks the entry's fields
// (every failure names the file and the field) and returns the builder that attaches the component
// each time the template is instantiated. Fields the factory does not read are refused, so a typo in
// content cannot pass unnoticed.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {

class Object;
class DescriptionLibrary;
struct NodeDesc;

// A shipped description is broken. The message is "<file>: <field path>: <why>".
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A node of the same description, by its path of names relative to the node that holds the field:
// "" is that node, "Cannons/Left" a grandchild, ".." the parent.
struct NodePath {
    std::string path;
};

// Reads the fields of one "components" entry at load time.
class FieldReader {
public:
    FieldReader(const nlohmann::json& entry, std::string file, std::string path, DescriptionLibrary& library,
                const NodeDesc& node);

    // The entry's path in its file, e.g. "children[2].components[0]", and the file's name.
    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }
    // The node that holds the component (to look at other nodes of the description).
    const NodeDesc& Node() const { return node_; }
    bool Has(const char* key) const;

    // Each reader leaves `out` as it is when the key is absent (the component's default stays)
    // and throws DescriptionError on a value of the wrong kind.
    void Read(const char* key, bool& out);
    void Read(const char* key, int& out);
    void Read(const char* key, float& out);
    void Read(const char* key, std::string& out);
    // An array of three numbers.
    void Read(const char* key, Vector3& out);
    // A colour: "#RRGGBB", "#RRGGBBAA" or 3 or 4 numbers in 0..1.
    void ReadColor(const char* key, Vector4& out);
    void Read(const char* key, std::vector<float>& out);
    void Read(const char* key, std::vector<int>& out);
    void Read(const char* key, std::vector<std::string>& out);
    void Read(const char* key, std::vector<Vector3>& out);
    void ReadColors(const char* key, std::vector<Vector4>& out);
    // A path to a node of this description; the node must exist.
    void Read(const char* key, NodePath& out);
    void Read(const char* key, std::vector<NodePath>& out);
    // The name of another description (e.g. "balls/ball"); it is loaded and checked now.
    void Read(const char* key, TemplateRef& out);
    void Read(const char* key, std::vector<TemplateRef>& out);

    // Throws DescriptionError naming this entry's field.
    [[noreturn]] void Fail(const char* key, const std::string& why) const;
    // Throws when a key was never read (called by the description loader after the factory).
    void CheckAllRead() const;

private:
    const nlohmann::json* Take(const char* key);
    std::string FieldPath(const char* key) const;

    const nlohmann::json& entry_;
    std::string file_;
    std::string path_;
    DescriptionLibrary& library_;
    const NodeDesc& node_;
    std::vector<std::string> read_;
};

// What a builder sees while a template is instantiated.
class BuildContext {
public:
    // The object at a path from `from` (checked at load time, so never null for a read NodePath).
    Object* Find(Object& from, const NodePath& path) const;
    std::vector<Object*> Find(Object& from, const std::vector<NodePath>& paths) const;
    // Runs fn once every object and component of the tree exists (references between components),
    // still before any hook runs.
    void Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }
    // Runs and clears the queued Later calls (the description builder does this).
    void RunLater();

private:
    std::vector<std::function<void()>> later_;
};

// Attaches the component to its object, once per instantiation.
using ComponentBuilder = std::function<void(Object& node, BuildContext& context)>;
// Reads an entry at load time and returns its builder.
using ComponentFactory = std::function<ComponentBuilder(FieldReader& fields)>;

class ComponentRegistry {
public:
    // Registers (or replaces) the factory of a component type name.
    void Register(const std::string& type, ComponentFactory factory);
    // The factory of a type, or nullptr.
    const ComponentFactory* Find(const std::string& type) const;
    // Registered type names, sorted.
    std::vector<std::string> Types() const;

private:
    std::map<std::string, ComponentFactory> factories_;
};

}  // namespace engine
