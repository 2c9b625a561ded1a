#include "game/balls/Ball.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/AnimationController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/batter/Perfect.h"
#include "game/effects/ObjectFader.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace {

constexpr const char* kTagBat = "Bit";
constexpr const char* kTagBoy = "Boy";
constexpr const char* kTagBorderLeft = "BorderLeft";
constexpr const char* kTagBorderRight = "BorderRight";

// Speed factor of every ball on a level of the cars kind (outside a boss fight).
constexpr float kCarsSpeedFactor = 0.4f;
// Length the back-hit bounce clamps the knocked-away velocity to (world units per second).
constexpr float kBackHitSpeed = 30.0f;
// Seconds of game time a dropped ball falls before it bursts.
constexpr float kFallBurstDelay = 0.2f;
// Seconds of game time a replaced token stays for its stopped particles to fade.
constexpr float kReplacedTokenLifetime = 1.0f;
// A returned ball leaves at this speed (world units per second), mostly along +z, with at most
// this sideways share; the zone's last ball and every onboarding ball fly 1.6 times as fast.
constexpr float kReturnSpeed = 60.0f;
constexpr float kReturnMaxSideShare = 0.4f;
constexpr float kLastBallSpeedFactor = 1.6f;
constexpr float kOnboardingSpeedFactor = 1.6f;
// The homing ends once the ball is this close to the goal's depth, or past it (world units):
// arrival may overshoot by one frame of travel.
constexpr float kArrivalDepth = 0.3f;
// Seconds of game time before an onboarding return may collide again.
constexpr float kOnboardingColliderDelay = 0.5f;
// Seconds of game time from the dragon's "Fly Die" to the end of its idle flight.
constexpr float kDragonDeathDelay = 1.6f;
// Pieces blown off a target: spin, and the fade (seconds) after a pause (seconds).
constexpr float kPieceTorque = 100.0f;
constexpr float kPieceFadeTime = 1.5f;
constexpr float kPieceFadeDelay = 1.5f;

engine::Vector3 RandomUnitVector() {
    for (int guard = 0; guard < 16; ++guard) {
        const engine::Vector3 v(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f));
        const float length = engine::Magnitude(v);
        if (length > 0.01f && length <= 1.0f) return v / length;
    }
    return engine::Vector3(0.0f, 1.0f, 0.0f);
}

// The tag a contact is judged by: the other collider's own object (a bat collider below the
// batter's body keeps its "Bit" tag); an untagged collider falls back to its body's object.
std::string ContactTag(const engine::Collision& c) {
    if (c.collider) {
        const std::string& own = c.collider->GetObject().Tag();
        if (own != "Untagged" || !c.object) return own;
    }
    return c.object ? c.object->Tag() : std::string();
}

// Index into an easy-level table by the saved level, held inside the table.
float EasyEntry(const std::vector<float>& table, int index) {
    if (table.empty()) return 1.0f;
    return table[static_cast<size_t>(engine::Clamp(index, 0, static_cast<int>(table.size()) - 1))];
}

}  // namespace

// ===== Lifecycle =====

void Ball::OnCreate() {
    if (GameManager* gm = GameManager::instance()) {
        gameData = gm->GetGameData();
        gameCore = gm->GetGameCore();
    }
    if (!gameData) gameData = engine::FindObjectOfType<GameData>(true);
    if (!gameCore) gameCore = engine::FindObjectOfType<GameCore>(true);
    engine::Transform& t = GetTransform();
    if (gameData && !isBomb && gameData->MyCohort() == "Control_Bigger_Balls")
        t.SetLocalScale(t.LocalScale() * gameData->scaleModifier);
    m_startScale = t.LocalScale();
    created_ = true;
    if (!_trail) _trail = GetObject().GetComponentInChildren<engine::TrailRenderer>(true);
    if (engine::TrailRenderer* trail = _trail.Get()) trailWidth_ = trail->widthMultiplier;
}

void Ball::OnEnable() {
    // Every hand-out activates the object: the launch runs on its next update, after the
    // spawner has set its flags.
    launchPending_ = true;
}

void Ball::OnUpdate() {
    if (!launchPending_) return;
    launchPending_ = false;
    Launch();
}

void Ball::OnDisable() {
    launchPending_ = false;
    // The flight is over: its token goes with it, so an inactive pooled ball carries none.
    if (engine::Object* token = currentToken.Get(); token && !token->IsDestroyQueued()) engine::Destroy(token);
    currentToken.Reset();
    // A ball the bat returned has left its pool; nothing will hand it out again.
    if (leftPool_ && !GetObject().IsDestroyQueued()) engine::Destroy(&GetObject());
}

void Ball::MarkLeftPool() {
    leftPool_ = true;
    if (!GetObject().ActiveInHierarchy() && !GetObject().IsDestroyQueued()) engine::Destroy(&GetObject());
}

engine::Rigidbody* Ball::RigidBody() const { return GetObject().GetComponent<engine::Rigidbody>(); }

engine::Collider* Ball::BallCollider() const { return GetObject().GetComponentInChildren<engine::Collider>(true); }

// ===== Launch =====

void Ball::Launch() {
    if (!gameData) {
        engine::Log::Error("Ball launch without a tuning record");
        return;
    }
    CheckCurveBall();
    CheckForStartPush();
    Rotate();
    if (notHittedToken) AttachToken(notHittedToken);
    if (gameData->CounterHitIsEnabled && !gameData->isOnBoardingLevel && !isBossRageBall)
        counterHitChecker = StartRoutine(CounterHitWatch());
    isStarted = true;
}

void Ball::StartPushFromTarget(float /*height*/) { pushOnStartToPlayerPos = true; }

void Ball::CheckCurveBall() {
    if (gameData->MyCohort() != "NewProjectiles" || gameData->isBossRage) return;
    if (isBomb || isInSequence || isBonusBall) return;
    if (engine::Random::Value() <= gameData->curvedBallChance) isCurvedBall = true;
}

void Ball::CheckForStartPush() {
    if (pushOnStart) PushForward();
    if (pushOnStartToPlayerPos) {
        SpawnEffect(smokeParticle, GetTransform().Position());
        PushToPlayer();
    }
}

void Ball::Rotate() {
    engine::Rigidbody* rb = RigidBody();
    if (!rb) return;
    const engine::Vector3 v = gameData->RandomVector();
    const float f = gameData->RandomBallStartPushForce();
    rb->AddTorque(v * rotationVector * f);
}

engine::Vector3 Ball::BoyPosition() const {
    Boy* boy = gameData ? gameData->boy.Get() : nullptr;
    return boy ? boy->GetTransform().Position() : engine::Vector3(0.0f);
}

bool Ball::BoyIsAlive() const { return gameData && gameData->boyIsAlive; }

engine::Vector3 Ball::AimPoint() const {
    return BoyPosition() + engine::Vector3(0.0f, PlayZone::BallTargetOffsetY() + 0.5f, 0.0f);
}

engine::Vector3 Ball::CheckMissDistance(float sign) const {
    if (isBossRageBall) return engine::Vector3(0.0f);
    float w = gameData->BallSpawnRandomWidth();
    if (gameData->isBossFight && !gameData->isOnBoardingLevel) w *= 0.5f;
    return {w * sign, 0.0f, 0.0f};
}

float Ball::CalculateSpeed() const {
    const GameData& d = *gameData;
    const float f = d.RandomBallStartPushForce();
    const bool rateIncrease = gameData->MyCohort() == GameData::CohortRateIncrease;
    const std::vector<float>& easy = rateIncrease ? d.speedModifierOnRIEasyLevels : d.speedModifierOnEasyLevels;
    if (isBonusBall) return f * d.SpeedModifierCalculated();
    if (d.isOnBoardingLevel) return f * EasyEntry(easy, 0);
    if (d.isBossFight) return f * d.bossBallSpeedModifier * d.SpeedModifierCalculated();
    if (d.easyLevelCap >= d.Level() && !d.isBossRage) return f * EasyEntry(easy, d.Level());
    if (isBossRageBall) return f * d.bossRageSpeedModifier;
    return f * d.SpeedModifierCalculated();
}

void Ball::PushToPlayer() {
    engine::Rigidbody* rb = RigidBody();
    if (!rb) return;
    const engine::Vector3 pos = GetTransform().Position();
    engine::Vector3 direction;
    engine::Vector3 offset(0.0f);
    if (isInSequence) {
        direction = pushVectorInSequence;
    } else {
        const float sign = BoyPosition().x > pos.x ? -1.0f : 1.0f;
        offset = CheckMissDistance(sign);
        const engine::Vector3 up(0.0f, gameData->ballSpawnPushVerticalOffset, 0.0f);
        direction = engine::Normalized(offset + (AimPoint() - pos) + up);
    }
    float speed = CalculateSpeed();
    if (gameData->currentEnemies == GameData::IsCars && !gameData->isBossFight) speed *= kCarsSpeedFactor;
    ballVelocity = rb->Velocity() + direction * speed;
    rb->SetVelocity(ballVelocity);
    directionCorrectionRoutine = StartRoutine(SlightCorrectMoveVectorToPlayer(offset));
}

engine::Routine Ball::SlightCorrectMoveVectorToPlayer(engine::Vector3 horizontalOffset) {
    engine::Rigidbody* rb = RigidBody();
    if (!rb) co_return;
    const engine::Vector3 up(0.0f, gameData->ballSpawnPushVerticalOffset, 0.0f);
    const engine::Vector3 end = AimPoint();
    const float speed0 = engine::Magnitude(rb->Velocity());
    const float startDistance = engine::Distance(end, GetTransform().Position());
    engine::Vector3 dir = engine::Normalized(horizontalOffset + (end - GetTransform().Position()) + up);
    bool turned = false;
    const float curveAt = gameData->CurvedBallStartDistancePercent();
    while (BoyIsAlive()) {
        const engine::Vector3 pos = GetTransform().Position();
        const engine::Vector3 cur = engine::Normalized(rb->Velocity());
        const float p = engine::Clamp01(gameData->ballMoveDirectionCorrectionPercent);
        const float nearSpeed = gameData->BallRandomNearBoySpeed();
        const float remaining = engine::Distance(end, pos);
        const float k = startDistance > 0.0f ? engine::Clamp01(remaining / startDistance) : 0.0f;
        rb->SetVelocity(engine::Lerp(cur, dir, p) * (nearSpeed + (speed0 - nearSpeed) * k));
        if (isCurvedBall && !turned && remaining <= startDistance * curveAt) {
            turned = true;
            ++swerves_;
            const float s = BoyPosition().x < pos.x ? -1.0f : 1.0f;
            const float w = gameData->BallSpawnRandomWidth();
            const float q = gameData->CurvedBallChangeDirectionPower();
            dir = engine::Normalized(engine::Vector3(w * s * q, 0.0f, 0.0f) + end + up - pos);
        }
        co_await engine::NextFrame{};
    }
    // The batter is down: the ball flies on unguided with its last velocity.
    StopAllBallRoutines();
}

void Ball::PushForward() {
    if (engine::Rigidbody* rb = RigidBody())
        rb->SetVelocity(rb->Velocity() + engine::Vector3(0.0f, 0.0f, -1.0f) * gameData->RandomBallStartPushForce());
}

engine::Routine Ball::CounterHitWatch() {
    // not yet built: the counter-hit watch (the batter turning about to strike a ball that has
    // passed him). Until it lands the watch only lives as long as the ball's chance lasts.
    while (!wasHitted) co_await engine::NextFrame{};
}

// ===== Contacts =====

void Ball::OnContactEnter(const engine::Collision& collision) {
    hitPos = GetTransform().Position();
    if (wasHitted || !BoyIsAlive()) return;
    engine::Rigidbody* otherBody = collision.rigidbody;
    if (!otherBody && collision.collider) otherBody = collision.collider->AttachedRigidbody();
    engine::Object* other = collision.collider ? &collision.collider->GetObject() : collision.object;
    DispatchContact(ContactTag(collision), other, otherBody);
}

void Ball::DispatchContact(const std::string& tag, engine::Object* other, engine::Rigidbody* otherBody) {
    GameData& d = *gameData;
    Boy* mainBoy = d.boy.Get();
    const bool bodyStrikes = tag == kTagBoy && (d.BoyPerformsSuperSwing || (mainBoy && mainBoy->SuperSpinIsOn()));
    if (tag == kTagBat || bodyStrikes) {
        if (isBossRageBall) {
            if (VibrationManager* haptics = d.vibrationManager.Get()) haptics->VibrateHit();
            BounceWeak();
            HitVfx();
            return;
        }
        if (d.MyCohort() == "ForwardHit") {
            const float batZ = otherBody ? otherBody->Velocity().z : 0.0f;
            if (batZ < d.ballVelocityToBeHittedFromBack)
                BackHitBounce();
            else
                BounceStrongTargetMode();
        } else {
            BounceStrongTargetMode();
        }
        StopCanCounterHit();
        return;
    }

    if (tag == kTagBoy) {
        Boy* touched = other ? other->GetComponentInParent<Boy>() : nullptr;
        const bool clone = touched && touched->isClone;
        if (isBonusBall) {
            if (gameCore) gameCore->CoinCollected();
            if (mainBoy) SpawnEffect(d.coinPickParticle, mainBoy->GetTransform().Position(), &mainBoy->GetObject());
            GetObject().SetActive(false);
            return;
        }
        if (isBossRageBall) {
            if (clone) {
                if (mainBoy) mainBoy->DestroyClone(touched);
                if (GameManager* gm = GameManager::instance())
                    if (GameUI* ui = gm->GetGameUI()) ui->Flash();
                BounceWeak();
                HitVfx();
            } else {
                BounceWeak();
                HitVfx();
                if (gameCore) gameCore->BoyHit();
                d.reasonPlayerDied = GameData::ReasonBossRage;
            }
            return;
        }
        BounceWeak();
        if (d.isOnBoardingLevel) {
            if (gameCore) gameCore->BoyHitOnBoarding();
        } else if (clone) {
            // A clone only shows the hit; the main batter is not hurt and the chance stays.
            touched->StaggerColor();
            return;
        } else {
            if (isBomb)
                BombBallHit();
            else
                OrdinarHit();
            if (d.CounterHitOnboardingShown && d.CanShowCounterHitOnboarding() && gameCore)
                gameCore->HideCounterHitOnboarding();
        }
        StopCanCounterHit();
        return;
    }

    if (tag == kTagBorderLeft || tag == kTagBorderRight) {
        BounceWeak();
        StopAllBallRoutines();
        if (engine::Rigidbody* rb = RigidBody()) rb->useGravity = true;
        Destroy(2.0f);
        StopCanCounterHit();
        return;
    }

    StopCanCounterHit();
}

void Ball::BombBallHit() {
    engine::Object* at = body.Get() ? body.Get() : &GetObject();
    if (targetHitParticle) SpawnEffect(targetHitParticle, at->transform.Position());
    gameData->reasonPlayerDied = GameData::ReasonBomb;
    if (gameCore) gameCore->BombBoyHit();
    GetObject().SetActive(false);
}

void Ball::OrdinarHit() {
    GetObject().SetLayer(kLayerHit);
    HitVfx();
    if (gameCore) gameCore->BoyHit();
    gameData->reasonPlayerDied = isInSequence ? GameData::ReasonSequenceShot : GameData::ReasonNatural;
}

void Ball::StopCanCounterHit() {
    if (engine::Object* token = currentCounterHitToken.Get()) engine::Destroy(token);
    currentCounterHitToken.Reset();
    if (gameData && gameData->BallForCounterHit.Get() == this) gameData->BallForCounterHit.Reset();
}

// ===== Bounces =====

void Ball::BounceStrongTargetMode() {
    GetObject().SetLayer(kLayerHit);
    StopAllBallRoutines();
    if (engine::Rigidbody* rb = RigidBody()) rb->constraints = engine::RigidbodyConstraints::None;
    wasHitted = true;
    BounceStrongTargetModeAfterDelay();
}

void Ball::BounceStrongTargetModeAfterDelay() {
    if (!gameData) return;
    GameData& d = *gameData;
    // A returned ball leaves its pool; it is destroyed once it is deactivated.
    if (BallSpawner* spawner = d.ballSpawner.Get()) spawner->RemoveBall(GetObject());

    if (isBonusBall) {
        if (gameCore) gameCore->CoinCollected();
        if (Boy* boy = d.boy.Get()) SpawnEffect(d.coinPickParticle, boy->GetTransform().Position(), &boy->GetObject());
        GetObject().SetActive(false);
        return;
    }

    Level* level = d.CurrentLevel.Get();
    float speedFactor = 1.0f;
    if (!d.isOnBoardingLevel && level && level->CurrentZoneNeedPredictedBalls() <= 1 && level->CurrentZoneNeedBalls() <= 1) {
        isLastBall = true;
        if (gameCore) gameCore->LastBallPushed();
        speedFactor = kLastBallSpeedFactor;
    }

    const engine::Vector3 position = GetTransform().Position();
    if (d.energyCounter < d.maxEnergyCounter - 1) {
        if (wasHittedByPerfect) {
            if (gameCore) gameCore->PerfectHit(position);
            PerfectHit();
        } else if (gameCore) {
            gameCore->NotPerfectHit(position);
        }
    } else {
        // One step from fever (or in it) every return counts as perfect.
        if (gameCore) gameCore->PerfectHit(position);
        PerfectEnergyHit();
    }

    HitVfx();
    wasHitted = true;

    engine::Rigidbody* rb = RigidBody();
    if (!rb) return;
    const engine::Vector3 v = rb->Velocity();
    const float n = engine::Clamp(engine::Normalized(v).x, -kReturnMaxSideShare, kReturnMaxSideShare);
    const float up = v.y < 0.1f ? 0.1f : std::min(v.y, 0.2f);
    const float forward = v.z < 0.75f ? 0.75f : std::min(v.z, 1.0f);
    rb->SetVelocity(engine::ClampMagnitude(engine::Vector3(n, up, forward) * 1000.0f, kReturnSpeed) * speedFactor);

    if (d.isOnBoardingLevel) {
        // The onboarding level's balls are not steered: they fly on, faster, out of the field.
        rb->SetVelocity(rb->Velocity() * kOnboardingSpeedFactor);
        rb->useGravity = false;
        SetColliderEnabled(false);
        activateColliderDelayed = StartRoutine(ActivateColliderDelayed());
        return;
    }

    SetColliderEnabled(false);
    CalculateAndPushToNearestTarget();
    if (isBomb && myTarget && !d.isBossFight) {
        PlayZone* zone = level ? level->CurrentPlayZone() : nullptr;
        if (zone && zone->Targets().empty()) {
            isLastBall = true;
            myTarget->myLastBall = this;
            if (gameCore) gameCore->LastBallPushed();
        }
    }

    if (isLastBall && level && level->isFinalZone()) {
        if (lastHitToken) AttachToken(lastHitToken);
        // The homing has recorded the return speed and restores it on its next frame.
        rb->SetVelocity(rb->Velocity() * 0.9f);
        if (level->isDragonLevel) {
            if (Target* boss = d.CurrentBossShip.Get())
                if (auto* animator = boss->GetObject().GetComponentInChildren<engine::AnimationController>())
                    animator->SetTrigger("Fly Die");
            StartRoutine(DisableDragonAnimatorDelayed());
        }
        if (Target* target = myTarget.Get())
            if (gameCore) gameCore->FinalHitCam(&GetObject(), &target->GetObject());
    }
}

engine::Routine Ball::ActivateColliderDelayed() {
    co_await engine::WaitGameTime{kOnboardingColliderDelay};
    if (engine::Rigidbody* rb = RigidBody()) rb->mass = 1.0f;
    SetColliderEnabled(true);
}

void Ball::PerfectHit() {
    if (Boy* boy = gameData->boy.Get())
        if (Perfect* display = boy->GetPerfect()) {
            display->PerfectHit();
            display->StartCounterHit();
        }
    if (gameCore) gameCore->SlowMotionPerfet();
    const Level* level = gameData->CurrentLevel.Get();
    if (level && level->IsXMasLevel) return;
    if (gameData->ballPerfectFireTemplate)
        engine::Instantiate(gameData->ballPerfectFireTemplate, GetTransform().Position(), engine::kIdentity, &GetObject());
    perfectHit = true;
}

void Ball::PerfectEnergyHit() {
    SpawnEffect(perfectHitParticle, GetTransform().Position());
    perfectHit = true;
    if (engine::Object* fire = perfectFire.Get()) fire->SetActive(true);
}

void Ball::CalculateAndPushToNearestTarget() {
    GameData& d = *gameData;
    if (Target* target = myTarget.Get()) {
        magnetToTargetRoutine = StartRoutine(MagnetToTarget(target->RandomShotPoint()));
        if (isLastBall) target->myLastBall = this;
        return;
    }
    Level* level = d.CurrentLevel.Get();
    if (level && level->IsXMasLevel) {
        myTarget = level->RandomXMasFlyToPoint();
    } else {
        std::vector<Target*> candidates;
        if (PlayZone* zone = level ? level->CurrentPlayZone() : nullptr)
            for (const auto& t : zone->AliveTargets())
                if (Target* target = t.Get(); target && target->NeedHitsToDie() > 0) candidates.push_back(target);
        Target* boss = d.isBossLevel ? d.CurrentBossShip.Get() : nullptr;
        Target* choice = nullptr;
        if (candidates.size() > 1) {
            choice = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
            if (boss) {
                choice = boss;
            } else {
                // Where the ball will be across the field one second from now.
                engine::Rigidbody* rb = RigidBody();
                const float px = GetTransform().Position().x + (rb ? rb->Velocity().x : 0.0f);
                for (Target* candidate : candidates)
                    if (std::abs(candidate->GetTransform().Position().x - px) <
                        std::abs(choice->GetTransform().Position().x - px))
                        choice = candidate;
            }
        } else if (boss) {
            choice = boss;
        } else if (!candidates.empty()) {
            choice = candidates.front();
        } else {
            // Nothing left to hit: nobody is charged.
            Destroy(0.0f);
            return;
        }
        myTarget = choice;
        // The next returned ball already sees one hit fewer.
        choice->SetNeedHitsToDie(choice->NeedHitsToDie() - 1);
    }
    Target* target = myTarget.Get();
    if (target && GetObject().ActiveInHierarchy())
        magnetToTargetRoutine = StartRoutine(MagnetToTarget(target->RandomShotPoint()));
}

engine::Routine Ball::MagnetToTarget(engine::Ref<engine::Object> goal) {
    engine::Rigidbody* rb = RigidBody();
    if (!goal || !rb) co_return;
    GetTransform().SetPosition(hitPos);
    rb->MovePosition(hitPos);
    const float startDistance = goal->transform.Position().z - hitPos.z;
    const engine::Vector3 startDir = engine::Normalized(rb->Velocity());
    const float speed = engine::Magnitude(rb->Velocity());
    for (;;) {
        if (!goal) {
            // Its point went away with a piece blown off, while the target stands: the ball flies
            // on to another point of it (or the target itself), so the hit it was charged with
            // still lands. Lost, the charge left the target needing a hit no ball would bring,
            // and a zone whose last ball that was could never end.
            if (Target* target = myTarget.Get(); target && !target->IsDying()) {
                goal = target->RandomShotPoint();
                if (goal) continue;
            }
            // The target went away while the ball was on its way.
            StopRoutine(magnetToTargetRoutine);
            Destroy(0.0f);
            co_return;
        }
        const engine::Vector3 g = goal->transform.Position();
        const engine::Vector3 p = GetTransform().Position();
        const float distance = g.z - p.z;
        if (distance <= kArrivalDepth) {
            ProcessHit();
            co_return;
        }
        const engine::Vector3 toGoal = engine::Normalized(engine::Vector3(g.x - p.x, g.y - p.y, std::abs(distance)));
        const float t = startDistance > 0.0f ? engine::Clamp01(distance / startDistance) : 0.0f;
        rb->SetVelocity(engine::ClampMagnitude(engine::Lerp(toGoal, startDir, t) * 1000.0f, speed));
        co_await engine::NextFrame{};
    }
}

void Ball::ProcessHit() {
    StopAllBallRoutines();
    GameData& d = *gameData;
    if (Target* target = myTarget.Get()) {
        if (isBomb) {
            target->BombHit(this);
        } else if (perfectHit) {
            SpawnEffect(perfectHitParticle, GetTransform().Position());
            target->PerfectHit(this);
        } else {
            target->ProcessHit(this);
        }
    }
    if (isLastBall && gameCore) gameCore->LastBallHitted();
    if (targetHitParticle) {
        engine::Object* at = body.Get() ? body.Get() : &GetObject();
        SpawnEffect(isCounterHitBall && d.targetCounterHitParticle ? d.targetCounterHitParticle : targetHitParticle,
                    at->transform.Position());
    }
    if (AudioManager* audio = d.audioManager.Get()) audio->PlayTargetHit();
    if (engine::Object* fire = perfectFire.Get()) {
        // The flame outlives the ball: it stops emitting and fades where the ball hit.
        for (engine::ParticleSystem* ps : fire->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(false);
        for (engine::Object* child : fire->transform.Children()) engine::Destroy(child);
        fire->transform.SetParent(d.ParticleParent.Get(), true);
    }
    if (Target* target = myTarget.Get()) ExplodeHittedBodies(target->GetObject());
    GetObject().SetActive(false);
}

void Ball::ExplodeHittedBodies(engine::Object& root) {
    const bool castles = gameData && gameData->currentEnemies == GameData::IsCastle;
    const engine::Vector3 centre = GetTransform().Position();
    const std::vector<engine::Object*> children = root.transform.Children();
    for (engine::Object* child : children) {
        if (!child->ActiveInHierarchy()) continue;
        engine::Rigidbody* piece = child->GetComponent<engine::Rigidbody>();
        if (!piece) {
            if (child->transform.ChildCount() > 0) ExplodeHittedBodies(*child);
            continue;
        }
        const float d = engine::Distance(child->transform.Position(), centre);
        if (d >= explosionRadius) continue;
        child->transform.SetParent(nullptr, true);
        // Castle stones keep their shapes and tumble over each other; other wrecks fall through.
        if (!castles)
            if (engine::Collider* shape = child->GetComponent<engine::Collider>()) shape->SetEnabled(false);
        piece->isKinematic = false;
        piece->AddTorque(RandomUnitVector() * kPieceTorque);
        piece->AddExplosionForce(explosionImpulse * 3.0f / (d + 0.1f), centre, explosionRadius, 1.0f,
                                 engine::ForceMode::Impulse);
        piece->useGravity = true;
        ObjectFader* fader = child->GetComponent<ObjectFader>();
        if (!fader) fader = &child->AddComponent<ObjectFader>();
        fader->Fade(kPieceFadeTime, kPieceFadeDelay);
        if (Target* target = myTarget.Get()) target->TryDestroyCannon(child);
    }
}

engine::Routine Ball::DisableDragonAnimatorDelayed() {
    co_await engine::WaitGameTime{kDragonDeathDelay};
    DisableDragonAnimator();
}

void Ball::DisableDragonAnimator() {
    if (Target* boss = gameData ? gameData->CurrentBossShip.Get() : nullptr)
        if (auto* animator = boss->GetObject().GetComponentInChildren<engine::AnimationController>())
            animator->SetBool("Fly Idle", false);
    // not yet built: the boss-fight bar; a fight it does not report passed is stopped here.
}

void Ball::BackHitBounce() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayMissHit();
    MissHitVfx();
    wasHitted = true;
    if (engine::Rigidbody* rb = RigidBody()) {
        rb->constraints = engine::RigidbodyConstraints::None;
        rb->useGravity = false;
        rb->SetVelocity(engine::ClampMagnitude(rb->Velocity() * 1000.0f, kBackHitSpeed));
    }
}

void Ball::BounceWeak() {
    StopTokenParticles();
    if (gameData->isOnBoardingLevel) {
        wasHitted = true;
        GetObject().SetLayer(kLayerHit);
    } else {
        SetColliderEnabled(false);
        Destroy(4.0f);
    }
    wasHitted = true;
    if (engine::Rigidbody* rb = RigidBody()) {
        rb->useGravity = true;
        rb->constraints = engine::RigidbodyConstraints::None;
        const float f = gameData->RandomBallBounceWeakForce();
        rb->SetVelocity(engine::Vector3(rb->Velocity().x, 0.0f, 0.0f) + engine::Vector3(0.0f, -0.2f, 1.0f) * f);
    }
    StopRoutine(directionCorrectionRoutine);
}

// ===== Removal =====

void Ball::Destroy(float pause) {
    SetColliderEnabled(false);
    if (!GetObject().ActiveInHierarchy() || destroyRoutine.Running() || destroyAnimFinished_) return;
    destroyRoutine = StartRoutine(DestroyAnimRoutine(pause));
}

engine::Routine Ball::DestroyAnimRoutine(float pause) {
    SetColliderEnabled(false);
    co_await engine::WaitGameTime{pause};
    engine::Transform& t = GetTransform();
    const engine::Vector3 scale0 = t.LocalScale();
    engine::TrailRenderer* trail = _trail.Get();
    const float width0 = trail ? trail->widthMultiplier : 0.0f;
    engine::Object* token = currentToken.Get();
    const engine::Vector3 tokenScale0 = token ? token->transform.LocalScale() : engine::Vector3(0.0f);
    float elapsed = 0.0f;
    while (elapsed < destroyTimer) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        const float k = destroyTimer > 0.0f ? engine::Clamp01(elapsed / destroyTimer) : 1.0f;
        t.SetLocalScale(engine::Lerp(scale0, engine::Vector3(0.0f), k));
        if ((trail = _trail.Get())) trail->widthMultiplier = engine::Lerp(width0, 0.0f, k);
        if ((token = currentToken.Get())) token->transform.SetLocalScale(engine::Lerp(tokenScale0, engine::Vector3(0.0f), k));
    }
    t.SetLocalScale(engine::Vector3(0.0f));
    if ((trail = _trail.Get())) trail->widthMultiplier = 0.0f;
    StopRoutine(magnetToTargetRoutine);
    destroyAnimFinished_ = true;
    GetObject().SetActive(false);
}

void Ball::Fall() {
    if (engine::Rigidbody* rb = RigidBody()) {
        rb->SetVelocity(engine::Vector3(0.0f));
        rb->isKinematic = false;
        rb->useGravity = true;
    }
    SetColliderEnabled(false);
    StopRoutine(magnetToTargetRoutine);
    StopRoutine(destroyRoutine);
    if (GetObject().ActiveInHierarchy()) StartRoutine(ExplodeAndDeactivate());
}

engine::Routine Ball::ExplodeAndDeactivate() {
    co_await engine::WaitGameTime{kFallBurstDelay};
    if (!GetObject().ActiveInHierarchy()) co_return;
    engine::Rigidbody* rb = RigidBody();
    SpawnEffect(targetHitParticle, rb ? rb->Position() : GetTransform().Position());
    GetObject().SetActive(false);
}

void Ball::ResetState() {
    GetObject().SetLayer(kLayerInPlay);
    wasHitted = false;
    SetColliderEnabled(true);
    if (engine::Rigidbody* rb = RigidBody()) {
        rb->SetVelocity(engine::Vector3(0.0f));
        rb->SetAngularVelocity(engine::Vector3(0.0f));
        rb->useGravity = false;
    }
    // A ball handed out before its creation hook ran still has its template's scale.
    if (created_) GetTransform().SetLocalScale(m_startScale);
    StopTokenParticles();
    // A new flight starts clean: a reused ball must shrink away again after a weak bounce, must
    // not keep the curve or burst aim of an earlier flight, and must not count as perfect from a
    // sweet spot it was switched off in (no trigger exit arrives for a deactivated ball).
    destroyAnimFinished_ = false;
    StopRoutine(destroyRoutine);
    isCurvedBall = false;
    isInSequence = false;
    pushVectorInSequence = engine::Vector3(0.0f);
    wasHittedByPerfect = false;
    swerves_ = 0;
    if (engine::TrailRenderer* trail = _trail.Get()) {
        trail->widthMultiplier = trailWidth_;
        trail->Clear();
    }
    launchPending_ = GetObject().ActiveInHierarchy();
}

void Ball::StopAllBallRoutines() {
    StopAllRoutines();
}

// ===== Effects =====

void Ball::HitVfx() {
    StopTokenParticles();
    if (hittedToken) AttachToken(hittedToken);
    StopRoutine(directionCorrectionRoutine);
    SpawnEffect(hitVfx, GetTransform().Position());
}

void Ball::MissHitVfx() {
    StopTokenParticles();
    StopRoutine(directionCorrectionRoutine);
    SpawnEffect(missHitVfx, GetTransform().Position());
}

void Ball::AttachToken(const engine::TemplateRef& token) {
    // The token it replaces has stopped emitting; it goes once its last particles have faded.
    if (engine::Object* previous = currentToken.Get()) engine::Destroy(previous, kReplacedTokenLifetime);
    engine::Object* at = body.Get() ? body.Get() : &GetObject();
    currentToken = &engine::Instantiate(token, at->transform.Position(), engine::kIdentity, &GetObject());
}

void Ball::StopTokenParticles() {
    if (engine::Object* token = currentToken.Get())
        for (engine::ParticleSystem* ps : token->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(false);
}

void Ball::SpawnEffect(const engine::TemplateRef& effect, const engine::Vector3& position,
                       engine::Object* parent) const {
    if (!effect) return;
    if (!parent && gameData) parent = gameData->ParticleParent.Get();
    engine::Instantiate(effect, position, engine::kIdentity, parent);
}

void Ball::SetColliderEnabled(bool enabled) {
    if (engine::Collider* c = BallCollider()) c->SetEnabled(enabled);
}
