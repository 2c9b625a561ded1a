/*
 * Reads the fields of a component's JSON entry under strict checks, finds built objects by path,
 * and maps type names to factories. Reads in FieldReader go through Take, which notes the key, so
 * CheckAllRead can afterwards name a field nobody asked for. Bad input is thrown as a
 * DescriptionError that starts with the file and the place in it. Node paths are checked against
 * the description while reading and are looked up among real objects later, through BuildContext.
 */
#include "engine/content/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Description.h"
#include "engine/core/Object.h"
#include "engine/render/RenderJson.h"

namespace engine {

FieldReader::FieldReader(const nlohmann::json& entry, std::string file, std::string path, DescriptionLibrary& library,
                         const NodeDesc& node)
    : entry_(entry), file_(std::move(file)), path_(std::move(path)), library_(library), node_(node) {}

// An entry that is not an object has no fields, so reads on it leave their defaults alone.
bool FieldReader::Has(const char* key) const { return entry_.is_object() && entry_.contains(key); }

std::string FieldReader::FieldPath(const char* key) const { return renderjson::Join(path_, key); }

// Always throws, so the readers go straight on to the conversion after a failed check.
void FieldReader::Fail(const char* key, const std::string& why) const {
    throw DescriptionError(file_ + ": " + FieldPath(key) + ": " + why);
}

// Returns null for an absent key, which the readers take as "keep the default". The key is noted
// even if its value later proves bad.
const nlohmann::json* FieldReader::Take(const char* key) {
    if (!Has(key)) return nullptr;
    read_.emplace_back(key);
    return &entry_[key];
}

// Call it only after the component has made all its reads, or fields still to be read are reported
// as unknown. A misspelt "sped" is caught here because only "speed" was ever taken.
void FieldReader::CheckAllRead() const {
    for (auto it = entry_.begin(); it != entry_.end(); ++it) {
        // Names the component itself, so no reader has to take it.
        if (it.key() == "type") continue;
        if (std::find(read_.begin(), read_.end(), it.key()) == read_.end())
            throw DescriptionError(file_ + ": " + FieldPath(it.key().c_str()) + ": unknown field of " +
                                   entry_.value("type", std::string("this component")));
    }
}

void FieldReader::Read(const char* key, bool& out) {
    if (const auto* v = Take(key)) {
        if (!v->is_boolean()) Fail(key, "must be true or false");
        out = v->get<bool>();
    }
}

void FieldReader::Read(const char* key, int& out) {
    if (const auto* v = Take(key)) {
        // The range is tested on the wider type before narrowing: 3000000000 is refused instead of
        // wrapping to another int. A number written as 5.0 is refused too, as the JSON library
        // holds it as floating point.
        if (!v->is_number_integer() || v->get<long long>() < std::numeric_limits<int>::min() ||
            v->get<long long>() > std::numeric_limits<int>::max())
            Fail(key, "must be a whole number");
        out = v->get<int>();
    }
}

void FieldReader::Read(const char* key, float& out) {
    if (const auto* v = Take(key)) {
        // The bound lies a little under the largest float, about 3.4e38. A value such as 1e39 is
        // finite as a double but would not fit.
        if (!v->is_number() || !std::isfinite(v->get<double>()) || std::fabs(v->get<double>()) > 3.0e38)
            Fail(key, "must be a number");
        out = v->get<float>();
    }
}

void FieldReader::Read(const char* key, std::string& out) {
    if (const auto* v = Take(key)) {
        if (!v->is_string()) Fail(key, "must be a string");
        out = v->get<std::string>();
    }
}

void FieldReader::Read(const char* key, Vector3& out) {
    // Take is called only to test for the key and note it; ReadVector3 looks the value up in the
    // entry itself. It is given path_ for its message, so just the file name is added in front.
    if (Take(key)) {
        std::string error;
        if (!renderjson::ReadVector3(entry_, key, path_, true, out, error)) throw DescriptionError(file_ + ": " + error);
    }
}

void FieldReader::ReadColor(const char* key, Vector4& out) {
    if (Take(key)) {
        std::string error;
        if (!renderjson::ReadColor(entry_, key, path_, true, out, error)) throw DescriptionError(file_ + ": " + error);
    }
}

namespace {
// Shared by the list readers: one turns an element and its path into a T, or throws. The list is
// built aside and moved in at the end, so a bad element leaves out untouched. A list that is
// present replaces the default instead of adding to it, and an empty one clears it.
template <class T, class One>
void ReadList(const nlohmann::json* v, const std::string& file, const std::string& path, std::vector<T>& out, One one) {
    if (!v) return;
    if (!v->is_array()) throw DescriptionError(file + ": " + path + ": must be an array");
    std::vector<T> result;
    for (size_t i = 0; i < v->size(); ++i) result.push_back(one((*v)[i], renderjson::Index(path, i)));
    out = std::move(result);
}
}  // namespace

void FieldReader::Read(const char* key, std::vector<float>& out) {
    ReadList<float>(Take(key), file_, FieldPath(key), out, [&](const nlohmann::json& v, const std::string& p) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) throw DescriptionError(file_ + ": " + p + ": must be a number");
        return v.get<float>();
    });
}

void FieldReader::Read(const char* key, std::vector<int>& out) {
    ReadList<int>(Take(key), file_, FieldPath(key), out, [&](const nlohmann::json& v, const std::string& p) {
        if (!v.is_number_integer()) throw DescriptionError(file_ + ": " + p + ": must be a whole number");
        return v.get<int>();
    });
}

void FieldReader::Read(const char* key, std::vector<std::string>& out) {
    ReadList<std::string>(Take(key), file_, FieldPath(key), out, [&](const nlohmann::json& v, const std::string& p) {
        if (!v.is_string()) throw DescriptionError(file_ + ": " + p + ": must be a string");
        return v.get<std::string>();
    });
}

void FieldReader::Read(const char* key, std::vector<Vector3>& out) {
    ReadList<Vector3>(Take(key), file_, FieldPath(key), out, [&](const nlohmann::json& v, const std::string& p) {
        Vector3 r(0.0f);
        std::string error;
        // ReadVector3 reads a named field and not a bare value, so the element is wrapped in a
        // small object. Its own message would speak of that made-up "v", so the text below uses
        // the element's path instead.
        const nlohmann::json holder = {{"v", v}};
        if (!renderjson::ReadVector3(holder, "v", "", true, r, error))
            throw DescriptionError(file_ + ": " + p + ": must be an array of 3 numbers");
        return r;
    });
}

void FieldReader::ReadColors(const char* key, std::vector<Vector4>& out) {
    ReadList<Vector4>(Take(key), file_, FieldPath(key), out, [&](const nlohmann::json& v, const std::string& p) {
        Vector4 c(1.0f);
        std::string error;
        // ParseColor gets the element's path for its message, so only the file name is missing.
        if (!renderjson::ParseColor(v, p, c, error)) throw DescriptionError(file_ + ": " + error);
        return c;
    });
}

void FieldReader::Read(const char* key, NodePath& out) {
    if (const auto* v = Take(key)) {
        if (!v->is_string()) Fail(key, "must be a node path (a string)");
        const std::string path = v->get<std::string>();
        // Tried against the description's nodes now, so a wrong path fails with its file and
        // field. Only the text is stored.
        if (!node_.Resolve(path)) Fail(key, "no node at \"" + path + "\"");
        out.path = path;
    }
}

void FieldReader::Read(const char* key, std::vector<NodePath>& out) {
    ReadList<NodePath>(Take(key), file_, FieldPath(key), out, [&](const nlohmann::json& v, const std::string& p) {
        if (!v.is_string()) throw DescriptionError(file_ + ": " + p + ": must be a node path (a string)");
        const std::string path = v.get<std::string>();
        if (!node_.Resolve(path)) throw DescriptionError(file_ + ": " + p + ": no node at \"" + path + "\"");
        return NodePath{path};
    });
}

void FieldReader::Read(const char* key, TemplateRef& out) {
    if (const auto* v = Take(key)) {
        // An explicit null clears the reference, while an absent key keeps the default.
        if (v->is_null()) {
            out = nullptr;
            return;
        }
        if (!v->is_string()) Fail(key, "must be the name of a description (a string)");
        out = library_.Template(v->get<std::string>());
    }
}

void FieldReader::Read(const char* key, std::vector<TemplateRef>& out) {
    ReadList<TemplateRef>(Take(key), file_, FieldPath(key), out, [&](const nlohmann::json& v, const std::string& p) {
        // Unlike the single reference above, an element of a list may not be null.
        if (!v.is_string()) throw DescriptionError(file_ + ": " + p + ": must be the name of a description (a string)");
        return library_.Template(v.get<std::string>());
    });
}

// --- BuildContext ---

Object* BuildContext::Find(Object& from, const NodePath& path) const {
    // Walks the path one part at a time. From a given object, "../Door/Handle" goes to the parent,
    // then to its child Door, then to that child's Handle. An empty path gives the object itself,
    // and a step that finds nothing ends the loop with null.
    Object* at = &from;
    size_t start = 0;
    const std::string& p = path.path;
    while (at && start < p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        // Empty parts and "." stay where they are, so a leading, doubled or trailing slash changes
        // nothing.
        const std::string part = p.substr(start, end - start);
        if (part == "..") {
            at = at->transform.Parent();
        } else if (!part.empty() && part != ".") {
            Object* next = nullptr;
            // Among children of the same name the first one wins.
            for (Object* child : at->transform.Children())
                if (child->Name() == part) {
                    next = child;
                    break;
                }
            at = next;
        }
        // After the last part this lies past the end of the path, which ends the loop.
        start = end + 1;
    }
    return at;
}

std::vector<Object*> BuildContext::Find(Object& from, const std::vector<NodePath>& paths) const {
    std::vector<Object*> out;
    out.reserve(paths.size());
    // A path that finds nothing adds a null, so results keep the order and indices of the paths.
    for (const NodePath& p : paths) out.push_back(Find(from, p));
    return out;
}

void BuildContext::RunLater() {
    // A Later call may queue more.
    for (size_t i = 0; i < later_.size(); ++i) {
        // Moved out before it runs: a call that queues another can make later_ reallocate, which
        // would destroy the function while it is executing. The loop goes by index and asks for
        // the size each time for the same reason, so additions run in this pass too.
        auto fn = std::move(later_[i]);
        fn();
    }
    later_.clear();
}

// --- ComponentRegistry ---

void ComponentRegistry::Register(const std::string& type, ComponentFactory factory) {
    // Registering a type again replaces its earlier factory.
    factories_[type] = std::move(factory);
}

// Null means the type was never registered. The pointer leads into the registry's own table, so it
// must not be used after the registry is gone.
const ComponentFactory* ComponentRegistry::Find(const std::string& type) const {
    const auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Types() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

}  // namespace engine
