/*
 * Turns fields of a parsed JSON object into engine values, with one message naming the field when
 * something does not fit. A caller first runs CheckObject to reject stray keys, then calls a Read
 * function per field. Each reader looks the key up through Member, checks its type, and reports
 * through Fail with a path built by Join. No state is kept between calls: the result goes to out,
 * the message to error, and success is the return value.
 */
#include "engine/render/RenderJson.h"

#include <cstring>

namespace engine::renderjson {

// Returns false so that a reader can report and leave in one statement. The message replaces
// whatever error held.
bool Fail(std::string& error, const std::string& path, const std::string& why) {
    error = path.empty() ? why : path + ": " + why;
    return false;
}

std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

std::string Index(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Checks names only: missing keys and wrong value types are left to the Read functions.
bool CheckObject(const nlohmann::json& value, const std::string& path, std::initializer_list<const char*> allowed,
                 std::string& error) {
    if (!value.is_object()) return Fail(error, path, "must be an object");
    // Only object iterators have key(), so the type check above must come first.
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known) return Fail(error, Join(path, it.key()), "unknown key");
    }
    return true;
}

namespace {
// Null means the key is absent. A key written with a JSON null is still found, so it fails the
// type check even for an optional field. The pointer refers into object and is good only while
// that is left unchanged.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

// An absent optional field succeeds with out untouched, so callers put the default in out
// beforehand. A present value of the wrong type fails whether required or not.
bool ReadString(const nlohmann::json& object, const char* key, const std::string& path, bool required,
                std::string& out, std::string& error) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return required ? Fail(error, Join(path, key), "is missing") : true;
    if (!v->is_string()) return Fail(error, Join(path, key), "must be a string");
    out = v->get<std::string>();
    return true;
}

bool ReadFloat(const nlohmann::json& object, const char* key, const std::string& path, bool required, float& out,
               std::string& error) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return required ? Fail(error, Join(path, key), "is missing") : true;
    // Accepts integers as well as fractions, so 2 reads as 2.0. No range is checked.
    if (!v->is_number()) return Fail(error, Join(path, key), "must be a number");
    out = v->get<float>();
    return true;
}

bool ReadBool(const nlohmann::json& object, const char* key, const std::string& path, bool required, bool& out,
              std::string& error) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return required ? Fail(error, Join(path, key), "is missing") : true;
    if (!v->is_boolean()) return Fail(error, Join(path, key), "must be true or false");
    out = v->get<bool>();
    return true;
}

bool ReadVector3(const nlohmann::json& object, const char* key, const std::string& path, bool required,
                 Vector3& out, std::string& error) {
    const nlohmann::json* v = Member(object, key);
    const std::string where = Join(path, key);
    if (!v) return required ? Fail(error, where, "is missing") : true;
    if (!v->is_array() || v->size() != 3) return Fail(error, where, "must be an array of 3 numbers");
    // Filled first and copied at the end, so a bad third element leaves out as it was.
    Vector3 r;
    for (int i = 0; i < 3; ++i) {
        if (!(*v)[i].is_number()) return Fail(error, where, "must be an array of 3 numbers");
        r[i] = (*v)[i].get<float>();
    }
    out = r;
    return true;
}

bool ParseColor(const nlohmann::json& value, const std::string& path, Vector4& out, std::string& error) {
    const char* shape = "must be \"#RRGGBB\", \"#RRGGBBAA\" or an array of 3 or 4 numbers in 0..1";
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        // 7 is the hash sign with six digits, 9 the same with eight.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return Fail(error, path, shape);
        // Starting from ones makes alpha 1 when the text or array gives only three channels.
        Vector4 c(1.0f);
        // Steps over digit pairs at 1, 3, 5 and perhaps 7 while ch counts channels. In "#FF8000"
        // the pair 80 gives 8 * 16 + 0 = 128, so green becomes 128 / 255, about 0.502.
        for (size_t i = 1, ch = 0; i < s.size(); i += 2, ++ch) {
            int byte = 0;
            for (size_t k = i; k < i + 2; ++k) {
                const char d = s[k];
                int n = d >= '0' && d <= '9' ? d - '0' : d >= 'a' && d <= 'f' ? d - 'a' + 10 : d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
                if (n < 0) return Fail(error, path, shape);
                byte = byte * 16 + n;
            }
            c[static_cast<int>(ch)] = float(byte) / 255.0f;
        }
        out = c;
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        Vector4 c(1.0f);
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return Fail(error, path, shape);
            const float f = value[i].get<float>();
            // Array channels are fractions, so a value such as 128 is refused rather than scaled.
            if (f < 0.0f || f > 1.0f) return Fail(error, path, shape);
            c[static_cast<int>(i)] = f;
        }
        out = c;
        return true;
    }
    return Fail(error, path, shape);
}

bool ReadColor(const nlohmann::json& object, const char* key, const std::string& path, bool required, Vector4& out,
               std::string& error) {
    const nlohmann::json* v = Member(object, key);
    if (!v) return required ? Fail(error, Join(path, key), "is missing") : true;
    return ParseColor(*v, Join(path, key), out, error);
}

}  // namespace engine::renderjson
