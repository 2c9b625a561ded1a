#pragma once
// A particle effect: bursts and a steady rate of short-lived particles drawn as camera-facing discs.
// Simulated in OnUpdate with game time; its random stream is seeded from engine::Random when the
// system is made, so a seeded run reproduces every effect.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/ColorGradient.h"

namespace engine {

// A value drawn uniformly between min and max for each particle (a plain number sets both).
struct FloatRange {
    FloatRange(float value = 0.0f) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float min;
    float max;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds of game time into each cycle
    int count = 10;
};

enum class ParticleShape { Point, Sphere, Cone };
enum class ParticleSpace { Local, World };
// What happens to the object once a non-looping system has finished and its last particle died.
enum class ParticleStopAction { None, Disable, Destroy };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second, in the simulation space
    float age = 0.0f;  // seconds
    float lifetime = 1.0f;
    float size = 1.0f;  // diameter in world units at birth
    Vector4 color{1.0f};
};

class ParticleSystem : public Component {
public:
    ParticleSystem();

    // --- main ---
    float duration = 5.0f;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;  // starts playing each time it becomes enabled
    FloatRange startLifetime = 5.0f;  // seconds
    FloatRange startSpeed = 5.0f;     // units per second
    FloatRange startSize = 1.0f;      // world units
    Vector4 startColor{1.0f};
    float gravityModifier = 0.0f;  // multiple of the world's gravity (9.81 down)
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;

    // --- emission ---
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // --- shape: particles start at the origin (Point, random directions), inside a sphere of
    // shapeRadius (moving outwards), or on a disc of shapeRadius moving along +z within coneAngle.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;   // world units
    float coneAngle = 25.0f;    // degrees from +z

    // --- over the life of each particle (0 = birth, 1 = death) ---
    ColorGradient colorOverLifetime;  // multiplies startColor; empty: unchanged
    Curve sizeOverLifetime;           // multiplies the start size; empty: unchanged

    // --- control (withChildren also drives the systems on child objects) ---
    // Starts a new cycle from time 0 unless already playing.
    void Play(bool withChildren = true);
    // Stops emitting; living particles play out (or vanish at once with clear).
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every living particle.
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not.
    void Emit(int count);
    // Advances by seconds of game time (OnUpdate calls this with Time::DeltaTime()).
    void Simulate(float seconds);
    // Replaces the random stream (a system's effect then repeats exactly).
    void SetRandomSeed(std::uint32_t seed);

    // --- state ---
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    // Emitting or with living particles (with children: any of them is).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float PlaybackTime() const { return time_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    // --- what the renderer draws ---
    Vector3 WorldPosition(const Particle& p) const;
    Vector4 CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    float Draw01();
    float DrawRange(const FloatRange& r);
    void EmitOne();
    void EmitBurstsBetween(float from, float to);
    void Finish();

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool playing_ = false;
    bool emitting_ = false;
    bool stopPending_ = false;  // played since the stop action last ran
    float time_ = 0.0f;
    float rateAccumulator_ = 0.0f;
    bool firstStep_ = true;  // bursts at time 0 fire on the first step of a cycle
};

}  // namespace engine
