#pragma once
// The numbered materials the colour behaviours change. Our mesh renderers draw one material each,
// so an object's material k is the k-th mesh renderer found on the object and below it, in tree
// order (the object's own renderer first). Collected once; a slot whose renderer is gone or never
// existed is skipped with one log line per slot, so a short list never reads out of bounds.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Material;
class MeshRenderer;
class Object;
}  // namespace engine

class MaterialSlots {
public:
    static constexpr int kMaxSlots = 8;

    // Takes the renderers of `root` and its subtree; `owner` names the behaviour in log lines.
    void Collect(engine::Object& root, const char* owner);
    int Count() const { return static_cast<int>(renderers_.size()); }
    // The renderer's own material of slot k, or nullptr (logged once per slot) when it has none.
    engine::Material* At(int k);
    // The colour of slot k ("_Color"), or `fallback` when the slot is missing.
    engine::Vector4 ColorAt(int k, const engine::Vector4& fallback);
    // Sets slot k's colour; a missing slot is skipped.
    void SetColor(int k, const engine::Vector4& color);

private:
    std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
    std::string owner_;
    std::string objectName_;
    unsigned reported_ = 0;  // bit k: slot k's absence was logged
};

// lerp per colour channel, the factor clamped to 0..1.
engine::Vector4 LerpColor01(const engine::Vector4& a, const engine::Vector4& b, float f);
// A triangle wave between 0 and length with period 2 × length: length − |(t mod 2·length) − length|.
float PingPong(float t, float length);
