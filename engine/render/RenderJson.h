#pragma once
// Field readers for the render module's JSON descriptions (models, animation controllers). Every
// failure names the field by its path, e.g. parts[2].children[0].scale. Missing optional fields
// keep the value they had; unknown keys are errors so a typo in content cannot pass unnoticed.
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace engine::renderjson {

// Sets error to "<path>: <why>" and returns false.
bool Fail(std::string& error, const std::string& path, const std::string& why);
// path + "." + key (or just key at the top).
std::string Join(const std::string& path, const std::string& key);
// path + "[" + index + "]".
std::string Index(const std::string& path, size_t index);

// The value must be an object whose keys are all among allowed.
bool CheckObject(const nlohmann::json& value, const std::string& path, std::initializer_list<const char*> allowed,
                 std::string& error);

bool ReadString(const nlohmann::json& object, const char* key, const std::string& path, bool required,
                std::string& out, std::string& error);
bool ReadFloat(const nlohmann::json& object, const char* key, const std::string& path, bool required, float& out,
               std::string& error);
bool ReadBool(const nlohmann::json& object, const char* key, const std::string& path, bool required, bool& out,
              std::string& error);
// An array of three numbers.
bool ReadVector3(const nlohmann::json& object, const char* key, const std::string& path, bool required,
                 Vector3& out, std::string& error);
// "#RRGGBB", "#RRGGBBAA" or an array of 3 or 4 numbers in 0..1.
bool ReadColor(const nlohmann::json& object, const char* key, const std::string& path, bool required, Vector4& out,
               std::string& error);
// Parses a colour value on its own (same forms as ReadColor).
bool ParseColor(const nlohmann::json& value, const std::string& path, Vector4& out, std::string& error);

}  // namespace engine::renderjson
