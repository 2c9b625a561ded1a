#pragma once
// Surface look of a mesh: named colour and float properties. "_Color" is the main colour (its alpha
// below 1 makes the material transparent); "_EmissionColor" adds unlit light when emission is on.
#include <map>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class Material {
public:
    // Property names the renderer reads.
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kEmissionColor = "_EmissionColor";

    Material() = default;
    explicit Material(const Vector4& color, std::string name = "Material");

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- colour properties (linear 0..1, straight alpha) ---
    void SetColor(const std::string& name, const Vector4& color);
    // The colour, or opaque white when the material has no such property.
    Vector4 GetColor(const std::string& name) const;
    // Shorthands for "_Color".
    Vector4 Color() const { return GetColor(kColor); }
    void SetColor(const Vector4& color) { SetColor(kColor, color); }

    // --- float properties ---
    void SetFloat(const std::string& name, float value);
    // The value, or 0 when the material has no such property.
    float GetFloat(const std::string& name) const;

    // True when a colour or float property of that name was set.
    bool HasProperty(const std::string& name) const;

    // --- emission: adds "_EmissionColor" unlit on top of the lit colour ---
    void EnableEmission(const Vector4& color);
    void DisableEmission() { emission_ = false; }
    bool EmissionEnabled() const { return emission_; }
    // The emitted colour, black when emission is off.
    Vector4 Emission() const;

    // Blended (drawn after the opaque pass, back to front) when the "_Color" alpha is below 1.
    bool IsTransparent() const { return Color().a < 1.0f; }

private:
    std::string name_ = "Material";
    std::map<std::string, Vector4> colors_{{kColor, Vector4(1.0f)}};
    std::map<std::string, float> floats_;
    bool emission_ = false;
};

}  // namespace engine
