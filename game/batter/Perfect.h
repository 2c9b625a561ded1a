#pragma once
// The perfect-streak display on the bat: recolours the bat and switches effect objects on in
// stages as the streak grows, bursts an effect on each perfect step and when a streak breaks,
// and shows a short flame for counter hits, super swings and perfect returns.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Material;
class MeshRenderer;
class Object;
}  // namespace engine

class GameData;

class Perfect : public engine::Component {
public:
    // --- the streak ---
    // Shows a stage: 1 normal (breaking a streak), 2 first effects, 3 to 5 the perfect material
    // with more effects; any other number only bursts the perfect effect.
    void UpdatePerfect(int number);
    // Spawns perfectParticle on the display.
    void PerfectHit();
    // Spawns notPerfectParticle on the display when a stage above 1 was shown.
    void StopPerfectHit();
    // Normal material on every part and every stage object off.
    void DeactivatePerfect();
    int PerfectStage() const { return perfectStage; }

    // --- the counter-hit flame ---
    // Replaces the flame by a new one that fades out on the fixed schedule (0.4 s + 0.3 s of game time).
    void StartCounterHit();
    // Restarts the fade-out of the current flame.
    void StopCounterHit();
    engine::Object* CurrentCounterHitFlame() const { return currentCounterHitFlame.Get(); }

    // --- references (creation takes the tuning record from the root object when not set) ---
    engine::Ref<GameData> gameData;

    // --- scene ---
    std::vector<engine::Ref<engine::MeshRenderer>> perfectParts;
    std::vector<engine::Ref<engine::Object>> stage1, stage2, stage3, stage4;
    std::shared_ptr<engine::Material> normal;
    std::shared_ptr<engine::Material> perfect;
    engine::TemplateRef perfectParticle;
    engine::TemplateRef notPerfectParticle;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetStage(const std::vector<engine::Ref<engine::Object>>& objects, bool active);
    void SetPartsMaterial(const std::shared_ptr<engine::Material>& material);
    void Spawn(const engine::TemplateRef& effect);
    engine::Routine DelayedCounterHitDestroy();

    engine::Ref<engine::Object> currentCounterHitFlame;
    int perfectStage = 1;
    engine::RoutineHandle delayedCounterHitDestroy;
};
