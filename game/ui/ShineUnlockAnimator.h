#pragma once
// The shine behind a newly unlocked character: it breathes, growing from its laid-out scale to
// scaleModifier times that over animTimer while its colour brightens (alpha from
// brightMinAlphaModifier to brightMaxAlphaModifier of the remembered colour's hue), then shrinking
// and dimming back over the same time, for as long as it is enabled. Each shine starts at a random
// moment of its growing phase, so several shines never pulse in step. Game time.
//
// The shine is either an interface image (its colour) or a 3D material ("_Color"); both are driven
// when both are set.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

class ShineUnlockAnimator : public engine::Component {
public:
    std::shared_ptr<engine::Material> shineMaterial;  // a 3D shine
    engine::Ref<engine::Image> shineImage;             // an interface shine
    float brightMinAlphaModifier = 0.25f;              // alpha at the laid-out scale
    float brightMaxAlphaModifier = 0.5f;               // alpha at the largest scale
    float scaleModifier = 1.4f;                        // the largest scale, times the laid-out one
    float animTimer = 2.0f;                            // seconds of game time of one phase
    bool incr = true;                                  // growing (true) or shrinking
    engine::Vector4 bottomColor{1.0f};                 // the colour when enabled; its alpha is replaced
    engine::Vector3 startScale{1.0f};                  // the scale when enabled
    engine::Vector3 maxScale{1.0f};                    // startScale x scaleModifier

    // Seconds of game time into the running phase.
    float PhaseTime() const { return t_; }
    bool IsAnimating() const { return routine_.Running(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShineRoutine();
    // Puts scale and colour at the fraction u (0..1) of the growing phase.
    void Apply(float u);

    float t_ = 0.0f;
    engine::RoutineHandle routine_;
};
