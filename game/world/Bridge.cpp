/*
 * Builds a bridge under the batter whenever the object is enabled, and slides it away on
 * RemoveBridge. With car enemies the whole bridge is laid at once; otherwise it slides in, the
 * near half comes down, then the far half. On the way it asks for a power-up and lays coins on
 * both halves, with powerUpSpawned_ telling the coin spawners whether a power-up came. The owning
 * Level hears when the bridge has spawned and when it is gone, and calls records the steps in
 * order.
 */
#include "game/world/Bridge.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "game/audio/AudioManager.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/world/BridgeCoinSpawner.h"
#include "game/world/Level.h"
#include "game/world/PowerUpsManager.h"

using engine::Vector3;

// References already set are kept; the GameManager fills the gaps first and the Level above this
// object fills what is still empty.
void Bridge::TakeReferences() {
    if (GameManager* gm = GameManager::instance()) {
        if (!gameData) gameData = gm->gameData.Get();
        if (!gameCore) gameCore = gm->gameCore.Get();
    }
    if (Level* level = OwnLevel()) {
        if (!gameData) gameData = level->gameData.Get();
        if (!gameCore) gameCore = level->gameCore.Get();
    }
}

Level* Bridge::OwnLevel() const { return GetObject().GetComponentInParent<Level>(); }

void Bridge::OnEnable() {
    calls.push_back("Build");
    TakeReferences();
    // Cleared for each build, so that a power-up from the last bridge does not affect the new
    // coins.
    powerUpSpawned_ = false;
    const float width = gameData ? gameData->BridgeWidthModifier() : 1.0f;
    const float length = gameData ? gameData->BridgeLengthModifier() : 1.0f;
    GetTransform().SetLocalScale(Vector3(width, 1.0f, length));

    // Under the batter, wherever he stepped to; the slide starts from the template's offset.
    Vector3 at = GetTransform().Position();
    if (gameData)
        if (Boy* boy = gameData->boy.Get()) at.x = boy->GetTransform().Position().x;
    GetTransform().SetPosition(at);
    // The resting place: BuildRoutine slides towards it and RemoveRoutine starts from it, so it is
    // taken before the offset is added.
    startPos = at;
    const bool cars = gameData && gameData->currentEnemies == GameData::IsCars;
    // Enabling again during a slide must end the old routine, or two would write the position.
    StopRoutine(buildRoutine_);
    StopRoutine(removeRoutine_);
    if (cars) {
        InstantBuild();
        return;
    }
    GetTransform().SetPosition(at + startPosModifier);
    buildRoutine_ = StartRoutine(BuildRoutine());
}

// Does in one call what BuildRoutine spreads over time, and reports only after both halves and
// their coins are down.
void Bridge::InstantBuild() {
    if (gameData) gameData->CoinsSpawnOnBridgePosition = engine::Random::Range(-1, 2);
    engine::Object* one = bridgePartOne.Get();
    engine::Object* two = bridgePartTwo.Get();
    if (one) {
        one->transform.SetLocalRotation(engine::kIdentity);
        one->transform.SetLocalPosition(Vector3(0.0f, one->transform.LocalPosition().y, 0.0f));
    }
    // Must come before LayCoins, which passes the result on to the spawners.
    powerUpSpawned_ = SpawnPowerUpAt((one ? one->transform.Position() : GetTransform().Position()) + Vector3(0.0f, 0.5f, 0.0f));
    LayCoins(one, false);
    if (two) {
        two->transform.SetLocalPosition(Vector3(0.0f, two->transform.LocalPosition().y, 0.0f));
        two->transform.SetLocalRotation(engine::kIdentity);
    }
    LayCoins(two, true);
    ReportSpawned();
}

engine::Routine Bridge::BuildRoutine() {
    if (gameData) gameData->coinSpawnNewPattern = engine::Random::Value() > 0.5f;
    // OnEnable has already moved the bridge out by startPosModifier, so the slide starts where it
    // stands now.
    const Vector3 far = GetTransform().Position();
    const float slide = gameData ? gameData->bridgeSpawnTimer : 1.0f;
    for (float t = 0.0f;;) {
        GetTransform().SetPosition(engine::Lerp(far, startPos, slide > 0.0f ? engine::Clamp01(t / slide) : 1.0f));
        t += engine::Time::DeltaTime();
        // Reaching the time snaps to the exact place and goes straight on to unfolding; a slide of
        // 0 does so in its first pass.
        if (t >= slide) {
            GetTransform().SetPosition(startPos);
            break;
        }
        co_await engine::NextFrame{};
    }

    engine::Object* one = bridgePartOne.Get();
    // A zero angle change means turning to rest from whatever angles the half has.
    co_await UnfoldPart(one, gameData ? gameData->bridgePartOneTuneTimer : 0.3f, Vector3(0.0f));
    calls.push_back("PartOneDown");
    // The level is told as soon as the near half is down; the far half is still to come.
    ReportSpawned();

    // The power-up stands on the near half where it came to rest.
    const Vector3 rest = one ? one->transform.Position() : GetTransform().Position();
    powerUpSpawned_ = SpawnPowerUpAt(rest + Vector3(0.0f, 1.5f, 0.0f));
    LayCoins(one, false);

    co_await engine::WaitGameTime{gameData ? gameData->bridgePartTuneTunePause : 0.5f};
    engine::Object* two = bridgePartTwo.Get();
    // The far half turns 90 degrees about x: one that starts at -90 arrives at 0.
    co_await UnfoldPart(two, gameData ? gameData->bridgePartTwoTuneTimer : 0.5f, Vector3(90.0f, 0.0f, 0.0f));
    calls.push_back("PartTwoDown");
    LayCoins(two, true);
}

engine::Routine Bridge::UnfoldPart(engine::Object* part, float duration, Vector3 angleChange) {
    // A half comes down in place: x and z to the bridge's line, its height kept, the rotation to
    // rest. The far half turns by angleChange from its start, and is set to rest at the end.
    engine::Ref<engine::Object> ref(part);
    const Vector3 fromPosition = part ? part->transform.LocalPosition() : Vector3(0.0f);
    const Vector3 fromAngles = part ? part->transform.LocalEulerAngles() : Vector3(0.0f);
    const Vector3 toAngles = angleChange == Vector3(0.0f) ? Vector3(0.0f) : fromAngles + angleChange;
    const Vector3 toPosition(0.0f, fromPosition.y, 0.0f);
    float t = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
        const float k = duration > 0.0f ? engine::Clamp01(t / duration) : 1.0f;
        // The half is looked up through ref each frame, because it may be destroyed during a wait;
        // the timing then runs on without it.
        if (engine::Object* p = ref.Get()) {
            p->transform.SetLocalPosition(engine::Lerp(fromPosition, toPosition, k));
            p->transform.SetLocalEulerAngles(engine::Lerp(fromAngles, toAngles, k));
        }
        if (k >= 1.0f) break;
    }
    if (engine::Object* p = ref.Get()) {
        p->transform.SetLocalPosition(toPosition);
        p->transform.SetLocalRotation(engine::kIdentity);
    }
    if (gameData)
        if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayBridgeFall();
}

// False without game data or a power-up manager, and the coins are then laid as for a bridge with
// no power-up.
bool Bridge::SpawnPowerUpAt(const Vector3& point) {
    PowerUpsManager* powerUps = gameData ? gameData->powerUpsManager.Get() : nullptr;
    return powerUps && powerUps->SpawnRandPowerUpOnBridge(point);
}

void Bridge::LayCoins(engine::Object* part, bool secondPart) {
    if (!part) return;
    if (BridgeCoinSpawner* spawner = part->GetComponent<BridgeCoinSpawner>()) spawner->SpawnCoins(secondPart, powerUpSpawned_);
}

void Bridge::ReportSpawned() {
    calls.push_back("BridgeSpawned");
    if (Level* level = OwnLevel()) level->BridgeSpawned();
}

void Bridge::RemoveBridge() {
    calls.push_back("RemoveBridge");
    if (!GetObject().ActiveInHierarchy()) {
        // Nothing to slide: the level hears at once that the bridge is gone.
        if (Level* level = OwnLevel()) level->BridgeRemoved();
        return;
    }
    // A second call restarts the slide, so the level gets one report from the two.
    StopRoutine(removeRoutine_);
    removeRoutine_ = StartRoutine(RemoveRoutine());
}

engine::Routine Bridge::RemoveRoutine() {
    const Vector3 end = GetTransform().Position() + removePosModifier;
    for (float t = 0.0f;;) {
        GetTransform().SetPosition(engine::Lerp(startPos, end, removingTimer > 0.0f ? engine::Clamp01(t / removingTimer) : 1.0f));
        t += engine::Time::DeltaTime();
        // The level hears once the time is used up; a removingTimer of 0 puts the bridge at its
        // end and reports without waiting a frame.
        if (t >= removingTimer) break;
        co_await engine::NextFrame{};
    }
    calls.push_back("BridgeRemoved");
    if (Level* level = OwnLevel()) level->BridgeRemoved();
}
