#pragma once
// The busy play zone the frame benchmarks run: 6 targets, 40 balls in flight, particles and an
// interface canvas. The game's own Target and Ball templates are not used yet; the zone is made of
// the engine objects they consist of (kinematic target bodies of several box parts, dynamic sphere
// balls with continuous collision, particle systems, a canvas with labels and images), so that this
// file is the one place to switch to the game's templates once they exist.
//
// BareBusyZone is the same bodies in Bullet alone (no engine, no components), stepped on the same
// schedule, as the floor the engine's physics layer is measured against.
#include <memory>

#include "engine/core/Engine.h"

namespace bench {

struct BusyZoneSize {
    int targets = 6;
    int partsPerTarget = 4;
    int balls = 40;
};

// Where ball i is thrown from and how fast, for its n-th throw (the same in both zones).
struct Throw {
    engine::Vector3 position;
    engine::Vector3 velocity;
};
Throw ThrowFor(int ball, int throwIndex);
// A ball is thrown again once it leaves this box or has flown for this long.
bool BallIsDone(const engine::Vector3& position, float flightSeconds);
// Where target i is at game time t (they sweep sideways).
engine::Vector3 TargetPosition(int target, double t);

// The engine in the app's headless configuration (audio on the null device, haptics, physics,
// interface) with a 540x960 screen.
std::unique_ptr<engine::Engine> MakeHeadlessEngine();
// Builds the zone into the active scene.
void BuildBusyZone(engine::Scene& scene, const BusyZoneSize& size = {});

// The same bodies in bare Bullet.
class BareBusyZone {
public:
    explicit BareBusyZone(const BusyZoneSize& size = {});
    ~BareBusyZone();
    // What one engine frame of realSeconds does to the bodies: the 0.02 s steps that fall in it.
    void Frame(float realSeconds);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A grid of boxes resting on a ground box (the physics layer's steady bookkeeping), in the engine
// and in bare Bullet.
void BuildRestingBoxes(engine::Scene& scene, int count);
class BareRestingBoxes {
public:
    explicit BareRestingBoxes(int count);
    ~BareRestingBoxes();
    void Step(float seconds);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace bench
