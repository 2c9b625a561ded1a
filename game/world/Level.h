#pragma once
// A level: up to three play zones laid out one behind the other along +z, the batter's play
// position in each, and the bridges that join them. The level counts zones and hits, creates the
// batter, brings each following zone and bridge into play and reports to GameCore when a zone or
// the whole level is cleared.
//
// Zone indices: currentZone is the zone whose targets are being fought, realCurrentZone the one
// the batter stands in; 0 <= realCurrentZone <= currentZone <= finalZone once play runs. Every
// per-zone array read holds its index at the last played zone.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
class Material;
class MeshRenderer;
}  // namespace engine

class Bridge;
class GameCore;
class GameData;
class PlayZone;
class Target;

class Level : public engine::Component {
public:
    // ===== Template fields =====
    // Name of the picture of the level's environment (the main screen shows it).
    std::string zoneSprite;
    // The zones in playing order; zone 0 is active at creation, the others inactive.
    std::vector<engine::Ref<PlayZone>> playZones;
    // The batter's play position in each zone (scene points), same index as playZones.
    std::vector<engine::Ref<engine::Object>> playerPos;
    // Bridge k joins zone k to zone k + 1; all inactive at creation.
    std::vector<engine::Ref<Bridge>> bridges;
    // Number of zones played in this level (shortened at creation on the easiest levels).
    int finalZone = 2;
    // Sky drawn with a gradient material / in one colour (both optional).
    engine::Ref<engine::MeshRenderer> backGradient;
    engine::Ref<engine::MeshRenderer> backNotGradient;
    // Festive level: targets cannot be destroyed, balls fly to fixed points.
    bool IsXMasLevel = false;
    // Where festive balls appear (scene points).
    std::vector<engine::Ref<engine::Object>> christmasBallSpawnPoints;
    // The festive ball templates.
    std::vector<engine::TemplateRef> christmasBalls;
    // The fixed points festive balls fly to.
    std::vector<engine::Ref<Target>> xMaxFlyToPoints;
    // Dragon level: the boss is a dragon and the balls are dragon balls.
    bool isDragonLevel = false;
    // Boss templates: castles, and dragons for a dragon level.
    std::vector<engine::TemplateRef> bossCastles;
    std::vector<engine::TemplateRef> bossDragons;
    // Where the boss is created (world position).
    engine::Vector3 bossSpawnPoint{0.0f};
    // Where the onboarding level's balls appear (scene point; onboarding level only).
    engine::Ref<engine::Object> onboardingBallSpawnPoint;

    // ===== Run state =====
    // Index of the next bridge to bring in.
    int currentBridge = 0;
    // Hits each zone needs to be cleared (whole numbers), recomputed at creation; one entry per
    // play zone (resized at creation).
    std::vector<float> zoneNeedBallsToHit{3.0f, 3.0f, 3.0f};
    // Hits counted in each zone (whole numbers), one entry per play zone.
    std::vector<float> zoneBallsHitted{0.0f, 0.0f, 0.0f};
    // Sum of zoneNeedBallsToHit, handed to the fever bar.
    int allBallsNeedToHitOnLevel = 0;
    int currentZone = 0;
    int realCurrentZone = 0;
    // Sky colour / material taken at creation.
    engine::Vector4 startSkyColor{1.0f};
    std::shared_ptr<engine::Material> startSkyMaterial;
    // A level whose sky is its place's look (no sky meshes) takes the fever colours there; the
    // look it had is kept here while fever runs.
    // (top, horizon, bottom, flat sky, fog); empty outside fever.
    std::vector<engine::Vector4> lookBeforeFever;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;

    // ===== Accessors =====
    // The zone being fought: playZones[min(currentZone, finalZone - 1)] (nullptr without zones).
    PlayZone* CurrentPlayZone() const;
    // The zone the batter stands in: playZones[min(realCurrentZone, finalZone - 1)].
    PlayZone* CurrentPlayZoneForSpawn() const;
    bool isFinalZone() const { return currentZone + 1 >= finalZone; }
    bool AllStagesPassed() const { return currentZone >= finalZone; }
    // World position of playerPos[currentZone] (held at the last entry).
    engine::Vector3 CurrentPlayPos() const;
    // Hits the current zone still needs, each array entry truncated to int.
    int CurrentZoneNeedBalls() const;
    // Overwrites the current zone's need.
    void SetCurrentZoneNeedBalls(int value);
    // Sum of predictedNeedHits over the current zone's alive targets; 1000 on a festive level.
    int CurrentZoneNeedPredictedBalls() const;
    // World position of a random festive spawn point (the level's own position when none).
    engine::Vector3 ChristmasBallSpawnPoint() const;
    // A random festive ball template (nullptr when none).
    engine::TemplateRef RandomChristmasBall() const;
    // A random festive fly-to point (nullptr when none).
    Target* RandomXMasFlyToPoint() const;
    // A random dragon template on a dragon level, else a random castle (nullptr when none).
    engine::TemplateRef RandomBoss() const;
    // min(finalZone, number of play zones).
    int GetZonesCount() const;
    // Share of the batter's zone already hit, 0..; the index is held at the last zone.
    float ZoneProgress() const;

    // ===== Hits =====
    // The batter returned a ball: counts it in the zone he stands in while zones remain.
    void BallHitted();
    // A bomb was sent at a target that still needed shipHealth + 1 hits.
    void BallBombHit(int shipHealth);

    // ===== What the game controller calls =====
    // The boss fight starts in the final zone: its need is the boss's health, the boss a target.
    void ConnectBossShip();
    // Every alive target of the current zone goes down at the next ball (need 1, predicted 0).
    void BreakAllTargets();
    // A zone is done: stops the batter's super swing while zones remain.
    void NextZone();
    // The batter has crossed a bridge.
    void NextStage() { ++realCurrentZone; }
    // The level is over.
    void FinalStage() { realCurrentZone = finalZone; }
    // Asks the bridge just crossed to take itself away.
    void RemoveBridge();
    // Creates the current character at (xPos, y and z of the current play position).
    void SpawnNewBoy(float xPos);
    // Sky in fever and back.
    void SetSkyColorToFever();
    void SetSkyColorToDefault();

    // ===== What zones and bridges report =====
    // The current zone's last target sank: next zone, or the level's end.
    void TargetsDrowned();
    // A zone has risen: bring in its bridge.
    void ZoneSpawned();
    // The bridge is built: the batter walks, the next zone's targets arrive.
    void BridgeSpawned();
    // The bridge crossed has gone: the zone left and the bridge go inactive.
    void BridgeRemoved();

    // Plays the zone sound of the level's enemy kind (ships: stage raise, flying: earthquake).
    void PlayZoneSound();

protected:
    void OnCreate() override;

private:
    // Level length: one zone on the super-easy level, two on easy non-boss levels.
    void TuneLevelLength();
    // Zone indices, CurrentLevel, the batter and the ball template.
    void InitGameData();
    // Per-zone needs, their sum and the fever bar's size.
    void RecalculateZoneBallsNeeded();
    // Creates the current character under the level at a world position.
    void CreatePlayer(const engine::Vector3& position);
    // Index of per-zone reads: min(zone, finalZone - 1), also within the arrays and zone list.
    int ClampedZone(int zone) const;

    friend class PlayZone;
    // Creation has run (zones enabled before it wait for it).
    bool initialized_ = false;
};
