/*
 * Simulates particles on the CPU: each update ages, moves and removes the living ones, then walks
 * the emission clock to add new ones from the rate and the bursts. Play resets that clock and Stop
 * halts it, but particles already alive keep running through Simulate until their lifetime ends.
 * When playback is over and the last particle is gone, the stop action runs once per Play. The
 * const queries at the end turn a stored particle into its current world position, colour and
 * size.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace engine {
namespace {
const Vector3 kGravity(0.0f, -9.81f, 0.0f);
}

ParticleSystem::ParticleSystem() : rng_(Random::Next()) {}

// Affects later draws only. The same seed repeats an effect only if the settings, steps and calls
// also match, since everything random here draws from this one generator.
void ParticleSystem::SetRandomSeed(std::uint32_t seed) { rng_.seed(seed); }

// The divisor is 2^24 - 1, so the largest 24-bit value maps to 1 and both ends of the range can
// occur.
float ParticleSystem::Draw01() { return float(rng_() >> 8) * (1.0f / 16777215.0f); }

float ParticleSystem::DrawRange(const FloatRange& r) { return r.min + (r.max - r.min) * Draw01(); }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnUpdate() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Play(bool withChildren) {
    // A system already playing keeps its clock; the children are still started below.
    if (!playing_) {
        playing_ = true;
        emitting_ = true;
        stopPending_ = true;
        time_ = 0.0f;
        rateAccumulator_ = 0.0f;
        firstStep_ = true;
    }
    if (withChildren)
        for (ParticleSystem* child : GetObject().GetComponentsInChildren<ParticleSystem>(true))
            if (child != this) child->Play(false);
}

// Without clear, living particles finish their lives, and the stop action waits for the last of
// them in Simulate.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
    if (withChildren)
        for (ParticleSystem* child : GetObject().GetComponentsInChildren<ParticleSystem>(true))
            if (child != this) child->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (ParticleSystem* child : GetObject().GetComponentsInChildren<ParticleSystem>(true))
            if (child != this) child->Clear(false);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (withChildren)
        for (ParticleSystem* child : GetObject().GetComponentsInChildren<ParticleSystem>(true))
            if (child != this && child->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap new particles are dropped, not queued, and no random numbers are drawn for them.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vector3 position(0.0f), direction(0.0f, 0.0f, 1.0f);
    auto randomDirection = [&] {
        // Uniform on the sphere: z uniform in [-1, 1], angle uniform.
        const float z = Draw01() * 2.0f - 1.0f, a = Draw01() * 2.0f * kPi, r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Vector3(r * std::cos(a), r * std::sin(a), z);
    };
    switch (shape) {
    case ParticleShape::Point:
        direction = randomDirection();
        break;
    case ParticleShape::Sphere:
        direction = randomDirection();
        // Volume grows with the cube of the radius, so the cube root spreads particles evenly: a
        // draw of 0.125 lands at half the radius, which encloses an eighth of the volume.
        position = direction * (shapeRadius * std::cbrt(Draw01()));
        break;
    case ParticleShape::Cone: {
        // The square root does the same for the disc's area: a draw of 0.25 gives half the radius.
        const float radial = std::sqrt(Draw01()), a = Draw01() * 2.0f * kPi;
        const Vector2 disc(std::cos(a) * radial, std::sin(a) * radial);
        position = Vector3(disc * shapeRadius, 0.0f);
        // Particles from the rim lean out by the full cone angle, those from the centre go straight.
        const float lean = std::tan(Clamp(coneAngle, 0.0f, 89.0f) * kDeg2Rad);
        direction = Normalized(Vector3(disc * lean, 1.0f));
        break;
    }
    }
    Particle p;
    // The floor keeps the divisions by lifetime in CurrentColor and CurrentSize valid. Reordering
    // these draws changes what a given seed produces.
    p.lifetime = std::max(1e-3f, DrawRange(startLifetime));
    const float speed = DrawRange(startSpeed);
    p.size = DrawRange(startSize);
    p.color = startColor;
    // World particles take the transform once, at birth, and stay behind when the object moves;
    // local ones follow it through WorldPosition.
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    particles_.push_back(p);
}

// The range is half-open, so a burst on the border between two steps fires in the later one only.
void ParticleSystem::EmitBurstsBetween(float from, float to) {
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Simulate(float seconds) {
    seconds = std::max(0.0f, seconds);
    // Age and move the living particles first, so a particle born this step starts at age 0.
    const Vector3 gravity = simulationSpace == ParticleSpace::World
                                ? kGravity * gravityModifier
                                : GetTransform().InverseTransformDirection(kGravity) * gravityModifier;
    for (Particle& p : particles_) {
        // Velocity is updated before position: from rest, a 0.1 s step at gravityModifier 1 gives
        // -0.981 and moves the particle -0.0981.
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (playing_ && emitting_) {
        // A zero duration would make every step below zero long, and the loop would never end.
        const float cycle = std::max(duration, 1e-3f);
        float from = time_, remaining = seconds;
        // A zero step still fires the bursts due at the very start of the cycle.
        if (firstStep_ && remaining == 0.0f) EmitBurstsBetween(0.0f, 1e-6f);
        while (remaining > 0.0f && emitting_) {
            // Steps are cut at the cycle's end. With a looping duration of 1, time_ at 0.9 and
            // 0.25 s to run, the steps are 0.1 and 0.15, and time_ ends at 0.15.
            const float step = std::min(remaining, cycle - from);
            const float to = from + step;
            EmitBurstsBetween(firstStep_ ? -1.0f : from, to);
            firstStep_ = false;
            rateAccumulator_ += rateOverTime * step;
            // The fraction carries over: a rate of 10 over 0.25 s gives 2.5, so 2 are emitted now
            // and 3 next time. The small bias stops a sum just short of a whole number from
            // delaying a particle.
            const int due = static_cast<int>(std::floor(rateAccumulator_ + 1e-4f));
            if (due > 0) {
                rateAccumulator_ -= float(due);
                Emit(due);
            }
            remaining -= step;
            // Rounding leaves crumbs of a step after a cycle wraps; they must not fire the next
            // cycle's bursts a frame early.
            if (remaining < 1e-5f) remaining = 0.0f;
            from = to;
            if (from >= cycle - 1e-6f) {
                if (looping) {
                    from = 0.0f;
                    firstStep_ = true;
                } else {
                    // Clearing emitting_ also ends the loop, so the rest of the step emits
                    // nothing.
                    emitting_ = false;
                    playing_ = false;
                }
            }
        }
        time_ = from;
    }
    // Tested after emission, so particles born in the final step delay the stop action until they
    // die.
    if (!playing_ && particles_.empty() && stopPending_) Finish();
}

void ParticleSystem::Finish() {
    stopPending_ = false;
    if (stopAction == ParticleStopAction::Destroy)
        Destroy(&GetObject());
    else if (stopAction == ParticleStopAction::Disable)
        GetObject().SetActive(false);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position : GetTransform().TransformPoint(p.position);
}

Vector4 ParticleSystem::CurrentColor(const Particle& p) const {
    // Below 1 for living particles, because Simulate removes those that reach their lifetime.
    const float life = p.age / p.lifetime;
    return colorOverLifetime.Empty() ? p.color : p.color * colorOverLifetime.Evaluate(life);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    const float life = p.age / p.lifetime;
    return sizeOverLifetime.Empty() ? p.size : p.size * sizeOverLifetime.Evaluate(life);
}

}  // namespace engine
