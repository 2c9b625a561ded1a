/*
 * Fires balls at the batter on a timer, reusing deactivated objects from four pools and growing a
 * pool when it has no free one. A loop routine adds up game time each frame, fires once the
 * interval has passed and firing is allowed, then draws the next interval from the tuning record.
 * A shot finds a spawn point, takes a ball from a pool and launches it with StartPushFromTarget
 * or, in free mode, by setting pushOnStart. Ready() must succeed before a loop starts, because
 * loops and shots use gameData unchecked. The normal and bonus loops share one routine handle, so
 * starting either replaces the other.
 */
#include "game/balls/BallSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/AnimationController.h"
#include "game/audio/AudioManager.h"
#include "game/balls/Ball.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace {

// Easy-level tables are indexed by the saved level; the tuning keeps them long enough, and a
// read past the end is held at the last entry rather than read out of bounds.
float EasyEntry(const std::vector<float>& table, int index) {
    // The entries are used as divisors, so 1 for an empty table leaves the interval unchanged.
    if (table.empty()) return 1.0f;
    return table[static_cast<size_t>(engine::Clamp(index, 0, static_cast<int>(table.size()) - 1))];
}

// A missing node yields the world origin, so callers that must skip a shot test for the node
// themselves.
engine::Vector3 PositionOf(engine::Object* node) { return node ? node->transform.Position() : engine::Vector3(0.0f); }

}  // namespace

// ===== Lifecycle =====

void BallSpawner::OnCreate() {
    if (!Ready()) engine::Log::Error("BallSpawner without a tuning record");
}

bool BallSpawner::Ready() {
    if (!gameData) {
        if (GameManager* gm = GameManager::instance()) gameData = gm->GetGameData();
        if (!gameData) gameData = engine::FindObjectOfType<GameData>(true);
        if (!gameData) return false;
    }
    // The scene's wiring may start spawning (the onboarding level starts at launch) before this
    // component's own creation hook has run: whichever comes first fills the pools, once.
    if (!poolsFilled_) {
        // Set only once the tuning record is found, so a failed call leaves the filling to a later
        // one. The festive pool is not filled here; GetFreeXmasBall adds to it on demand.
        poolsFilled_ = true;
        RefillBallsPool();
        FillPool(bombs, gameData->bombTemplate);
        FillPool(coinBalls, gameData->bonusLevelCoinBall);
    }
    return true;
}

engine::Object* BallSpawner::BallParent() const { return ballParent.Get(); }

engine::Vector3 BallSpawner::BoyPosition() const {
    Boy* boy = gameData ? gameData->boy.Get() : nullptr;
    return boy ? boy->GetTransform().Position() : engine::Vector3(0.0f);
}

// ===== Pools =====

engine::Object& BallSpawner::CreatePooled(const engine::TemplateRef& source, const engine::Vector3& position) {
    // The object is left as instantiated: FillPool deactivates it for storage, while
    // GetBallFromPool hands it straight out.
    engine::Object& o = GetScene().Instantiate(source, position, engine::kIdentity, ballParent.Get());
    if (engine::Rigidbody* rb = o.GetComponent<engine::Rigidbody>()) rb->SetVelocity(engine::Vector3(0.0f));
    return o;
}

void BallSpawner::FillPool(std::vector<engine::Ref<engine::Object>>& pool, const engine::TemplateRef& source) {
    if (!source) return;
    for (int i = 0; i < poolSize; ++i) {
        engine::Object& o = CreatePooled(source, engine::Vector3(0.0f));
        o.SetActive(false);
        pool.emplace_back(&o);
    }
}

void BallSpawner::ClearPool(std::vector<engine::Ref<engine::Object>>& pool) {
    // A pool also lists the balls it has handed out, so clearing it destroys those still in
    // flight. Balls taken out by RemoveBall are not affected.
    for (auto& ref : pool)
        if (engine::Object* o = ref.Get()) engine::Destroy(o);
    pool.clear();
}

void BallSpawner::RefillBallsPool() {
    ClearPool(balls);
    FillPool(balls, gameData->BallTemplate());
}

Ball* BallSpawner::GetBallFromPool(std::vector<engine::Ref<engine::Object>>& pool, const engine::TemplateRef& source,
                                   const engine::Vector3& position) {
    for (auto& ref : pool) {
        engine::Object* o = ref.Get();
        // Being inactive is what marks a ball as free, so deactivating a ball is all it takes to
        // return it. Dead references and objects queued for destruction are passed over.
        if (!o || o->IsDestroyQueued() || o->ActiveSelf()) continue;
        // Moved and stopped while still inactive, so the ball does not come alive where its last
        // flight ended or with its old speed.
        o->transform.SetPositionAndRotation(position, engine::kIdentity);
        if (engine::Rigidbody* rb = o->GetComponent<engine::Rigidbody>()) {
            rb->SetVelocity(engine::Vector3(0.0f));
            rb->SetAngularVelocity(engine::Vector3(0.0f));
        }
        o->SetActive(true);
        Ball* ball = o->GetComponent<Ball>();
        // The reset happens before the caller receives the ball, so per-shot fields such as
        // isInSequence have to be set on the returned ball.
        if (ball) ball->ResetState();
        return ball;
    }
    if (!source) {
        engine::Log::Error("BallSpawner: no template for a ball of this kind");
        return nullptr;
    }
    // No ball is free, so the pool grows by one; poolSize is a starting size, not a limit. The new
    // ball joins the pool and is reused like the others.
    engine::Object& o = CreatePooled(source, position);
    pool.emplace_back(&o);
    return o.GetComponent<Ball>();
}

Ball* BallSpawner::GetFreeBall(const engine::Vector3& position) {
    return GetBallFromPool(balls, gameData->BallTemplate(), position);
}

Ball* BallSpawner::GetFreeBomb(const engine::Vector3& position) {
    return GetBallFromPool(bombs, gameData->bombTemplate, position);
}

Ball* BallSpawner::GetFreeCoinBall(const engine::Vector3& position) {
    return GetBallFromPool(coinBalls, gameData->bonusLevelCoinBall, position);
}

Ball* BallSpawner::GetFreeXmasBall(const engine::Vector3& position) {
    Level* level = gameData->CurrentLevel.Get();
    // The template drawn here matters only when no festive ball is free; otherwise the first free
    // one is reused, whatever its kind.
    return GetBallFromPool(xmasBalls, level ? level->RandomChristmasBall() : nullptr, position);
}

void BallSpawner::RemoveBall(engine::Object& ball) {
    for (auto* pool : {&balls, &bombs, &coinBalls, &xmasBalls}) {
        auto it = std::find_if(pool->begin(), pool->end(), [&](const engine::Ref<engine::Object>& r) { return r.Get() == &ball; });
        if (it != pool->end()) {
            // Erasing invalidates the iterators, and a ball belongs to one pool at most, so the
            // search ends here.
            pool->erase(it);
            break;
        }
    }
    // Out of every pool, nothing hands the object out again: it goes once it is deactivated.
    if (Ball* b = ball.GetComponent<Ball>()) b->MarkLeftPool();
}

void BallSpawner::RemoveExistingBalls() {
    // Only pooled balls are reached: one the bat has returned is out of the pools and flies on.
    for (auto* pool : {&balls, &bombs, &coinBalls, &xmasBalls})
        for (auto& ref : *pool)
            if (engine::Object* o = ref.Get(); o && o->ActiveInHierarchy())
                if (Ball* b = o->GetComponent<Ball>()) b->Fall();
}

void BallSpawner::HardRemoveExistingBalls() {
    // Unlike RemoveExistingBalls this skips the fall and burst: the balls vanish at once and are
    // free for reuse.
    for (auto* pool : {&balls, &bombs, &coinBalls, &xmasBalls})
        for (auto& ref : *pool)
            if (engine::Object* o = ref.Get()) o->SetActive(false);
}

// ===== Loops =====

void BallSpawner::StartBallSpawning() {
    if (!Ready()) return;
    StopRoutine(ballSpawningRoutine);
    RefillBallsPool();
    Level* level = gameData->CurrentLevel.Get();
    if (!xmasBalls.empty() && level && level->IsXMasLevel) {
        ClearPool(xmasBalls);
        for (int i = 0; i < poolSize; ++i) {
            // Drawn anew for each ball, so the pool holds a mix of kinds.
            engine::TemplateRef source = level->RandomChristmasBall();
            if (!source) break;
            engine::Object& o = CreatePooled(source, engine::Vector3(0.0f));
            o.SetActive(false);
            xmasBalls.emplace_back(&o);
        }
    }
    // Taken once per start: free-mode balls keep this height even if the batter's own height
    // changes later.
    ballSpawnHeight = BoyPosition().y;
    ballSpawningRoutine = StartRoutine(BallSpawningRoutine());
}

void BallSpawner::StartBonusLevelBallSpawning() {
    if (!Ready()) return;
    StopRoutine(ballSpawningRoutine);
    ballSpawnHeight = BoyPosition().y;
    ballSpawningRoutine = StartRoutine(BonusLevelBallSpawningRoutine());
}

void BallSpawner::StopBallSpawning() { StopRoutine(ballSpawningRoutine); }

bool BallSpawner::CanFire() const {
    const GameData& d = *gameData;
    const Level* level = d.CurrentLevel.Get();
    const bool stagesLeft = !level || !level->AllStagesPassed();
    // The onboarding level overrides the other three conditions. Having no current level counts as
    // having stages left.
    return (d.targetsReadyToShot && d.boyIsPlaying && stagesLeft) || d.isOnBoardingLevel;
}

engine::Routine BallSpawner::BallSpawningRoutine() {
    float t = 0.0f;
    float timer = 0.0f;
    while (true) {
        t += engine::Time::DeltaTime();
        // With timer at 0 the first shot comes as soon as firing is allowed. Time keeps adding up
        // while it is not: with a 2 s interval and a block lasting until t = 5, one shot goes out
        // on the first allowed frame and the missed ones are not made up.
        if (t >= timer && CanFire()) {
            if (!isTargetMode) {
                SpawnBall();
            } else {
                const bool burst = gameData->isSequentialShot();
                Level* level = gameData->CurrentLevel.Get();
                Target* boss = gameData->CurrentBossShip.Get();
                // Stays null outside a dragon level or without a boss; the shot is then fired
                // without an attack animation.
                engine::AnimationController* anim =
                    level && level->isDragonLevel && boss
                        ? boss->GetObject().GetComponentInChildren<engine::AnimationController>(true)
                        : nullptr;
                if (burst) {
                    if (anim) anim->SetTrigger("Fly Fire Breath Attack");
                    // The burst runs as its own routine, so this loop goes on counting towards its
                    // next shot meanwhile.
                    sequentialShotRoutine = StartRoutine(SequentialShots());
                    // Counts bursts, not the balls in them.
                    ++gameData->SequenceShotSpawned;
                } else {
                    if (anim) anim->SetTrigger("Fly Projectile Attack");
                    SpawnBallAtRandomTarget();
                }
            }
            // The wait restarts even when the shot found no target and fired nothing, so a failed
            // attempt is not repeated every frame.
            timer = CalculateTimer();
            t = 0.0f;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine BallSpawner::BonusLevelBallSpawningRoutine() {
    float t = 0.0f;
    float timer = 0.0f;
    while (true) {
        t += engine::Time::DeltaTime();
        // This gate is looser than CanFire: it ignores whether the batter is playing and whether
        // stages are left.
        if (t >= timer && (gameData->targetsReadyToShot || gameData->isOnBoardingLevel)) {
            if (!isTargetMode)
                SpawnBall();
            else if (gameData->isBonusLevel)
                SpawnBonusBallAtRandomTarget();
            else
                SpawnBallAtRandomTarget();
            timer = gameData->BallSpawnRandomTimer() / gameData->bonusLevelRateModifier;
            t = 0.0f;
        }
        co_await engine::NextFrame{};
    }
}

float BallSpawner::CalculateTimer() const {
    GameData& d = *gameData;
    // Every modifier is a rate and divides the interval: with r = 3, a factor of 1.5 gives 2 s and
    // 0.5 gives 6 s.
    const float r = d.BallSpawnRandomTimer();
    const bool rateIncrease = d.MyCohort() == GameData::CohortRateIncrease;
    const std::vector<float>& easy = rateIncrease ? d.rateModifierOnRIEasyLevels : d.rateModifierOnEasyLevels;
    if (d.isOnBoardingLevel) return r / EasyEntry(easy, 0);
    // The cap is inclusive: with easyLevelCap 3, level 3 still uses the table and level 4 the
    // calculated rate. Boss rage skips the table even on an easy level.
    if (d.easyLevelCap >= d.Level() && !d.isBossRage) return r / EasyEntry(easy, d.Level());
    // Tested before the boss-fight factor below, so rage uses its own modifier alone and the two
    // never multiply.
    if (d.isBossRage) return r / d.bossRageRateModifier;
    float m = d.RateModifierCalculated();
    if (d.isBossFight) m *= d.bossBallRateModifier;
    return r / m;
}

// ===== Shots =====

void BallSpawner::SpawnBallAtRandomTarget() {
    GameData& d = *gameData;
    Level* level = d.CurrentLevel.Get();
    PlayZone* zone = level ? level->CurrentPlayZone() : nullptr;
    const bool festive = level && level->IsXMasLevel;
    if (!d.isOnBoardingLevel && !festive && (!zone || zone->targets.empty())) {
        // A cleared zone fires nothing, but the boss keeps firing in a boss level's final zone.
        if (!(d.isBossLevel && level && level->isFinalZone())) return;
    }
    if (AudioManager* audio = d.audioManager.Get()) audio->PlayTargetAttack();

    Ball* ball = nullptr;
    if (d.isOnBoardingLevel) {
        engine::Object* point = level ? level->onboardingBallSpawnPoint.Get() : nullptr;
        // Falls back from the spawn point to the level's own position, then to the origin.
        ball = GetFreeBall(point ? PositionOf(point) : (level ? level->GetTransform().Position() : engine::Vector3(0.0f)));
        ++d.BallsSpawned;
    } else {
        if (!d.isBossLevel && !festive && (!zone || !zone->RandomTarget())) return;
        if (festive) {
            d.targetsReadyToShot = true;
            ball = GetFreeXmasBall(level->ChristmasBallSpawnPoint());
        } else {
            const std::optional<engine::Vector3> point = CalculateSpawnPoint();
            // No target means no shot; the loop tries again after its next interval.
            if (!point) return;
            ball = ChooseBallOrBomb(*point);
        }
    }
    if (ball) ball->StartPushFromTarget(ballSpawnHeight);
}

std::optional<engine::Vector3> BallSpawner::CalculateSpawnPoint() const {
    const GameData& d = *gameData;
    // A boss level without a current boss falls through to the zone's targets.
    if (d.isBossLevel)
        if (Target* boss = d.CurrentBossShip.Get()) return PositionOf(boss->RandomSpawnPoint());
    const Level* level = d.CurrentLevel.Get();
    PlayZone* zone = level ? level->CurrentPlayZone() : nullptr;
    Target* target = zone ? zone->RandomTarget() : nullptr;
    if (!target) return std::nullopt;
    return PositionOf(target->RandomSpawnPoint());
}

Ball* BallSpawner::ChooseBallOrBomb(const engine::Vector3& position) {
    GameData& d = *gameData;
    // Asked first and always: in a boss fight the draw may use up the first-bomb flag.
    const bool bomb = d.isBombShot();
    // In a boss fight the draw's result is dropped and a coin or ordinary ball is fired instead.
    if (bomb && !d.isBossFight) {
        Ball* ball = GetFreeBomb(position);
        ++d.BombsSpawned;
        return ball;
    }
    Ball* ball = nullptr;
    // The random draw comes last, so it is made only when a coin ball is possible. With
    // coinsBallChance 0.2, a draw of 0.15 gives a coin ball and 0.3 an ordinary one.
    if (d.MyCohort() == "NewProjectiles" && !d.isOnBoardingLevel && !d.isBossRage &&
        engine::Random::Value() <= d.coinsBallChance)
        ball = GetFreeCoinBall(position);
    else
        ball = GetFreeBall(position);
    ++d.BallsSpawned;
    return ball;
}

void BallSpawner::SpawnBonusBallAtRandomTarget() {
    GameData& d = *gameData;
    if (AudioManager* audio = d.audioManager.Get()) audio->PlayTargetAttackBonusLevel();
    Target* ship = d.CurrentBonusLevelShip.Get();
    if (!ship) return;
    Ball* ball = GetFreeBall(PositionOf(ship->RandomSpawnPoint()));
    ++d.BallsSpawned;
    if (ball) ball->StartPushFromTarget(ballSpawnHeight);
}

// Returns the node rather than its position, so that a burst can follow a moving cannon.
engine::Object* BallSpawner::CaclulateSequentialShotPos() const {
    const GameData& d = *gameData;
    if (d.isBossLevel)
        if (Target* boss = d.CurrentBossShip.Get()) return boss->RandomSpawnPoint();
    const Level* level = d.CurrentLevel.Get();
    PlayZone* zone = level ? level->CurrentPlayZone() : nullptr;
    Target* target = zone ? zone->RandomTarget() : nullptr;
    return target ? target->RandomSpawnPoint() : nullptr;
}

engine::Routine BallSpawner::SequentialShots() {
    engine::Ref<engine::Object> cannon(CaclulateSequentialShotPos());
    if (!cannon) co_return;
    const engine::Vector3 boy = BoyPosition();
    const engine::Vector3 from = cannon->transform.Position();
    const float w = gameData->BallSpawnRandomWidth();
    // Shifts the aim from the batter towards the cannon's side: with the batter at x = 4, the
    // cannon at 1 and w = 2, s is -1 and the aim point lies at x = 2.
    const float s = boy.x > from.x ? -1.0f : 1.0f;
    // Worked out once, so all balls of the burst share one direction even if the batter moves.
    const engine::Vector3 direction = engine::Normalized(
        (boy - from) + engine::axis::right * (s * w) + engine::axis::up * gameData->ballSpawnPushVerticalOffset);
    const int size = gameData->SequentialShotRandomAmount();
    const float interval = gameData->SequentialShotSpawnTimer();
    float t = 0.0f;
    int fired = 0;
    while (fired < size) {
        // The cannon can be destroyed between frames, so the reference is resolved again each
        // time; the burst ends with it.
        engine::Object* node = cannon.Get();
        if (!node) co_return;
        t += engine::Time::DeltaTime();
        // The first ball also waits one interval: size 3 at 0.2 s fires at roughly 0.2, 0.4 and
        // 0.6 s, and at most one ball leaves per frame.
        if (t >= interval) {
            t = 0.0f;
            SequentialBallSpawn(*node, direction);
            ++fired;
        }
        co_await engine::NextFrame{};
    }
}

void BallSpawner::SequentialBallSpawn(engine::Object& cannon, const engine::Vector3& direction) {
    GameData& d = *gameData;
    if (!d.isOnBoardingLevel) {
        Level* level = d.CurrentLevel.Get();
        PlayZone* zone = level ? level->CurrentPlayZone() : nullptr;
        // Checked for each ball because the zone can be emptied mid-burst; the remaining turns
        // then pass without a shot.
        if (!zone || zone->targets.empty()) return;
    }
    if (AudioManager* audio = d.audioManager.Get()) audio->PlayTargetAttack();
    Ball* ball = GetFreeBall(cannon.transform.Position());
    if (!ball) return;
    ball->pushVectorInSequence = direction;
    ball->isInSequence = true;
    ball->StartPushFromTarget(ballSpawnHeight);
}

// ===== Free mode =====

void BallSpawner::SpawnBall() {
    GameData& d = *gameData;
    const engine::Vector3 boy = BoyPosition();
    float x;
    // Forced sides come before random ones, left before right: with 2 left and 1 right pending,
    // two balls come at the far left, one at the far right, and then the side is random again.
    if (needToSpawnLeftAmount > 0) {
        x = boy.x - d.ballSpawnMaxWidth;
        --needToSpawnLeftAmount;
    } else if (needToSpawnRightAmount > 0) {
        x = boy.x + d.ballSpawnMaxWidth;
        --needToSpawnRightAmount;
    } else {
        const float w = d.BallSpawnRandomWidth();
        x = boy.x + w * d.RandomSign();
    }
    Ball* ball = ChooseBallOrBomb({x, ballSpawnHeight, boy.z + ballSpawnDistance});
    // StartPushFromTarget is not called here: this flag selects the straight push along -z instead
    // of aiming at the batter.
    if (ball) ball->pushOnStart = true;
}

// Assigned, not added: with an amount of 3 and 1 still pending, another call makes it 3, not 4.
void BallSpawner::SpawnDirectionToLeft() { needToSpawnLeftAmount = ifBorderThenSpawnThisAmountToOppositeDirecton; }

void BallSpawner::SpawnDirectionToRight() { needToSpawnRightAmount = ifBorderThenSpawnThisAmountToOppositeDirecton; }
