/*
 * Runs a particle emitter: Play starts the clock and any burst, and Update passes each frame's
 * time to Simulate, which ages particles, then emits new ones. The particles themselves exist only
 * while the process-wide simulation switch is on. Timing runs regardless, with aliveFor_ counting
 * down to the last particle's expected death, so IsAlive and the end of a play work without them.
 */
#include "engine/graphics/particle_system.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/time.h"

namespace engine {
namespace {

bool simulation = false;
constexpr float kGravity = -9.81f;

}  // namespace

// Copies the settings only; live particles, the clock and the playing state start fresh.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour<ParticleSystem>(other),
      startColor(other.startColor),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      emissionRate(other.emissionRate),
      burstCount(other.burstCount),
      shapeRadius(other.shapeRadius),
      gravityModifier(other.gravityModifier),
      maxParticles(other.maxParticles),
      simulationSpace(other.simulationSpace),
      shape(other.shape),
      endSizeShare(other.endSizeShare) {}

void ParticleSystem::SetSimulationEnabled(bool enabled) {
    simulation = enabled;
}
bool ParticleSystem::simulationEnabled() {
    return simulation;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling Play during a play does not restart it or repeat the burst.
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() {
    // Particles already born live out their time, and IsAlive stays true until aliveFor_ runs out.
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
    aliveFor_ = 0;
}

bool ParticleSystem::isEmitting() const {
    return playing_ && (loop || time_ < duration);
}

bool ParticleSystem::IsAlive() const {
    return playing_ || aliveFor_ > 0;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    aliveFor_ = std::max(0.0f, aliveFor_ - seconds);
    if (simulation) {
        Vector3 gravity(0, kGravity * gravityModifier * seconds, 0);
        for (Particle& p : particles_) {
            p.age += seconds;
            // Velocity changes before position, so the move already includes this step's gravity.
            p.velocity += gravity;
            p.position += p.velocity * seconds;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    }
    if (!playing_) return;
    float before = time_;
    time_ += seconds;
    // A non-looping play counts only the part of the step inside its duration: from 0.9 s with a
    // 0.25 s step and a duration of 1 s, that is 0.1 s.
    float emitting = loop ? seconds : std::max(0.0f, std::min(time_, duration) - before);
    emitDebt_ += emitting * std::max(0.0f, emissionRate);
    // The fraction carries over, so low rates still emit: at 10 a second, a 0.25 s step owes 2.5
    // and emits 2, and the next owes 3.0 and emits 3.
    int births = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(births);
    if (births > 0) Emit(births);
    // A finished non-looping play ends once its last particle would have died.
    if (!loop && time_ >= duration && aliveFor_ <= 0) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    // This comes before the simulation check so that lifetimes are tracked even when no particles
    // are made.
    aliveFor_ = std::max(aliveFor_, startLifetime);
    if (!simulation) return;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Births beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        Vector3 direction;
        // Redrawing points outside the unit ball avoids favouring the cube's corners, and
        // rejecting tiny vectors keeps normalize from dividing by almost zero.
        do {
            direction = {unit(random_), unit(random_), unit(random_)};
        } while (glm::dot(direction, direction) > 1 || glm::dot(direction, direction) < 1e-6f);
        Vector3 offset = direction * shapeRadius;
        Vector3 outwards = glm::normalize(direction);
        Particle p;
        if (simulationSpace == SimulationSpace::World) {
            // World-space particles are placed once at birth, so they stay behind when the object
            // moves.
            p.position = transform().TransformPoint(offset);
            p.velocity = transform().TransformDirection(outwards) * startSpeed;
        } else {
            p.position = offset;
            p.velocity = outwards * startSpeed;
        }
        p.color = startColor;
        p.size = startSize;
        p.lifetime = startLifetime;
        particles_.push_back(p);
    }
}

}  // namespace engine
