/*
 * Two separate maps hold the named colours and floats, so one name may live in both. Setting
 * overwrites, and lookups use find, so reading a missing name never adds it.
 */
#include "engine/render/Material.h"

namespace engine {

// Replaces the white "_Color" entry that colors_ starts with.
Material::Material(const Vector4& color, std::string name) : name_(std::move(name)) { SetColor(kColor, color); }

void Material::SetColor(const std::string& name, const Vector4& color) { colors_[name] = color; }

Vector4 Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Vector4(1.0f) : it->second;
}

void Material::SetFloat(const std::string& name, float value) { floats_[name] = value; }

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(const std::string& name) const {
    return colors_.count(name) > 0 || floats_.count(name) > 0;
}

void Material::EnableEmission(const Vector4& color) {
    emission_ = true;
    SetColor(kEmissionColor, color);
}

Vector4 Material::Emission() const {
    // The stored colour outlives DisableEmission; only the flag hides it.
    if (!emission_) return Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    auto it = colors_.find(kEmissionColor);
    return it == colors_.end() ? Vector4(0.0f, 0.0f, 0.0f, 1.0f) : it->second;
}

}  // namespace engine
