/*
 * Shows a stage number on the batter through four groups of objects, a swapped material and
 * spawned particle effects, and runs a short-lived counter-hit flame beside them. Each update
 * compares against the stage kept from the previous one before storing the new number. The flame
 * has its own timed routine, independent of the stages.
 */
#include "game/batter/Perfect.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

void Perfect::OnCreate() {
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->GetGameData();
}

// Starts from the plain look without spawning an effect.
void Perfect::OnStart() { DeactivatePerfect(); }

void Perfect::UpdatePerfect(int number) {
    switch (number) {
        case 1:
            DeactivatePerfect();
            StopPerfectHit();
            break;
        case 2:
            PerfectHit();
            SetStage(stage1, true);
            break;
        case 3:
        case 4:
        case 5:
            // Stage 3 shows the second group, 4 adds the third and 5 the fourth, so a jump
            // straight to 5 still shows all three.
            PerfectHit();
            SetStage(stage1, false);
            SetPartsMaterial(perfect);
            SetStage(stage2, true);
            if (number >= 4) SetStage(stage3, true);
            if (number >= 5) SetStage(stage4, true);
            break;
        default:
            // Other numbers only spawn the effect; going from 5 to 6 keeps the full look.
            PerfectHit();
            break;
    }
    // Stored last, because StopPerfectHit above needs the previous stage.
    perfectStage = number;
}

void Perfect::PerfectHit() { Spawn(perfectParticle); }

void Perfect::StopPerfectHit() {
    // A reset from stage 1 or lower stays silent; only a drop from 2 or more spawns the effect.
    if (perfectStage > 1) Spawn(notPerfectParticle);
}

void Perfect::DeactivatePerfect() {
    SetPartsMaterial(normal);
    SetStage(stage1, false);
    SetStage(stage2, false);
    SetStage(stage3, false);
    SetStage(stage4, false);
}

void Perfect::SetStage(const std::vector<engine::Ref<engine::Object>>& objects, bool active) {
    for (const auto& ref : objects)
        if (engine::Object* o = ref.Get()) o->SetActive(active);
}

void Perfect::SetPartsMaterial(const std::shared_ptr<engine::Material>& material) {
    for (const auto& ref : perfectParts)
        if (engine::MeshRenderer* part = ref.Get()) part->SetSharedMaterial(material);
}

void Perfect::Spawn(const engine::TemplateRef& effect) {
    if (!effect) return;
    engine::Instantiate(effect, GetTransform().Position(), GetTransform().Rotation(), &GetObject());
}

// --- the counter-hit flame ---

void Perfect::StartCounterHit() {
    if (engine::Object* old = currentCounterHitFlame.Get()) engine::Destroy(old);
    // Emptied so that, with no flame template, the routine finds nothing and ends after its first
    // wait.
    currentCounterHitFlame.Reset();
    GameData* data = gameData.Get();
    if (data && data->counterHitFlame)
        currentCounterHitFlame = &engine::Instantiate(data->counterHitFlame, GetTransform().Position(),
                                                      GetTransform().Rotation(), &GetObject());
    // The ending is scheduled at once, so an undisturbed flame lasts 0.4 + 0.3 = 0.7 s.
    StopCounterHit();
}

void Perfect::StopCounterHit() {
    // A repeated call restarts the countdown: called 0.3 s in, it moves the particle stop to 0.7
    // s.
    StopRoutine(delayedCounterHitDestroy);
    delayedCounterHitDestroy = StartRoutine(DelayedCounterHitDestroy());
}

engine::Routine Perfect::DelayedCounterHitDestroy() {
    const engine::Ref<engine::Object> flame = currentCounterHitFlame;
    co_await engine::WaitGameTime{0.4f};
    // Checked after each wait, since the flame may have been destroyed meanwhile.
    if (!flame) co_return;
    for (engine::Object* child : flame->transform.Children())
        if (auto* particles = child->GetComponent<engine::ParticleSystem>()) particles->Stop();
    co_await engine::WaitGameTime{0.3f};
    if (!flame) co_return;
    for (engine::Object* child : flame->transform.Children())
        if (!child->GetComponent<engine::ParticleSystem>()) child->SetActive(false);
    engine::Destroy(flame.Get());
}
