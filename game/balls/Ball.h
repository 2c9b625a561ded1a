#pragma once
// One projectile: an ordinary ball, a bomb, a coin ball, a festive ball or a boss-rage ball, all
// driven by this class and told apart by the flags their templates set. It covers a ball from the
// moment the spawner hands it out until it touches the bat or is lost: the launch from a cannon
// towards the batter, its speed, the small course correction every frame (and one sharp swerve for
// a curved ball), and what every contact does.
//
// The ball is a rigid body of the physics engine: the code sets its velocity, gravity and
// constraints; the engine integrates and reports contacts. Layers: 9 in play, 14 once hit.
// Units: seconds of game time, world units, world units per second.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
class Rigidbody;
class Collider;
class TrailRenderer;
struct Collision;
}  // namespace engine

class GameData;
class GameCore;
class Target;
class Boy;

class Ball : public engine::Component {
public:
    // Physics layers of a ball in play and of a ball that has been hit.
    static constexpr int kLayerInPlay = 9;
    static constexpr int kLayerHit = 14;

    // ===== Operations =====
    // The spawner launches the ball from a target: its first update aims it at the batter.
    // `height` is the batter's height taken when spawning started (kept for the caller's record).
    void StartPushFromTarget(float height);
    // Puts a pooled ball back into its launch state before it is handed out again.
    void ResetState();
    // The end of a zone: the ball drops and bursts 0.2 s of game time later.
    void Fall();
    // Shrinks the ball away after `pause` seconds of game time, then deactivates it. Does nothing
    // while an animation is pending or after one has run to its end (until ResetState).
    void Destroy(float pause);
    // The bat's strong bounce: the ball is reported as a return and flies into a target.
    void BounceStrongTargetMode();
    // The "ForwardHit" cohort's knock-away when the bat moves backwards at the contact.
    void BackHitBounce();

    // --- the launch and flight, run by the ball itself (public for tests) ---
    // Sets isCurvedBall by chance for the "NewProjectiles" cohort; never clears it.
    void CheckCurveBall();
    // Free mode pushes straight back; target mode aims at the batter.
    void CheckForStartPush();
    // Random spin at launch.
    void Rotate();
    // Aims at the batter, sets the speed and starts the course correction.
    void PushToPlayer();
    // The side offset (w * sign, 0, 0) of the aim point; halved in a boss fight except on the
    // onboarding level; zero for a boss-rage ball.
    engine::Vector3 CheckMissDistance(float sign) const;
    // Launch speed in world units per second (uniform draw times the level's factor).
    float CalculateSpeed() const;
    // Free-mode push along -z.
    void PushForward();
    // Deflects the ball without returning it.
    void BounceWeak();
    // A bomb explodes on the batter.
    void BombBallHit();
    // An ordinary ball damages the batter.
    void OrdinarHit();
    // --- the counter-hit watch (started at launch; see docs/counter-hit.md) ---
    // Marks this ball as the one a press strikes back: its marker, and the explanation while the
    // tutorial lasts. Nothing when it is marked already.
    void PerformCanCounterHit();
    // Ends the chance of a counter hit on this ball: the marker goes, the mark is cleared.
    void StopCanCounterHit();
    // Ends the watch itself (the ball passed behind the batter): the chance ends and a shown
    // explanation is hidden.
    void StopCounterHitChecking();
    // One frame of the watch (the routine's body; public for tests).
    void CounterHitCheck();
    // Effects of a hit and of a hit from behind.
    void HitVfx();
    void MissHitVfx();
    // Stops every routine of the ball (course correction, counter-hit watch, destroy animation...).
    void StopAllBallRoutines();

    // --- the return flight, run by the ball itself (public for tests) ---
    // A perfect return: the batter's perfect display, the short slow motion, the fire on the ball.
    void PerfectHit();
    // A return while the fever bar is one step from full or full: counts as perfect, fire on.
    void PerfectEnergyHit();
    // Picks the target (preferring the one at the x the ball heads for), charges it one hit and
    // starts the homing; with no target left the ball shrinks away.
    void CalculateAndPushToNearestTarget();
    // The ball reached its target's depth: damage, effects, pieces blown off, gone.
    void ProcessHit();
    // Tears the rigid pieces below `root` within explosionRadius of the ball off the target.
    void ExplodeHittedBodies(engine::Object& root);
    // The dragon's death motion has run: its idle flight ends.
    void DisableDragonAnimator();

    // ===== Fields (defaults of a new ball; "template" values come from the ball's template) =====
    bool pushOnStart = false;             // free mode: push straight back at launch
    bool pushOnStartToPlayerPos = false;  // target mode: aim at the batter at launch
    engine::TemplateRef smokeParticle;    // template: spawned where the ball leaves a cannon
    engine::TemplateRef perfectHitParticle;  // template: effect of a perfect return
    engine::TemplateRef targetHitParticle;   // template: effect of a target hit (and of Fall)
    float destroyTimer = 0.5f;               // seconds of the shrink animation
    engine::Ref<engine::Object> perfectFire;  // template: fire effect child, on for a fever return
    bool perfectHit = false;                 // the return counts as perfect for the target
    engine::TemplateRef hitVfx;              // template: effect when the ball is hit
    engine::TemplateRef missHitVfx;          // template: effect when the ball is hit from behind
    engine::Vector3 rotationVector{1.0f, 1.0f, 1.0f};  // per-axis weights of the launch spin
    engine::Ref<engine::TrailRenderer> _trail;          // template: its width shrinks with the ball
    engine::Ref<engine::Object> body;                   // template: the visible body
    float explosionRadius = 3.0f;    // world units: target pieces within are blown off
    float explosionImpulse = 300.0f;  // base impulse of that blast
    engine::TemplateRef notHittedToken;  // template: token while incoming
    engine::TemplateRef hittedToken;     // template: token after being hit
    engine::TemplateRef lastHitToken;    // template: token as the level's last ball
    engine::Ref<engine::Object> currentToken;            // the token attached now
    engine::Ref<engine::Object> currentCounterHitToken;  // marker while the ball can be counter-hit
    bool isLastBall = false;      // this returned ball is the last one the zone needs
    bool isBossRageBall = false;  // template: kind flag
    bool isBomb = false;          // template: kind flag
    bool isBonusBall = false;     // template: kind flag (coin ball)
    bool wasHittedByPerfect = false;  // the ball is inside a perfect-hit zone
    engine::Ref<Target> myTarget;     // the target the returned ball flies to
    engine::Vector3 pushVectorInSequence{0.0f};  // burst direction set by the spawner
    bool isInSequence = false;      // the ball belongs to a burst
    bool isCounterHitBall = false;  // selects the counter-hit target effect
    bool wasHitted = false;         // the decisive contact happened; later contacts are ignored
    bool isCurvedBall = false;      // the ball will swerve once on its way
    bool isStarted = false;         // the ball has run its first launch
    engine::Vector3 m_startScale{1.0f};  // taken at creation; restored by ResetState
    engine::Vector3 ballVelocity{0.0f};  // velocity right after the launch push
    engine::Vector3 hitPos{0.0f};        // position at the last contact

    // Running routines of the ball.
    engine::RoutineHandle destroyRoutine;
    engine::RoutineHandle directionCorrectionRoutine;
    engine::RoutineHandle magnetToTargetRoutine;
    engine::RoutineHandle counterHitChecker;
    engine::RoutineHandle activateColliderDelayed;

    // --- state read by tests and by the pool ---
    // A destroy animation ran to its end since the last hand-out.
    bool DestroyAnimationFinished() const { return destroyAnimFinished_; }
    // The launch runs on the next update.
    bool LaunchPending() const { return launchPending_; }
    // Times the curved ball swerved in this flight (0 or 1).
    int SwerveCount() const { return swerves_; }

    // The spawner took the ball out of its pool for good (a return by the bat): it is
    // destroyed once it is deactivated, at once when it already is.
    void MarkLeftPool();
    bool LeftPool() const { return leftPool_; }

    engine::Rigidbody* RigidBody() const;
    engine::Collider* BallCollider() const;

    // --- physics notifications ---
    void OnContactEnter(const engine::Collision& collision) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    // The launch sequence on the first update after a hand-out.
    void Launch();
    engine::Routine SlightCorrectMoveVectorToPlayer(engine::Vector3 horizontalOffset);
    engine::Routine DestroyAnimRoutine(float pause);
    engine::Routine ExplodeAndDeactivate();
    // The return after the strong bounce, in the same physics step.
    void BounceStrongTargetModeAfterDelay();
    // Steers the returned ball onto `goal`, keeping its speed, until it reaches the goal's depth.
    engine::Routine MagnetToTarget(engine::Ref<engine::Object> goal);
    // The onboarding level's returned ball may collide again after a short while.
    engine::Routine ActivateColliderDelayed();
    engine::Routine DisableDragonAnimatorDelayed();
    // The counter-hit watch: CounterHitCheck every frame until the ball is behind the batter.
    engine::Routine CounterHitChecker();
    // The bat met the marked ball during a counter-hit swing: the tutorial moves on.
    void CounterHitStruck();
    // The contact rules by the other object's tag.
    void DispatchContact(const std::string& tag, engine::Object* other, engine::Rigidbody* otherBody);
    // Attaches a fresh instance of a token template at the body's position as currentToken.
    void AttachToken(const engine::TemplateRef& token);
    void StopTokenParticles();
    void SpawnEffect(const engine::TemplateRef& effect, const engine::Vector3& position,
                     engine::Object* parent = nullptr) const;
    void SetColliderEnabled(bool enabled);
    // The aim point beside the batter: his position raised by BallTargetOffsetY + 0.5.
    engine::Vector3 AimPoint() const;
    engine::Vector3 BoyPosition() const;
    bool BoyIsAlive() const;

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    bool created_ = false;  // the creation hook has run (m_startScale is known)
    bool launchPending_ = false;
    bool destroyAnimFinished_ = false;
    bool leftPool_ = false;
    float trailWidth_ = 1.0f;  // the trail's width multiplier at creation
    int swerves_ = 0;
    bool watching_ = false;  // the counter-hit watch runs
};
