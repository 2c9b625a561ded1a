/*
 * Turns slot numbers into renderers gathered by Collect. Colour reads and writes both go through
 * At, which checks the index and the renderer reference on each call.
 */
#include "game/effects/MaterialSlots.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void MaterialSlots::Collect(engine::Object& root, const char* owner) {
    renderers_.clear();
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) renderers_.emplace_back(r);
    owner_ = owner;
    objectName_ = root.Name();
    reported_ = 0;
}

engine::Material* MaterialSlots::At(int k) {
    engine::MeshRenderer* r = (k >= 0 && k < Count()) ? renderers_[static_cast<size_t>(k)].Get() : nullptr;
    if (r) return &r->GetMaterial();
    // A k of 8 or more gets no bit, which keeps the shift inside the mask; such a missing slot
    // returns nullptr without a log line.
    const unsigned bit = k >= 0 && k < kMaxSlots ? 1u << k : 0u;
    if (bit && !(reported_ & bit)) {
        reported_ |= bit;
        engine::Log::Warning(owner_ + " on \"" + objectName_ + "\": no material " + std::to_string(k) + " (the object has " +
                             std::to_string(Count()) + "); that slot is skipped");
    }
    return nullptr;
}

engine::Vector4 MaterialSlots::ColorAt(int k, const engine::Vector4& fallback) {
    engine::Material* m = At(k);
    return m ? m->Color() : fallback;
}

void MaterialSlots::SetColor(int k, const engine::Vector4& color) {
    if (engine::Material* m = At(k)) m->SetColor(color);
}

engine::Vector4 LerpColor01(const engine::Vector4& a, const engine::Vector4& b, float f) {
    const float t = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    return a + (b - a) * t;
}

float PingPong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    const float period = 2.0f * length;
    float m = std::fmod(t, period);
    // fmod keeps the sign of t, so a negative remainder is moved up by one period: t = -0.5 with
    // length 2 gives m = 3.5 and a result of 0.5.
    if (m < 0.0f) m += period;
    return length - std::abs(m - length);
}
