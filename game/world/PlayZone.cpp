/*
 * Fills a zone with targets, brings it into view and works out when it is cleared. StartZone
 * settles the line-up in targets and copies the played part to aliveTargets; a rising zone then
 * waits for Level::BridgeSpawned to call SpawnTargets, while others spawn at once. Targets report
 * back through TargetSpawned, which empties notSpawnedTargets, and TargetDrowned, which empties
 * aliveTargets until ZoneCleared hands control to Level and GameCore. The lists hold handles that
 * can turn empty, so their readers test them. cleared_ keeps one start of the zone from ending
 * twice.
 */
#include "game/world/PlayZone.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "game/balls/Ball.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/world/Level.h"
#include "game/world/PowerUpsManager.h"
#include "game/world/Target.h"

namespace {

// Drops handles whose target has been destroyed.
void Prune(std::vector<engine::Ref<Target>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<Target>& t) { return !t; }), list.end());
}

// Removes the target's entries; true when there was one.
bool Erase(std::vector<engine::Ref<Target>>& list, const Target* target) {
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const engine::Ref<Target>& t) { return t.Get() == target; }),
               list.end());
    return list.size() != before;
}

}  // namespace

// ===== References and lifecycle =====

void PlayZone::FetchReferences() {
    // Repeated from several entry points because the level asks for BallsNeeded during its own
    // creation, without relying on this zone's OnCreate having run. References already set are
    // kept.
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    if (!gameData) gameData = gm->gameData;
    if (!gameCore) gameCore = gm->gameCore;
}

void PlayZone::OnCreate() { FetchReferences(); }

void PlayZone::OnEnable() {
    Level* level = GetObject().GetComponentInParent<Level>();
    if (level && !level->initialized_) {
        // The level's creation sets zone indices and the batter first; it starts this zone then.
        pendingStart_ = true;
        return;
    }
    // Runs on each enable once the level is ready, so switching a zone off and on again starts it
    // afresh.
    StartZone();
}

Level* PlayZone::MyLevel() const {
    // The level above this zone comes first; gameData->CurrentLevel serves a zone that is not
    // placed under one.
    if (Level* level = GetObject().GetComponentInParent<Level>()) return level;
    return gameData ? gameData->CurrentLevel.Get() : nullptr;
}

// ===== Accessors =====

int PlayZone::TargetsCount() {
    FetchReferences();
    const int listed = static_cast<int>(targets.size());
    if (!gameData) return listed;
    // The minimum makes indices below this count valid in targets: 5 enemies wanted with 4 listed
    // give 4. The played targets are thus the front of the list, and the rest stay unused.
    return std::min(gameData->EnemiesPerZone(zoneIndex), listed);
}

int PlayZone::BallsNeeded() {
    FetchReferences();
    // Without a tuning record each target counts as one hit.
    return TargetsCount() * (gameData ? gameData->BaseEnemiesHP() : 1);
}

int PlayZone::AliveTargetsCount() const {
    int n = 0;
    for (const auto& t : aliveTargets) n += t ? 1 : 0;
    return n;
}

Target* PlayZone::RandomTarget() const {
    // Empty handles are filtered out before the draw, so it cannot land on a destroyed target and
    // the live ones share the chance equally.
    std::vector<Target*> alive;
    for (const auto& t : aliveTargets)
        if (Target* target = t.Get()) alive.push_back(target);
    if (alive.empty()) return nullptr;
    return alive[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(alive.size())))];
}

// ===== Zone start =====

void PlayZone::StartZone() {
    FetchReferences();
    cleared_ = false;
    if (!gameData) {
        engine::Log::Error("PlayZone " + GetObject().Name() + " started without a tuning record");
        return;
    }
    // Must come before aliveTargets is filled, since it replaces entries of targets with new
    // objects; copied earlier, the alive list would hold the targets being destroyed.
    SwitchEnemies();
    aliveTargets.clear();
    const int n = TargetsCount();
    for (int i = 0; i < n; ++i) aliveTargets.push_back(targets[static_cast<size_t>(i)]);
    for (const auto& t : aliveTargets)
        if (Target* target = t.Get()) target->ProccessMeshColliders(target->GetObject(), gameData->currentEnemies == GameData::IsCastle);

    Level* level = MyLevel();
    if (gameData->isBossLevel && level && level->isFinalZone()) PlaceBossDecoration();

    // Three ways to begin: a zone that does not rise spawns its targets now; a car zone stays in
    // place and reports at once as if risen; other zones are lowered and report when RiseRoutine
    // ends.
    if (!riseFromWater) {
        SpawnTargets();
    } else if (gameData->currentEnemies == GameData::IsCars) {
        if (level) level->ZoneSpawned();
    } else {
        // Taken before the zone is lowered, as this is where RiseRoutine has to bring it back.
        startPosition = GetTransform().Position();
        MoveUnderWater();
        StopRoutine(riseRoutine_);
        riseRoutine_ = StartRoutine(RiseRoutine());
    }
}

void PlayZone::MoveUnderWater() {
    GetTransform().SetPosition(GetTransform().Position() + underWaterPosModifier);
    if (gameData)
        if (PowerUpsManager* powerUps = gameData->powerUpsManager.Get()) powerUps->CheckForNextStagePowerUp();
}

void PlayZone::PlaceBossDecoration() {
    engine::TemplateRef decoration;
    // The zone's own decorations take precedence over the shared ones of gameData; with neither,
    // nothing is placed.
    if (!bossFightDecorations.empty())
        decoration = bossFightDecorations[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(bossFightDecorations.size())))];
    else if (!gameData->bossFightDecorations.empty())
        decoration = gameData->RandomBossFightDecorations();
    if (!decoration) return;
    engine::Object& placed = engine::Instantiate(decoration, engine::Vector3(0.0f), engine::kIdentity, &GetObject());
    myDecoration = &placed;
    // Elsewhere the decoration, a child of the zone, moves with it. Car zones are not lowered and
    // raised, so the decoration gets a rise of its own.
    if (gameData->levelType == GameData::LevelTypeCars) {
        StopRoutine(decorationRoutine_);
        decorationRoutine_ = StartRoutine(DecorationRiseRoutine(myDecoration));
    }
}

void PlayZone::SwitchEnemies() {
    if (gameData->currentEnemies != GameData::IsFlying || gameData->isBossFight) return;
    const int n = TargetsCount();
    if (n <= 0) return;
    const Boy* boy = gameData->boy.Get();
    const engine::Vector3 boyPos = boy ? boy->GetTransform().Position() : engine::Vector3(0.0f);
    int farthest = 0;
    // Starts below any distance, so the first live target is taken even at distance 0. The strict
    // comparison keeps the lower index on a tie.
    float best = -1.0f;
    for (int i = 0; i < n; ++i)
        if (const Target* t = targets[static_cast<size_t>(i)].Get()) {
            const float d = engine::Distance(t->GetTransform().Position(), boyPos);
            if (d > best) {
                best = d;
                farthest = i;
            }
        }

    Level* level = MyLevel();
    // Dragon levels are left out even when their type is spaceships, and get airships and
    // balloons.
    const bool spaceships = gameData->levelType == GameData::LevelTypeSpaceships && !(level && level->isDragonLevel);
    int reported = -1;
    auto replace = [&](int index, const engine::TemplateRef& with) {
        Target* old = targets[static_cast<size_t>(index)].Get();
        if (!old) return;
        if (!with) {
            engine::Log::Error("PlayZone: no flying enemy template; the zone's own target stays");
            return;
        }
        // The newcomer keeps the old target's x, z and parent, but takes its height from gameData.
        const engine::Vector3 at = old->GetTransform().Position();
        engine::Object& built = engine::Instantiate(with, engine::Vector3(at.x, gameData->BalloonHeight(), at.z),
                                                    engine::kIdentity, old->GetTransform().Parent());
        Target* fresh = built.GetComponentInChildren<Target>(true);
        if (!fresh) {
            engine::Log::Error("PlayZone: the flying enemy " + with->name + " has no target");
            engine::Destroy(&built);
            return;
        }
        // The push settings belong to the place in the zone, so they are carried over before the
        // old target goes.
        fresh->SetRandomPushPower(old->MyPushPower());
        fresh->pushVector = old->pushVector;
        // Switched off first, so the old target is out of play whenever its destruction takes
        // effect.
        old->GetObject().SetActive(false);
        engine::Destroy(&old->GetObject());
        // Kept inactive until SpawnRoutine brings it in; the same slot in targets keeps the
        // playing order.
        built.SetActive(false);
        targets[static_cast<size_t>(index)] = fresh;
    };

    // The farthest target becomes an airship (or a balloon now and then, or a spaceship).
    engine::TemplateRef first = gameData->AirShipWithException(-1, reported);
    if (spaceships) {
        first = gameData->SpaceShip();
    } else if (engine::Random::Value() > 0.7f) {
        first = gameData->BalloonWithException(reported, reported);
    }
    replace(farthest, first);
    // The others become balloons, no two in a row alike (or spaceships).
    for (int i = 0; i < n; ++i) {
        if (i == farthest) continue;
        replace(i, spaceships ? gameData->SpaceShip() : gameData->BalloonWithException(reported, reported));
    }
}

// ===== Spawning =====

void PlayZone::SpawnTargets() {
    // Goes through the whole list, so targets beyond TargetsCount are hidden too and SpawnRoutine
    // does not bring them back.
    for (const auto& t : targets)
        if (Target* target = t.Get()) target->GetObject().SetActive(false);
    notSpawnedTargets.clear();
    // The waiting list is complete before the first target appears; otherwise an early
    // TargetSpawned could empty it and report the zone ready too soon. Whether there was nothing
    // to play is noted now, because a list emptied later by KillTargets would look the same to the
    // routine.
    const int n = TargetsCount();
    for (int i = 0; i < n; ++i) notSpawnedTargets.push_back(targets[static_cast<size_t>(i)]);
    StopRoutine(spawnRoutine_);
    spawnRoutine_ = StartRoutine(SpawnRoutine(n == 0));
}

engine::Routine PlayZone::SpawnRoutine(bool nothingToPlay) {
    // The count is asked again on each pass, as KillTargets or RemoveTarget can shorten the list
    // during the waits; a count stored up front could index past its end.
    for (int i = 0; i < TargetsCount(); ++i) {
        if (Target* target = targets[static_cast<size_t>(i)].Get()) {
            // Set before activation, so that it already holds when the target's enable code runs.
            target->released_ = true;
            target->GetObject().SetActive(true);
            target->ArriveAnimation();
        }
        co_await engine::WaitGameTime{0.5f};
    }
    // The needs are handed out after the last wait: with 4 targets that is 2 seconds of game time
    // after the first one appeared.
    CalculateAmountOfHitsForTargetsToDie();
    if (nothingToPlay && AliveTargetsCount() == 0 && !cleared_) {
        // Content validation refuses a zone without targets; should one play anyway, it ends at
        // once instead of leaving the batter in front of an empty zone for good. (A zone whose
        // targets were taken away for a bonus ship or a boss waits for them instead.)
        engine::Log::Error("PlayZone " + GetObject().Name() + " has no target to play; the zone counts as cleared");
        // Normally TargetSpawned gives this report, but with no target nothing would; it still has
        // to come before the zone is ended.
        if (gameCore) gameCore->TargetsOnPosition();
        ZoneCleared();
    }
}

void PlayZone::CalculateAmountOfHitsForTargetsToDie() {
    FetchReferences();
    if (!gameData) return;
    const int n = TargetsCount();
    const int b = gameData->BaseEnemiesHP();
    int total = n * b;
    const bool shortLevels = gameData->MyCohort() == "ShortLevels" && !gameData->isBossFight;
    if (shortLevels) {
        // Rounded up: 4 targets of 3 hits make 12, and a share of 0.7 gives 8.4, so 9.
        total = static_cast<int>(std::ceil(gameData->shorterLevelsPercent * static_cast<float>(total)));
        // Keeps the level's count in step with the shortened total. It writes to the level's
        // current zone, not to zoneIndex, so this zone must be the one being fought.
        if (Level* level = MyLevel()) level->SetCurrentZoneNeedBalls(total);
    }
    std::ostringstream needs;
    for (int i = 0; i < n; ++i) {
        int need = b;
        // The last target takes what the others leave: 12 - 9 = 3 at full length, but 9 - 9 = 0 in
        // the shortened example, the case SinkTargetsNoBallWillHit deals with. In a boss fight it
        // takes the boss's health.
        if (i == n - 1) need = gameData->isBossFight ? gameData->CurrentBossStartHealth : total - b * (n - 1);
        if (Target* target = targets[static_cast<size_t>(i)].Get()) target->SetNeedHitsToDie(need);
        needs << (i ? ", " : "") << need;
    }
    std::ostringstream line;
    line << "Zone " << zoneIndex << " start: " << n << " targets of " << b << " hits, zone needs " << total
         << " hits; each target needs [" << needs.str() << "]";
    if (shortLevels) line << " (ShortLevels: " << gameData->shorterLevelsPercent << " of " << n * b << ")";
    engine::Log::Info(line.str());
}

// Takes the targets away without clearing the zone: TargetDrowned is not called from here.
// aliveTargets is left as it is, and its readers skip the handles of destroyed targets.
void PlayZone::KillTargets() {
    for (const auto& t : targets)
        if (Target* target = t.Get()) {
            target->GetObject().SetActive(false);
            engine::Destroy(&target->GetObject());
        }
    targets.clear();
    notSpawnedTargets.clear();
}

// Later targets move down one index and TargetsCount may drop; aliveTargets is not changed.
void PlayZone::RemoveTarget(Target* target) { Erase(targets, target); }

void PlayZone::TargetSpawned(Target* target) {
    // A target that is not waiting, such as one reporting twice, is ignored, so the zone is not
    // announced again.
    if (!Erase(notSpawnedTargets, target)) return;
    // Targets destroyed before they arrived would otherwise keep the list from becoming empty.
    Prune(notSpawnedTargets);
    if (notSpawnedTargets.empty())
        if (GameCore* core = gameCore ? gameCore.Get() : GameCore::Instance()) core->TargetsOnPosition();
}

void PlayZone::TargetDrowned(Target* target, float delay) {
    if (!target) return;
    // Removed by hand because the object lives on for the delay and its handle would still count
    // as alive.
    const bool wasAlive = Erase(aliveTargets, target);
    engine::Destroy(&target->GetObject(), delay);
    // A target handed back twice (killed again while inactive) or never counted ends nothing; a
    // boss joins the zone's targets but not its alive list.
    if (!wasAlive && !target->isBossShip) return;
    Prune(aliveTargets);
    // Targets may still sink after the zone has ended; they must not move the level on a second
    // time.
    if (cleared_) return;
    if (!aliveTargets.empty()) {
        SinkTargetsNoBallWillHit();
        return;
    }
    ZoneCleared();
}

void PlayZone::SinkTargetsNoBallWillHit() {
    // A target set up needing no hit (the shorter levels can leave the last one at zero or less)
    // is never aimed at, since balls are charged only to targets that still need hits: left
    // standing, it held the zone open for ever once the others had sunk.
    std::vector<Target*> coming;
    // Balls already struck and on their way to a target; such a target is left for its ball to
    // finish.
    for (const Ball* ball : engine::FindObjectsOfType<Ball>())
        if (ball->wasHitted && ball->myTarget) coming.push_back(ball->myTarget.Get());
    std::vector<Target*> sink;
    for (const auto& t : aliveTargets) {
        Target* target = t.Get();
        // The boss, targets already dying and those that still need hits are not sunk here.
        if (!target || target->isBossShip || target->IsDying() || target->NeedHitsToDie() > 0) continue;
        if (target->myLastBall || std::find(coming.begin(), coming.end(), target) != coming.end()) continue;
        sink.push_back(target);
    }
    // Killing waits until the loop over aliveTargets is done, because a kill can lead back to
    // TargetDrowned, which erases from that list.
    for (Target* target : sink) target->KillTarget();
}

void PlayZone::ZoneCleared() {
    // Set before any outside call, so a target reported from within one of them cannot end the
    // zone again.
    cleared_ = true;
    GameCore* core = gameCore ? gameCore.Get() : GameCore::Instance();
    if (core) core->LastBallHitted();
    // Comes after LastBallHitted, which therefore still sees the finished zone as current, since
    // TargetsDrowned moves currentZone on. BoyChangingStage is read after that step and decides
    // whether LastBallPushed follows.
    if (Level* level = MyLevel()) level->TargetsDrowned();
    if (core && gameData && !gameData->BoyChangingStage) core->LastBallPushed();
}

// ===== Rising =====

engine::Routine PlayZone::RiseRoutine() {
    const float duration = gameData ? gameData->nextStageSpawnTimer : 1.0f;
    const engine::Vector3 from = GetTransform().Position();
    float t = 0.0f;
    // With a duration of 2 seconds the zone is a quarter of the way up at t = 0.5. A duration of
    // zero skips the loop and the zone goes straight to its place.
    while (t < duration) {
        GetTransform().SetPosition(engine::Lerp(from, startPosition, duration > 0.0f ? t / duration : 1.0f));
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    // The last step of the loop falls short of the end, so the exact position is set before the
    // level is told to bring in the bridge.
    GetTransform().SetPosition(startPosition);
    if (Level* level = MyLevel()) level->ZoneSpawned();
}

engine::Routine PlayZone::DecorationRiseRoutine(engine::Ref<engine::Object> decoration) {
    if (!decoration) co_return;
    const float duration = gameData ? gameData->nextStageSpawnTimer : 1.0f;
    const engine::Vector3 from = decoration->transform.Position();
    // Undoes the vertical part of the underwater offset: with y = -10 the decoration ends 10
    // higher than it was placed, with x and z unchanged.
    const engine::Vector3 to = from - engine::Vector3(0.0f, underWaterPosModifier.y, 0.0f);
    float t = 0.0f;
    while (t < duration) {
        // The decoration can be destroyed between frames, so the handle is tested again after each
        // wait.
        if (!decoration) co_return;
        decoration->transform.SetPosition(engine::Lerp(from, to, duration > 0.0f ? t / duration : 1.0f));
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    if (decoration) decoration->transform.SetPosition(to);
}
