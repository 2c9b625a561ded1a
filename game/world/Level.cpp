/*
 * Runs a level from creation to its end: it sets up zones, bridges, sky and batter, keeps the hit
 * counts and passes play from zone to zone. The hand-over is a chain of reports: TargetsDrowned
 * moves currentZone on and wakes the next zone, that zone reports ZoneSpawned, which wakes a
 * bridge, and BridgeSpawned sends the batter over and lets the new targets in. currentZone
 * therefore runs ahead of realCurrentZone until NextStage is called, so a method must pick the
 * index that fits its question. Zones wait for creation to finish, which initialized_ signals.
 */
#include "game/world/Level.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/render/EnvironmentLook.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/world/Bridge.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace {

// Signed size, so that Count(list) - 1 is -1 for an empty list instead of wrapping to a huge
// unsigned number.
template <class T>
int Count(const std::vector<T>& list) {
    return static_cast<int>(list.size());
}

// Position of a scene point; an unset or destroyed point gives the fallback object's position.
engine::Vector3 PointPosition(const engine::Ref<engine::Object>& point, const engine::Object& fallback) {
    if (engine::Object* o = point.Get()) return o->transform.Position();
    return fallback.transform.Position();
}

}  // namespace

// ===== Creation =====

void Level::OnCreate() {
    // References that are already set are kept; the manager fills just the empty ones.
    if (GameManager* gm = GameManager::instance()) {
        if (!gameData) gameData = gm->gameData;
        if (!gameCore) gameCore = gm->gameCore;
    }
    // The starting sky is remembered here because SetSkyColorToDefault has nothing else to restore
    // it from.
    if (engine::MeshRenderer* sky = backGradient.Get()) startSkyMaterial = sky->SharedMaterial();
    if (engine::MeshRenderer* sky = backNotGradient.Get())
        if (const engine::Material* m = sky->DrawnMaterial()) startSkyColor = m->Color();

    // One hit entry per play zone.
    zoneNeedBallsToHit.resize(playZones.size(), 3.0f);
    // resize keeps the entries the lists already have and cuts or extends them to the number of
    // zones.
    zoneBallsHitted.resize(playZones.size(), 0.0f);
    // Zone 0 plays first; the others and every bridge come in later.
    for (size_t k = 1; k < playZones.size(); ++k)
        if (PlayZone* zone = playZones[k].Get()) zone->GetObject().SetActive(false);
    for (auto& bridge : bridges)
        if (Bridge* b = bridge.Get()) b->GetObject().SetActive(false);

    if (gameData) {
        // The order matters: InitGameData numbers the zones, and RecalculateZoneBallsNeeded reads
        // the enemies per zone by that number.
        TuneLevelLength();
        InitGameData();
        RecalculateZoneBallsNeeded();
    } else {
        engine::Log::Error("Level " + GetObject().Name() + " created without a tuning record");
    }
    // From here on a zone starts itself in its own OnEnable; the loop below serves the zones that
    // were turned away earlier. Zones switched off above fail the active test and start when
    // TargetsDrowned wakes them.
    initialized_ = true;
    // A zone whose enable came before the level's creation starts now.
    for (auto& z : playZones)
        if (PlayZone* zone = z.Get(); zone && zone->pendingStart_ && zone->IsActiveAndEnabled()) {
            zone->pendingStart_ = false;
            zone->StartZone();
        }
}

// Shortens play by lowering finalZone alone; the extra zones stay in the list, inactive, because
// TargetsDrowned ends the level at finalZone. The super-easy test comes first and so also wins on
// a boss level. In other cases the template's value stands.
void Level::TuneLevelLength() {
    if (gameData->isSuperEasyLevel1Stage())
        finalZone = 1;
    else if (gameData->isEasyLevel2Stages() && !gameData->isBossLevel && Count(playZones) >= 2)
        finalZone = 2;
}

void Level::InitGameData() {
    for (int i = 0; i < Count(playZones); ++i)
        if (PlayZone* zone = playZones[static_cast<size_t>(i)].Get()) zone->zoneIndex = i;
    // CurrentLevel is set before the batter is built, so code that looks the level up through
    // gameData finds this one.
    gameData->CurrentLevel = this;
    const engine::Vector3 start = playerPos.empty() ? GetTransform().Position() : PointPosition(playerPos[0], GetObject());
    CreatePlayer(start);
    // Read after CreatePlayer, which has just replaced gameData->boy; the batter's own ball
    // becomes the level's ball unless this is a dragon level. The enemy kind set here is what
    // SwitchEnemies tests when a zone starts.
    Boy* boy = gameData->boy.Get();
    if (isDragonLevel) {
        gameData->currentEnemies = GameData::IsFlying;
        gameData->SetBallTemplate(gameData->dragonBallTemplate);
    } else if (boy && boy->myBall) {
        gameData->SetBallTemplate(boy->myBall);
    }
}

// Falls back in steps so that gameData->boy is set in the end: the saved character, then the first
// in the list, then a bare object with a Boy component. The last step also covers a template that
// contains no Boy. A batter created earlier is not destroyed here, just no longer referred to.
void Level::CreatePlayer(const engine::Vector3& position) {
    engine::TemplateRef player = gameData->CurrentPlayer();
    if (!player && !gameData->inGamePlayers.empty()) {
        engine::Log::Error("Level: no character at the saved index; playing the first character");
        player = gameData->inGamePlayers.front();
    }
    Boy* boy = nullptr;
    if (player) {
        engine::Object& built = engine::Instantiate(player, position, engine::kIdentity, &GetObject());
        boy = built.GetComponentInChildren<Boy>(true);
        if (!boy) engine::Log::Error("Level: the character template " + player->name + " has no batter");
    } else {
        engine::Log::Error("Level: no character template; a bare batter stands in");
    }
    if (!boy) {
        engine::Object& bare = engine::CreateObject("Boy", &GetObject());
        bare.transform.SetPosition(position);
        boy = &bare.AddComponent<Boy>();
    }
    gameData->boy = boy;
}

// With 4 played targets of 3 hits a zone needs 12, and three such zones make 36 for the energy
// bar. In a boss fight each entry is the boss's health instead, and a missing zone counts 0.
void Level::RecalculateZoneBallsNeeded() {
    allBallsNeedToHitOnLevel = 0;
    for (size_t i = 0; i < zoneNeedBallsToHit.size(); ++i) {
        int need = 0;
        if (gameData->isBossFight) {
            need = gameData->CurrentBossStartHealth;
        } else if (PlayZone* zone = i < playZones.size() ? playZones[i].Get() : nullptr) {
            need = zone->BallsNeeded();
        }
        zoneNeedBallsToHit[i] = static_cast<float>(need);
        allBallsNeedToHitOnLevel += need;
    }
    gameData->TuneMaxEnergy(allBallsNeedToHitOnLevel);
}

// ===== Accessors =====

int Level::ClampedZone(int zone) const {
    // With finalZone 2 and three zones, zone 2 gives index 1, so reads after the last zone stay on
    // it. The limit is the shortest of the three lists. The inner max keeps the clamp bounds in
    // order when a list is empty; the result is then 0, which is no valid index, so callers test
    // for emptiness first.
    int k = std::min(zone, finalZone - 1);
    int last = Count(playZones) - 1;
    last = std::min(last, Count(zoneNeedBallsToHit) - 1);
    last = std::min(last, Count(zoneBallsHitted) - 1);
    return std::clamp(k, 0, std::max(last, 0));
}

// Can be nullptr with zones listed too, when the handle at that index is empty.
PlayZone* Level::CurrentPlayZone() const {
    if (playZones.empty()) return nullptr;
    return playZones[static_cast<size_t>(ClampedZone(currentZone))].Get();
}

PlayZone* Level::CurrentPlayZoneForSpawn() const {
    if (playZones.empty()) return nullptr;
    return playZones[static_cast<size_t>(ClampedZone(realCurrentZone))].Get();
}

engine::Vector3 Level::CurrentPlayPos() const {
    if (playerPos.empty()) return GetTransform().Position();
    // Held by playerPos's own size, since that list need not be as long as playZones.
    const int k = std::clamp(currentZone, 0, Count(playerPos) - 1);
    return PointPosition(playerPos[static_cast<size_t>(k)], GetObject());
}

int Level::CurrentZoneNeedBalls() const {
    if (zoneNeedBallsToHit.empty() || zoneBallsHitted.empty()) return 0;
    const size_t k = static_cast<size_t>(ClampedZone(currentZone));
    // Not held at zero: 13 hits counted against a need of 12 give -1.
    return static_cast<int>(zoneNeedBallsToHit[k]) - static_cast<int>(zoneBallsHitted[k]);
}

// Changes the one entry; allBallsNeedToHitOnLevel and the energy size derived from it keep the
// values worked out at creation.
void Level::SetCurrentZoneNeedBalls(int value) {
    if (zoneNeedBallsToHit.empty()) return;
    zoneNeedBallsToHit[static_cast<size_t>(ClampedZone(currentZone))] = static_cast<float>(value);
}

int Level::CurrentZoneNeedPredictedBalls() const {
    if (IsXMasLevel) return 1000;
    int sum = 0;
    // Reads the zone being fought, so between two zones it already looks at the next one.
    if (PlayZone* zone = CurrentPlayZone())
        for (const auto& t : zone->AliveTargets())
            if (Target* target = t.Get()) sum += target->PredictedNeedHits();
    return sum;
}

engine::Vector3 Level::ChristmasBallSpawnPoint() const {
    if (christmasBallSpawnPoints.empty()) {
        engine::Log::Error("Level " + GetObject().Name() + ": no festive ball spawn point");
        return GetTransform().Position();
    }
    // The upper bound is excluded, so the draw stays inside the list.
    const int k = engine::Random::Range(0, Count(christmasBallSpawnPoints));
    return PointPosition(christmasBallSpawnPoints[static_cast<size_t>(k)], GetObject());
}

engine::TemplateRef Level::RandomChristmasBall() const {
    if (christmasBalls.empty()) return nullptr;
    return christmasBalls[static_cast<size_t>(engine::Random::Range(0, Count(christmasBalls)))];
}

// The drawn handle may itself be empty, so callers must expect nullptr even when points are
// listed.
Target* Level::RandomXMasFlyToPoint() const {
    if (xMaxFlyToPoints.empty()) return nullptr;
    return xMaxFlyToPoints[static_cast<size_t>(engine::Random::Range(0, Count(xMaxFlyToPoints)))].Get();
}

engine::TemplateRef Level::RandomBoss() const {
    const auto& list = isDragonLevel ? bossDragons : bossCastles;
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::Range(0, Count(list)))];
}

int Level::GetZonesCount() const { return std::min(finalZone, Count(playZones)); }

float Level::ZoneProgress() const {
    // After FinalStage realCurrentZone equals finalZone; the index holds at the last zone, as
    // for every per-zone read, instead of reading past the arrays.
    if (zoneNeedBallsToHit.empty() || zoneBallsHitted.empty()) return 0.0f;
    const size_t k = static_cast<size_t>(ClampedZone(realCurrentZone));
    const float need = zoneNeedBallsToHit[k];
    // A zone that needs nothing counts as complete, which also avoids dividing by zero. Otherwise
    // 3 hits of 12 give 0.25, and surplus hits take the result above 1.
    if (need <= 0.0f) return 1.0f;
    return zoneBallsHitted[k] / need;
}

// ===== Hits =====

void Level::BallHitted() {
    // The two indices differ on purpose: once zone 0 is cleared currentZone is 1, but a ball
    // returned before the batter has crossed still counts for zone 0. After the last zone
    // currentZone equals finalZone and counting stops.
    if (currentZone < finalZone && !zoneBallsHitted.empty())
        zoneBallsHitted[static_cast<size_t>(ClampedZone(realCurrentZone))] += 1.0f;
}

// Credits several hits at once, to the zone being fought rather than the one the batter stands in:
// shipHealth 3 lowers CurrentZoneNeedBalls by 3.
void Level::BallBombHit(int shipHealth) {
    if (!zoneBallsHitted.empty())
        zoneBallsHitted[static_cast<size_t>(ClampedZone(currentZone))] += static_cast<float>(shipHealth);
}

// ===== Game controller =====

void Level::ConnectBossShip() {
    if (!gameData) return;
    SetCurrentZoneNeedBalls(gameData->CurrentBossStartHealth);
    // The boss goes into targets but not into aliveTargets, so BreakAllTargets and RandomTarget
    // pass it by, and TargetDrowned recognises it by isBossShip.
    if (PlayZone* zone = CurrentPlayZone())
        if (Target* boss = gameData->CurrentBossShip.Get()) zone->targets.emplace_back(boss);
}

// Just lowers the counters and marks the targets; they remain in aliveTargets until TargetDrowned
// is reported for them.
void Level::BreakAllTargets() {
    PlayZone* zone = CurrentPlayZone();
    if (!zone) return;
    for (const auto& t : zone->AliveTargets())
        if (Target* target = t.Get()) {
            target->SetNeedHitsToDie(1);
            target->SetPredictedNeedHits(0);
            target->brokenByLevel = true;
        }
}

// Does not move the zone index; TargetsDrowned does that.
void Level::NextZone() {
    if (currentZone < finalZone && gameData)
        if (Boy* boy = gameData->boy.Get()) boy->StopSuperSwing();
}

void Level::RemoveBridge() {
    // currentBridge already points past the bridge brought in last: after the first ZoneSpawned it
    // is 1 and the bridge to remove is 0.
    const int k = currentBridge - 1;
    if (k < 0 || k >= Count(bridges) || !bridges[static_cast<size_t>(k)]) {
        engine::Log::Error("Level " + GetObject().Name() + ": no bridge to take away");
        return;
    }
    bridges[static_cast<size_t>(k)]->RemoveBridge();
}

void Level::SpawnNewBoy(float xPos) {
    if (!gameData) return;
    engine::Vector3 at = CurrentPlayPos();
    at.x = xPos;
    CreatePlayer(at);
}

void Level::SetSkyColorToFever() {
    if (engine::MeshRenderer* sky = backGradient.Get()) sky->visible = false;
    if (engine::MeshRenderer* sky = backNotGradient.Get())
        if (gameData) sky->GetMaterial().SetColor(gameData->feverSkyColor);
    // Without sky meshes the sky is the place's look: fever paints it there, from the fever
    // colour at the horizon to the fever sky material's colour overhead.
    engine::EnvironmentLook* look = GetObject().GetComponent<engine::EnvironmentLook>();
    // One sky mesh is enough to leave the place's look alone.
    if (backGradient || backNotGradient || !look || !gameData) return;
    // Saved just while the store is empty; a second call during fever would otherwise save the
    // fever colours as the normal look. SetSkyColorToDefault reads the entries back by position,
    // so both lists must keep the same order.
    if (lookBeforeFever.empty())
        lookBeforeFever = {look->skyTopColor, look->skyHorizonColor, look->skyBottomColor, look->skyColor, look->fogColor};
    look->skyTopColor = gameData->skyBackgroundMaterialOnFever;
    look->skyHorizonColor = gameData->feverSkyColor;
    look->skyBottomColor = gameData->feverSkyColor;
    look->skyColor = gameData->feverSkyColor;
    look->fogColor = gameData->feverSkyColor;
    look->Apply();
}

void Level::SetSkyColorToDefault() {
    if (engine::MeshRenderer* sky = backGradient.Get()) {
        sky->visible = true;
        if (startSkyMaterial) sky->SetSharedMaterial(startSkyMaterial);
    }
    if (engine::MeshRenderer* sky = backNotGradient.Get()) sky->GetMaterial().SetColor(startSkyColor);
    // Five stored colours mean that fever changed the look; without them there is nothing to undo
    // and the call leaves it as it is.
    if (engine::EnvironmentLook* look = GetObject().GetComponent<engine::EnvironmentLook>(); look && lookBeforeFever.size() == 5) {
        look->skyTopColor = lookBeforeFever[0];
        look->skyHorizonColor = lookBeforeFever[1];
        look->skyBottomColor = lookBeforeFever[2];
        look->skyColor = lookBeforeFever[3];
        look->fogColor = lookBeforeFever[4];
        look->Apply();
        // Emptying the store lets the next fever save the look afresh.
        lookBeforeFever.clear();
    }
}

// ===== Reports from zones and bridges =====

void Level::TargetsDrowned() {
    // Moved on first, so that everything below, and CurrentPlayPos and CurrentPlayZone in the
    // later reports, refers to the new zone.
    ++currentZone;
    GameCore* core = gameCore ? gameCore.Get() : GameCore::Instance();
    // The second test ends the level when fewer zones are listed than finalZone asks for.
    if (currentZone >= finalZone || currentZone >= Count(playZones)) {
        if (core) core->LevelPassedCheck();
        return;
    }
    if (core) core->NextStageBar();
    PlayZone* next = playZones[static_cast<size_t>(currentZone)].Get();
    PlayZone* previous = playZones[static_cast<size_t>(currentZone - 1)].Get();
    if (next) {
        const float modifier = gameData ? gameData->BridgeLengthModifier() : 1.0f;
        if (previous) {
            // Scales the gap between the zones by the bridge modifier: zones at z 0 and 100 with
            // modifier 0.8 give a shift of 100 x (0.8 - 1) = -20, so the next zone stands at 80.
            const float dz = next->GetTransform().Position().z - previous->GetTransform().Position().z;
            next->GetTransform().Translate(engine::Vector3(0.0f, 0.0f, dz * (modifier - 1.0f)), engine::Space::World);
        }
        // Activated after the shift, because the zone's start records its position as the place to
        // rise to.
        next->GetObject().SetActive(true);
    } else {
        engine::Log::Error("Level " + GetObject().Name() + ": zone " + std::to_string(currentZone) + " is missing");
    }
    PlayZoneSound();
}

void Level::ZoneSpawned() {
    if (currentBridge < Count(bridges) && bridges[static_cast<size_t>(currentBridge)]) {
        Bridge& bridge = *bridges[static_cast<size_t>(currentBridge)];
        const float modifier = gameData ? gameData->BridgeLengthModifier() : 1.0f;
        // The bridge moves along with the shortened or lengthened gap: modifier 0.8 shifts it by
        // -0.2 x 35 = -7 along z, and modifier 1 leaves it in place.
        bridge.GetTransform().Translate(engine::Vector3(0.0f, 0.0f, (modifier - 1.0f) * 35.0f), engine::Space::World);
        // Counted before activation, so that currentBridge - 1 already names this bridge for
        // whatever its activation sets off.
        ++currentBridge;
        bridge.GetObject().SetActive(true);
    } else {
        // Shipped levels carry a bridge per zone change (content validation); without one the
        // batter is walked over at once so the level can still end.
        engine::Log::Error("Level " + GetObject().Name() + ": no bridge " + std::to_string(currentBridge));
        ++currentBridge;
        BridgeSpawned();
    }
    PlayZoneSound();
}

// currentZone was moved on by TargetsDrowned, so both calls concern the zone ahead. A zone that
// rises does not spawn its targets itself; they come in here.
void Level::BridgeSpawned() {
    GameCore* core = gameCore ? gameCore.Get() : GameCore::Instance();
    if (core) core->MovePlayerToNextZone(CurrentPlayPos());
    if (PlayZone* zone = CurrentPlayZone()) zone->SpawnTargets();
}

void Level::BridgeRemoved() {
    // With currentZone 1 the zone left behind is 0, and with currentBridge 1 the bridge crossed is
    // 0. Both are checked against their lists, as ZoneSpawned counts a bridge even when none was
    // there.
    const int left = std::min(currentZone, finalZone) - 1;
    if (left >= 0 && left < Count(playZones))
        if (PlayZone* zone = playZones[static_cast<size_t>(left)].Get()) zone->GetObject().SetActive(false);
    const int k = currentBridge - 1;
    if (k >= 0 && k < Count(bridges))
        if (Bridge* bridge = bridges[static_cast<size_t>(k)].Get()) bridge->GetObject().SetActive(false);
}

// Enemy kinds other than ships and flying ones make no sound here.
void Level::PlayZoneSound() {
    if (!gameData) return;
    AudioManager* audio = gameData->audioManager.Get();
    if (!audio) return;
    if (gameData->currentEnemies == GameData::IsShips)
        audio->PlayStageRaise();
    else if (gameData->currentEnemies == GameData::IsFlying)
        audio->PlayEarthQuake();
}
