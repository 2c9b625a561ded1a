#include "game/balls/Ball.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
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
#include "game/world/PlayZone.h"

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
    // not yet built: the return flight into a target (scoring, target choice, homing). Until it
    // lands the returned ball only leaves its pool and play; having left the pool, it is
    // destroyed once deactivated.
    if (gameData)
        if (BallSpawner* spawner = gameData->ballSpawner.Get()) spawner->RemoveBall(GetObject());
    GetObject().SetActive(false);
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
