#pragma once
// Decides when the enemy targets fire, which target fires and what: an ordinary ball, a bomb, a
// coin ball, a festive ball or a burst of balls in a row. It keeps one reusable pool of ball
// objects per kind, so a zone creates no objects while no more than poolSize balls of a kind fly
// at once, places each ball at a cannon and hands it to the ball's own launch.
//
// Two modes: target mode (balls leave the cannons of the zone's targets) and free mode (balls
// appear ballSpawnDistance in front of the batter and are pushed straight at him). The loops count
// game time, so slow motion slows the rate of fire too.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
}

class GameData;
class Ball;
class Target;

class BallSpawner : public engine::Component {
public:
    // ===== Operations =====
    // Starts the ordinary spawning loop (a zone starts, or the batter revives): rebuilds the
    // ordinary pool (and the festive one on a festive level) and takes the batter's height.
    void StartBallSpawning();
    // Starts the bonus-level loop (the ordinary pool is not rebuilt).
    void StartBonusLevelBallSpawning();
    // Stops the running loop; a burst already firing is not stopped.
    void StopBallSpawning();
    // Every active pooled ball drops (Ball::Fall).
    void RemoveExistingBalls();
    // Every pooled ball is deactivated at once (between attempts).
    void HardRemoveExistingBalls();
    // A ball returned by the bat leaves its pool for good (first pool holding it, in the order
    // balls, bombs, coinBalls, xmasBalls); the ball object is destroyed once it is deactivated.
    void RemoveBall(engine::Object& ball);
    // Free mode: the next balls appear on the batter's left (right) edge.
    void SpawnDirectionToLeft();
    void SpawnDirectionToRight();
    // A spawning loop runs.
    bool IsSpawning() const { return ballSpawningRoutine.Running(); }
    // The parent node of every ball object.
    engine::Object* BallParent() const;

    // --- the loop's steps (public for tests) ---
    // Seconds of game time until the next shot.
    float CalculateTimer() const;
    // One shot from a random target (or the onboarding / festive spawn point).
    void SpawnBallAtRandomTarget();
    // One ordinary ball from the bonus ship.
    void SpawnBonusBallAtRandomTarget();
    // Free mode: one ball in front of the batter.
    void SpawnBall();
    // The cannon position of the next shot from the boss ship or a random alive target; none
    // when neither exists (the shot is then not fired).
    std::optional<engine::Vector3> CalculateSpawnPoint() const;
    // Bomb, coin ball or ordinary ball at the position (evaluates isBombShot first, always).
    Ball* ChooseBallOrBomb(const engine::Vector3& position);
    // The first inactive object of a pool, reset and placed; a new one from the template when
    // every object flies. Returns nullptr only when no template is set.
    Ball* GetBallFromPool(std::vector<engine::Ref<engine::Object>>& pool, const engine::TemplateRef& source,
                          const engine::Vector3& position);
    Ball* GetFreeBall(const engine::Vector3& position);
    Ball* GetFreeBomb(const engine::Vector3& position);
    Ball* GetFreeCoinBall(const engine::Vector3& position);
    Ball* GetFreeXmasBall(const engine::Vector3& position);
    // Destroys and refills the ordinary pool with poolSize inactive balls.
    void RefillBallsPool();
    // One ball of a burst from `cannon` along the burst direction `direction`.
    void SequentialBallSpawn(engine::Object& cannon, const engine::Vector3& direction);

    // ===== Fields =====
    engine::Ref<engine::Object> ballParent;  // parent of every ball object (none: the scene root)
    float ballSpawnDistance = 35.0f;         // free mode: world units in front of the batter (+z)
    int poolSize = 30;                       // objects created when a pool is filled
    engine::Ref<GameData> gameData;          // the tuning record, fetched at creation
    // The four pools.
    std::vector<engine::Ref<engine::Object>> balls;
    std::vector<engine::Ref<engine::Object>> bombs;
    std::vector<engine::Ref<engine::Object>> coinBalls;
    std::vector<engine::Ref<engine::Object>> xmasBalls;
    engine::RoutineHandle ballSpawningRoutine;    // the running loop; at most one runs
    engine::RoutineHandle sequentialShotRoutine;  // the burst started last
    int ifBorderThenSpawnThisAmountToOppositeDirecton = 5;  // free mode
    int needToSpawnLeftAmount = 0;   // free mode: balls still to place on the left edge
    int needToSpawnRightAmount = 0;  // free mode: balls still to place on the right edge
    float ballSpawnHeight = 0.0f;    // the batter's y taken when spawning starts
    bool isTargetMode = true;        // target mode (true) or free mode

protected:
    void OnCreate() override;

private:
    // Takes the tuning record and fills the pools on first use; false without a record.
    bool Ready();
    engine::Routine BallSpawningRoutine();
    engine::Routine BonusLevelBallSpawningRoutine();
    engine::Routine SequentialShots();
    // The cannon of a burst, or nullptr.
    engine::Object* CaclulateSequentialShotPos() const;
    // Firing is allowed in the ordinary loop.
    bool CanFire() const;
    void FillPool(std::vector<engine::Ref<engine::Object>>& pool, const engine::TemplateRef& source);
    void ClearPool(std::vector<engine::Ref<engine::Object>>& pool);
    engine::Object& CreatePooled(const engine::TemplateRef& source, const engine::Vector3& position);
    engine::Vector3 BoyPosition() const;

    bool poolsFilled_ = false;
};
