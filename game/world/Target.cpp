/*
 * Runs a target from set-up through arrival, drift and hits to its death. OnEnable runs SetUp
 * once, ArriveAnimation brings the target in, and StopAndFollowRoutine later keeps it near the
 * batter. Aiming counts down predictedNeedHits while landed hits are judged by needHitsToDie, so a
 * target can leave the spawn zone with balls still in the air. A fatal hit ends in KillTarget,
 * which picks the death by kind; the death routines then hand the target back to its zone. The
 * arrival and sinking routines write the position themselves and hold the body's velocity at zero
 * meanwhile.
 */
#include "game/world/Target.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/AnimationController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/balls/Ball.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/effects/ObjectFader.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/world/Cage.h"
#include "game/world/Level.h"
#include "game/world/MathHelper.h"
#include "game/world/PlayZone.h"

namespace {

// A uniformly random direction.
engine::Vector3 RandomUnitVector() {
    // Points are drawn in a cube and kept only inside the unit ball, since normalizing the cube's
    // corners too would favour the diagonals. Near-zero vectors are refused because dividing by
    // their length is unstable. About half the draws pass, so the upward fallback after 16 tries
    // is very rare.
    for (int guard = 0; guard < 16; ++guard) {
        const engine::Vector3 v(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f));
        const float length = engine::Magnitude(v);
        if (length > 0.01f && length <= 1.0f) return v / length;
    }
    return engine::axis::up;
}

engine::Object* SpawnEffect(const engine::TemplateRef& effect, const engine::Vector3& at, engine::Object* parent) {
    if (!effect) return nullptr;
    return &engine::Instantiate(effect, at, engine::kIdentity, parent);
}

}  // namespace

// ===== References and set-up =====

void Target::FetchReferences() {
    // Fills only references that are still unset, so values assigned earlier stay. The entry
    // points call it again because the manager may not have existed when the target was created.
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    if (!gameData) gameData = gm->gameData;
    if (!gameCore) gameCore = gm->gameCore;
}

void Target::OnCreate() {
    FetchReferences();
    if (!rigidbody) rigidbody = GetObject().GetComponent<engine::Rigidbody>();
}

void Target::OnEnable() {
    // SetUp must not run twice: a second pass would flip a mirrored car back and scale a balloon's
    // sphere again. The early return below leaves setUp_ false, so a later enable, after the
    // release, can still do the work.
    if (setUp_) return;
    // A zone's target waits for the zone's spawn routine; the bonus ship and bosses start at once.
    if (!released_ && GetObject().GetComponentInParent<PlayZone>()) return;
    setUp_ = true;
    SetUp();
}

void Target::SetUp() {
    FetchReferences();
    if (!gameData) {
        engine::Log::Error("Target " + GetObject().Name() + " without a tuning record");
        return;
    }
    Level* level = gameData->CurrentLevel.Get();
    if (isBonusShip) {
        if (engine::Rigidbody* body = rigidbody.Get()) body->SetVelocity(engine::Vector3(0.0f));
        StopRoutine(bonusRoutine_);
        bonusRoutine_ = StartRoutine(BonusArrivalRoutine());
    }
    if (level && level->isFinalZone() && !isCar && !isBalloon && gameData->MyCohort() == "SmallStory") {
        engine::Object* cageObject = nullptr;
        if (gameData->cage) {
            cageObject = &engine::Instantiate(gameData->cage, GetTransform().Position(), engine::kIdentity, &GetObject());
        } else {
            // not yet built: the cage template with its animal; a bare cage records its calls.
            cageObject = &engine::CreateObject("Cage", &GetObject());
        }
        // The cage hangs on one of two local positions, chosen by the sign of the sideways push; a
        // push of exactly zero takes the left one.
        cageObject->transform.SetLocalPosition(pushVector.x > 0.0f ? cageSpawnPositionRight : cageSpawnPositionLeft);
        Cage* cage = cageObject->GetComponentInChildren<Cage>(true);
        myCage = cage ? cage : &cageObject->AddComponent<Cage>();
    }
    if (gameData->MyCohort() == "Smoke") {
        engine::Ref<engine::Object>* stages[] = {&burnFire1, &burnFire2, &burnFire3};
        const engine::TemplateRef smokes[] = {gameData->smokeOnShipSt1, gameData->smokeOnShipSt2, gameData->smokeOnShipSt3};
        // The parent is read once before the loop, because the loop destroys the old burnFire1.
        // Each replacement takes its stage's place and starts hidden, and the stage reference is
        // pointed at it, so Burn shows smoke without knowing of the swap. A stage without an
        // object or a template is left as it was.
        engine::Object* parent = burnFire1 ? burnFire1->transform.Parent() : &GetObject();
        for (int i = 0; i < 3; ++i) {
            engine::Object* old = stages[i]->Get();
            if (!old || !smokes[i]) continue;
            engine::Object& smoke = engine::Instantiate(smokes[i], old->transform.Position(), old->transform.Rotation(), parent);
            smoke.SetActive(false);
            engine::Destroy(old);
            *stages[i] = &smoke;
        }
    }
    StopRoutine(followRoutine_);
    followRoutine_ = StartRoutine(StopAndFollowRoutine());
    auto mirror = [&] {
        engine::Vector3 scale = GetTransform().LocalScale();
        scale.x = -scale.x;
        GetTransform().SetLocalScale(scale);
    };
    // One material is drawn for the whole list, so all parts of a car or balloon match. Empty
    // lists return first, because the draw needs at least one paint.
    auto paint = [](const std::vector<engine::Ref<engine::MeshRenderer>>& parts,
                    const std::vector<std::shared_ptr<engine::Material>>& paints) {
        if (parts.empty() || paints.empty()) return;
        const auto& chosen = paints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(paints.size())))];
        for (const auto& part : parts)
            if (engine::MeshRenderer* r = part.Get()) r->SetSharedMaterial(chosen);
    };
    if (isCar) {
        if (pushVector.x < 0.0f) mirror();
        paint(carPartsToPaint, carPaints);
    }
    if (isBalloon) {
        if (pushVector.x < 0.0f) mirror();
        paint(balloonPartsToPaint, balloonPaints);
        if (engine::Object* sphere = balloonSphere.Get())
            sphere->transform.SetLocalScale(sphere->transform.LocalScale() *
                                            engine::Random::Range(balloonSphereMinScaleMod, balloonSphereMaxScaleMod));
    }
    cannonStatus.clear();
    // RandomShotPoint uses up this shuffled copy, while shotPositions keeps the full list.
    activeShotPoints = shotPositions;
    MathHelper::ShuffleElements(activeShotPoints);
    // Marks every cannon as working, which also discards any loss TryDestroyCannon recorded before
    // the set-up.
    cannonStatus.assign(ballSpawnPositions.size(), true);
    cannonStatusBuilt_ = true;
}

// ===== Hit bookkeeping and drift =====

void Target::SetNeedHitsToDie(int value) {
    // Both counters start equal. predictedNeedHits then falls as balls are assigned, ahead of the
    // hits themselves.
    needHitsToDie = value;
    predictedNeedHits = value;
}

// Draws a new value on each call, so two calls may differ; SetRandomPushPower makes the range a
// single value and the result fixed.
float Target::MyPushPower() const { return engine::Random::Range(pushPowerMin, pushPowerMax); }

void Target::SetRandomPushPower(float value) {
    pushPowerMin = value;
    pushPowerMax = value;
}

// ===== Firing and aiming points =====

std::vector<engine::Object*> Target::WorkingCannons() const {
    std::vector<engine::Object*> out;
    for (size_t i = 0; i < ballSpawnPositions.size(); ++i) {
        engine::Object* cannon = ballSpawnPositions[i].Get();
        if (!cannon) continue;
        // Until the status table is built, each cannon that still exists counts as working.
        if (cannonStatusBuilt_ && i < cannonStatus.size() && !cannonStatus[i]) continue;
        out.push_back(cannon);
    }
    return out;
}

bool Target::InFestiveLevel() const {
    const Level* level = gameData ? gameData->CurrentLevel.Get() : nullptr;
    return level && level->IsXMasLevel;
}

engine::Object* Target::RandomSpawnPoint() {
    // InFestiveLevel is true only with a tuning record and a current level, so both can be used
    // here without another check.
    if (InFestiveLevel())
        if (Target* point = gameData->CurrentLevel->RandomXMasFlyToPoint()) return &point->GetObject();
    const std::vector<engine::Object*> cannons = WorkingCannons();
    // With every cannon shot off the target fires from its own position.
    if (cannons.empty()) return &GetObject();
    return cannons[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(cannons.size())))];
}

engine::Object* Target::RandomShotPoint() {
    std::vector<engine::Object*> candidates;
    // A castle offers only its shot points while it has some; other targets mix their working
    // cannons with one shot point. With two cannons and one point there are three candidates. The
    // point is used up even when a cannon is drawn, and entries whose object is gone are dropped
    // on the way. A castle whose remaining entries are all gone falls through to its own position
    // for this call.
    if (!isCastle || activeShotPoints.empty()) candidates = WorkingCannons();
    while (!activeShotPoints.empty()) {
        const std::optional<engine::Ref<engine::Object>> next = MathHelper::PopElement(activeShotPoints);
        if (next && next->Get()) {
            candidates.push_back(next->Get());
            break;
        }
    }
    // No working cannon and no shot point left: balls aim at the target itself.
    if (candidates.empty()) return &GetObject();
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void Target::TryDestroyCannon(engine::Object* piece) {
    if (!piece) return;
    // A piece can be lost before SetUp has built the table, so it is built here on demand. The
    // loop stops at the first match, so one call takes out at most one cannon.
    if (!cannonStatusBuilt_) {
        cannonStatus.assign(ballSpawnPositions.size(), true);
        cannonStatusBuilt_ = true;
    }
    for (size_t i = 0; i < ballSpawnPositions.size() && i < cannonStatus.size(); ++i) {
        engine::Object* cannon = ballSpawnPositions[i].Get();
        if (!cannon) continue;
        // The piece is the cannon, carries it, or (still attached) hangs below it.
        if (cannon == piece || cannon->transform.Parent() == piece || piece->transform.Parent() == cannon) {
            cannonStatus[i] = false;
            return;
        }
    }
}

// ===== Arrival and movement =====

engine::Vector3 Target::BoyPosition() const {
    const Boy* boy = gameData ? gameData->boy.Get() : nullptr;
    // Without a batter the origin stands in, so the arrival shift and the follow distance are
    // measured from x = 0.
    return boy ? boy->GetTransform().Position() : engine::Vector3(0.0f);
}

void Target::ArriveAnimation() {
    FetchReferences();
    // A target switched off after its set-up (a boss is created, hidden, then brought in by the
    // zone) lost its stop-and-follow routine with the switch: it starts again with the arrival.
    if (setUp_ && !dying_ && !followRoutine_.Running()) followRoutine_ = StartRoutine(StopAndFollowRoutine());
    if (engine::Rigidbody* body = rigidbody.Get()) body->mass = 1000.0f;
    // The old arrival is stopped first, as two of them would both write the position. The new one
    // treats the target's present position as its goal, so the target must stand at its play
    // position when this is called.
    StopRoutine(arrivalRoutine_);
    arrivalRoutine_ = StartRoutine(ArrivalRoutine());
}

engine::Routine Target::ArrivalRoutine() {
    // Targets other than a boss ship shift their goal by the batter's x, so they arrive relative
    // to where he stands now. The start lies 100 push vectors back, so the flight runs in the
    // direction of the later drift.
    engine::Vector3 end = GetTransform().Position();
    if (!isBossShip) end += engine::axis::right * BoyPosition().x;
    const engine::Vector3 start = GetTransform().Position() - 100.0f * pushVector;
    float duration = gameData ? gameData->arrivalTimer : 3.0f;
    // Spaceships take a quarter of the time: 3 seconds become 0.75.
    if (gameData && gameData->levelType == GameData::LevelTypeSpaceships) duration *= 0.25f;
    float t = 0.0f;
    while (t < duration) {
        t += engine::Time::DeltaTime();
        GetTransform().SetPosition(engine::Lerp(start, end, duration > 0.0f ? t / duration : 1.0f));
        // Physics must not add its own motion to the scripted flight, so the velocity is cleared
        // each frame. The drift push below can therefore only come after the loop.
        if (engine::Rigidbody* body = rigidbody.Get()) body->SetVelocity(engine::Vector3(0.0f));
        co_await engine::NextFrame{};
    }
    if (!isBossShip)
        if (engine::Rigidbody* body = rigidbody.Get()) body->SetVelocity(body->Velocity() + pushVector * MyPushPower());
    if (Level* level = gameData ? gameData->CurrentLevel.Get() : nullptr)
        if (PlayZone* zone = level->CurrentPlayZone()) zone->TargetSpawned(this);
    // Records the offset that StopAndFollowRoutine treats as the target's proper distance from the
    // batter, so it has to be taken at the end of the flight.
    positionAccordingToBoy = GetTransform().Position() - BoyPosition();
}

engine::Routine Target::StopAndFollowRoutine() {
    // The wait counts from the routine's start, not from the arrival. If both start together and
    // the flight takes 3 seconds, about 4 seconds of drift remain before the stop.
    co_await engine::WaitGameTime{7.0f};
    if (engine::Rigidbody* body = rigidbody.Get()) body->SetVelocity(engine::Vector3(0.0f));
    for (;;) {
        engine::Rigidbody* body = rigidbody.Get();
        if (body && !dying_) {
            const float d = GetTransform().Position().x - BoyPosition().x;
            const float r = positionAccordingToBoy.x;
            // Corrects only when the target is over 0.5 farther from the batter sideways than at
            // its arrival. With r = 4, d = 4.3 is left alone, d = 5 is pushed left and d = -5
            // right, both towards the batter. The push adds up frame by frame, so the speed is
            // capped at 2.
            if (std::abs(d) - std::abs(r) > 0.5f) {
                const engine::Vector3 side = d <= r ? engine::axis::right : -engine::axis::right;
                engine::Vector3 velocity = body->Velocity() + followBoySpeed * side;
                if (engine::Magnitude(velocity) > 2.0f) velocity = engine::Normalized(velocity) * 2.0f;
                body->SetVelocity(velocity);
            }
        }
        co_await engine::NextFrame{};
    }
}

// ===== Aiming bookkeeping =====

void Target::RemoveFromSpawnZone() {
    Level* level = gameData ? gameData->CurrentLevel.Get() : nullptr;
    if (PlayZone* zone = level ? level->CurrentPlayZoneForSpawn() : nullptr) zone->RemoveTarget(this);
}

void Target::SetAsAGoal() {
    // Called when a ball is assigned, not when it lands. With three hits needed, the third call
    // brings the prediction to 0 and takes the target out of the spawn zone, so no more balls are
    // spent on it.
    predictedNeedHits -= 1;
    if (predictedNeedHits <= 0) RemoveFromSpawnZone();
}

void Target::SetAsAGoalForBomb() {
    // A boss takes a bomb as one ordinary hit and stays in the zone. For other targets one bomb
    // replaces all remaining hits: with four needed, the level is told 3, and the prediction drops
    // straight to 0.
    if (isBossShip) {
        predictedNeedHits -= 1;
        return;
    }
    if (Level* level = gameData ? gameData->CurrentLevel.Get() : nullptr) level->BallBombHit(needHitsToDie - 1);
    if (gameCore) gameCore->BallBombHit();
    predictedNeedHits = 0;
    RemoveFromSpawnZone();
}

// ===== Hits =====

void Target::ProcessHit(Ball* ball) {
    // Judges the hit but does not lower needHitsToDie, so the count must already be up to date
    // when this is called.
    FetchReferences();
    if (!gameData) return;
    if (isBossShip) {
        const Level* level = gameData->CurrentLevel.Get();
        const Boy* boy = gameData->boy.Get();
        // A boss cannot be hurt before its zone or while the batter walks to it.
        if (!(level && level->isFinalZone()) || (boy && boy->IsMovingToNextZone())) return;
        if (gameCore) gameCore->BossHit();
        if (level->isDragonLevel)
            if (auto* animator = GetObject().GetComponentInChildren<engine::AnimationController>())
                animator->SetTrigger("Fly Take Damage");
    }
    // Once a last ball is assigned, a count of 0 is no longer enough: the target waits for that
    // very ball, so it does not fall while the ball is still flying. A boss also falls when its
    // shared health is used up, and other targets when the level has marked them broken.
    const bool lastBallAssigned = static_cast<bool>(myLastBall);
    const bool down = (!lastBallAssigned && needHitsToDie <= 0) || (ball && lastBallAssigned && myLastBall.Get() == ball) ||
                      (isBossShip && gameData->currentBossHealth <= 0) || (brokenByLevel && !isBossShip);
    if (!down) return;
    KillTarget();
    if (VibrationManager* haptics = gameData->vibrationManager.Get()) haptics->VibrateShipBroke();
}

void Target::PerfectHit(Ball* ball) {
    // The fire stage is raised before the hit is judged, so a target that survives the hit still
    // shows it.
    fireHits += 1;
    Burn();
    ProcessHit(ball);
}

void Target::BombHit(Ball* ball) {
    FetchReferences();
    if (!gameData) return;
    if (isBossShip) {
        ProcessHit(ball);
        return;
    }
    fireHits = 3;
    Burn();
    // While a bonus level has its boss ship, a bomb counts as a boss hit and this target is not
    // killed.
    if (gameData->isBonusLevel && gameData->CurrentBossShip) {
        if (gameCore) gameCore->BossHit();
        return;
    }
    // Goes straight to KillTarget instead of through ProcessHit, so a bomb does not wait for an
    // assigned last ball.
    needHitsToDie = 0;
    KillTarget();
    if (VibrationManager* haptics = gameData->vibrationManager.Get()) haptics->VibrateShipBroke();
}

void Target::Burn() {
    if (!gameData || !gameData->burnEnabled || InFestiveLevel() || isCastle) return;
    auto show = [](engine::Ref<engine::Object>& stage) {
        if (engine::Object* o = stage.Get()) o->SetActive(true);
    };
    // Stages add up: the second hit also shows the first stage, which matters when fireHits jumps
    // to 3 at once. The third stage stays hidden on a target with a cage, and counts above 3
    // change nothing.
    if (fireHits == 1) {
        show(burnFire1);
    } else if (fireHits == 2) {
        show(burnFire1);
        show(burnFire2);
    } else if (fireHits == 3) {
        show(burnFire1);
        show(burnFire2);
        if (!myCage) show(burnFire3);
    }
}

// May return null; the ship and castle deaths then destroy the target themselves.
PlayZone* Target::HandBackZone() const {
    Level* level = gameData ? gameData->CurrentLevel.Get() : nullptr;
    return level ? level->CurrentPlayZoneForSpawn() : nullptr;
}

void Target::KillTarget() {
    FetchReferences();
    if (!gameData) return;
    if (InFestiveLevel()) return;
    if (!GetObject().ActiveInHierarchy()) {
        // Killed before its zone brought it in: handed back at once, with no effects.
        Level* level = gameData->CurrentLevel.Get();
        if (PlayZone* zone = level ? level->CurrentPlayZone() : nullptr)
            zone->TargetDrowned(this, 0.0f);
        else
            engine::Destroy(&GetObject());
        return;
    }
    // Frees the body from its constraints and stops its drift before the death motion takes over.
    if (engine::Rigidbody* body = rigidbody.Get()) {
        body->constraints = engine::RigidbodyConstraints::None;
        body->SetVelocity(engine::Vector3(0.0f));
    }
    RemoveFromSpawnZone();
    if (IsShipKind())
        SpawnEffect(gameData->waterSplashes, GetTransform().Position() + engine::axis::up * 0.4f, gameData->ParticleParent.Get());
    if (Cage* cage = myCage.Get()) cage->ReleaseAnimal();
    for (auto& effect : liveEffects)
        if (engine::Object* o = effect.Get()) o->SetActive(false);
    // Once a death motion has begun, later calls end here, so the pieces are not blown apart twice
    // and no second death routine starts.
    if (dying_) return;
    const Level* level = gameData->CurrentLevel.Get();
    if (isCar) {
        Explode(GetObject(), 500.0f);
        deathRoutine_ = StartRoutine(BurstDeathRoutine(false));
    } else if (isCastle) {
        Explode(GetObject(), 2500.0f);
        deathRoutine_ = StartRoutine(CastleDeathRoutine());
    } else if (isBalloon) {
        Explode(GetObject(), 600.0f);
        deathRoutine_ = StartRoutine(BurstDeathRoutine(true));
    } else if (level && level->isDragonLevel) {
        // A dragon level has no explosion and no death routine; the target is handed over whole,
        // with a longer time of 5 than the 2 a sunk ship gets.
        if (PlayZone* zone = HandBackZone())
            zone->TargetDrowned(this, 5.0f);
        else
            engine::Destroy(&GetObject(), 5.0f);
        return;
    } else {
        Explode(GetObject(), 500.0f);
        deathRoutine_ = StartRoutine(ShipDeathRoutine());
    }
    dying_ = true;
}

// ===== Explosion and death motions =====

void Target::Explode(engine::Object& node, float power) {
    // Pieces of a ship are detached so they fly on their own instead of sinking with the hull;
    // balloons, cars and castles keep theirs as children.
    const bool keepAttached = isBalloon || isCar || isCastle;
    const bool castles = gameData && gameData->currentEnemies == GameData::IsCastle;
    // The centre comes from the target, not from the node, so nested calls push all pieces away
    // from one point. The list of children is a copy, because detaching a piece changes the
    // original during the loop.
    const engine::Vector3 centre = GetTransform().Position() + engine::axis::forward * 0.67f;
    const std::vector<engine::Object*> children = node.transform.Children();
    for (engine::Object* child : children) {
        if (!child->ActiveInHierarchy()) continue;
        if (engine::Rigidbody* body = child->GetComponent<engine::Rigidbody>()) {
            if (!keepAttached) child->transform.SetParent(nullptr, true);
            if (!castles)
                if (engine::Collider* shape = child->GetComponent<engine::Collider>()) shape->SetEnabled(false);
            // The body must stop being kinematic before the torque and the blast, since a
            // kinematic body ignores forces. Branches below a piece with a body are not entered;
            // they fly along with it.
            body->isKinematic = false;
            body->AddTorque(100.0f * RandomUnitVector());
            body->AddExplosionForce(power, centre, 20.0f, 0.85f);
            body->useGravity = true;
            ObjectFader* fader = child->GetComponent<ObjectFader>();
            if (!fader) fader = &child->AddComponent<ObjectFader>();
            fader->Fade(1.5f, 1.5f);
        } else if (child->transform.ChildCount() > 0) {
            Explode(*child, power);
        }
    }
}

engine::Routine Target::ShipDeathRoutine() {
    const engine::Vector3 startPos = GetTransform().Position();
    const engine::Vector3 startAngles = GetTransform().EulerAnglesWorld();
    if (gameData)
        if (engine::Object* point = RandomSpawnPoint())
            SpawnEffect(gameData->targetDeathParticleShip, point->transform.Position(), gameData->ParticleParent.Get());
    const float duration = gameData ? gameData->deathTimer : 1.0f;
    // A boss sinks three times as deep, 15 instead of 5 with the fallback value.
    const float down = (gameData ? gameData->downLength : 5.0f) * (isBossShip ? 3.0f : 1.0f);
    const float side = gameData ? gameData->sideRotation : 90.0f;
    float t = 0.0f;
    while (t < duration) {
        t += engine::Time::DeltaTime();
        // Depth and tilt share one clamped fraction, so the motion ends exactly at full depth.
        // With the fallbacks (1 second, 5 down, 90 degrees), a ship at 0.5 seconds is 2.5 lower
        // and tilted by 45.
        const float f = duration > 0.0f ? engine::Clamp01(t / duration) : 1.0f;
        GetTransform().SetPosition(startPos - engine::axis::up * (down * f));
        GetTransform().SetEulerAnglesWorld(startAngles + engine::Vector3(side * f, 0.0f, 0.0f));
        if (engine::Rigidbody* body = rigidbody.Get()) body->SetVelocity(engine::Vector3(0.0f));
        co_await engine::NextFrame{};
    }
    if (PlayZone* zone = HandBackZone())
        zone->TargetDrowned(this, 2.0f);
    else
        engine::Destroy(&GetObject(), 2.0f);
}

engine::Routine Target::BurstDeathRoutine(bool balloon) {
    fireHits = 3;
    Burn();
    const float duration = gameData ? gameData->deathTimer : 1.0f;
    const float burstAt = gameData ? gameData->carDeathExplosionTimer : 1.0f;
    float t = 0.0f;
    for (;;) {
        // The end is tested before the time step and the burst after it. With both times at 1
        // second, the frame that crosses 1 still bursts; the quiet end is reached only when the
        // burst is set later than the end.
        if (t >= duration) {
            if (PlayZone* zone = HandBackZone()) zone->TargetDrowned(this, 2.0f);
            co_return;
        }
        t += engine::Time::DeltaTime();
        if (t >= burstAt) {
            if (gameData) {
                engine::Object* parent = gameData->ParticleParent.Get();
                if (balloon) {
                    for (const auto& point : deathParticleSpawnPos)
                        if (engine::Object* p = point.Get())
                            SpawnEffect(gameData->targetDeathParticleBalloon, p->transform.Position(), parent);
                } else {
                    SpawnEffect(gameData->targetDeathParticleCar, GetTransform().Position(), parent);
                }
                if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayBombExplosion();
            }
            if (PlayZone* zone = HandBackZone())
                zone->TargetDrowned(this, 2.0f);
            else
                engine::Destroy(&GetObject(), 2.0f);
            // Comes after the hand-back, as it also ends the follow routine and any other motion
            // of this target.
            StopAllRoutines();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine Target::CastleDeathRoutine() {
    // Only the counter is raised, since Burn shows no fire on castles.
    fireHits = 3;
    if (gameData)
        if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayBombExplosion();
    if (gameCore) gameCore->ChestUnlocking();
    co_await engine::WaitGameTime{3.0f};
    if (PlayZone* zone = HandBackZone())
        zone->TargetDrowned(this, 5.0f);
    else
        engine::Destroy(&GetObject(), 5.0f);
}

void Target::ProccessMeshColliders(engine::Object& node, bool changeMaterials) {
    // The name test covers this node's children, and the result is passed down, so everything
    // below a "DoNot" node keeps its own material. Masses are raised regardless of it: 3 becomes
    // 10, while 25 stays.
    const bool paint = changeMaterials && node.Name().find("DoNot") == std::string::npos;
    const std::vector<engine::Object*> children = node.transform.Children();
    for (engine::Object* child : children) {
        if (!child->ActiveInHierarchy()) continue;
        if (paint && wallsMaterial)
            if (engine::MeshRenderer* r = child->GetComponent<engine::MeshRenderer>(); r && r->visible)
                r->SetSharedMaterial(wallsMaterial);
        if (engine::Rigidbody* body = child->GetComponent<engine::Rigidbody>(); body && body->mass < 10.0f) body->mass = 10.0f;
        // Our models carry no mesh collision shapes (box, sphere, capsule and convex only), so
        // there is never one to remove; deeper branches are walked as they would be.
        if (child->transform.ChildCount() >= 2) ProccessMeshColliders(*child, paint);
    }
}

// ===== Bonus ship =====

engine::Routine Target::BonusArrivalRoutine() {
    const engine::Vector3 base = GetTransform().Position();
    const engine::Vector3 up = engine::axis::up;
    const engine::Vector3 raised = base + up * bonusShipSpawnAnimationHeightStep1;
    GetTransform().SetPosition(raised);
    struct Phase {
        engine::Vector3 from, to;
        float duration;
    };
    // Each phase starts where the one before ended, so the ship drops in, dips below its place,
    // rises above it and settles without a jump. The last phase reuses the second one's duration.
    const Phase phases[] = {
        {raised, base, bonusShipSpawnAnimationTimerStep1},
        {base, base - up * bonusShipSpawnAnimationHeightStep2, bonusShipSpawnAnimationTimerStep2},
        {base - up * bonusShipSpawnAnimationHeightStep2, base + up * bonusShipSpawnAnimationHeightStep3,
         bonusShipSpawnAnimationTimerStep3},
        {base + up * bonusShipSpawnAnimationHeightStep3, base, bonusShipSpawnAnimationTimerStep2},
    };
    for (const Phase& phase : phases) {
        float t = 0.0f;
        while (t < phase.duration) {
            t += engine::Time::DeltaTime();
            GetTransform().SetPosition(engine::Lerp(phase.from, phase.to, t / phase.duration));
            co_await engine::NextFrame{};
        }
        // The last frame can step past the phase's time, so the end is set exactly. A phase of
        // zero length skips the loop, never divides by its duration and simply jumps here.
        GetTransform().SetPosition(phase.to);
    }
    if (gameCore) gameCore->BonusLevelShipArrived();
}

void Target::BonusLevelShipLeave() {
    FetchReferences();
    // Arrival and departure both write the position, so the arrival has to stop first. If it is
    // cut short, BonusLevelShipArrived is not called.
    StopRoutine(bonusRoutine_);
    bonusRoutine_ = StartRoutine(BonusLeaveRoutine());
}

engine::Routine Target::BonusLeaveRoutine() {
    const engine::Vector3 from = GetTransform().Position();
    // Leaves along the push direction by 100 push vectors, the same length other targets cover
    // when they arrive.
    const engine::Vector3 to = from + 100.0f * pushVector;
    const float duration = gameData ? gameData->arrivalTimer : 3.0f;
    float t = 0.0f;
    while (t < duration) {
        t += engine::Time::DeltaTime();
        GetTransform().SetPosition(engine::Lerp(from, to, t / duration));
        co_await engine::NextFrame{};
    }
    GetTransform().SetPosition(to);
}
