#pragma once
// A particle effect: what a renderer needs to draw it, and its play state.
// Playing, stopping and the play state work the same with or without the particle
// simulation; the simulation itself runs only where something will draw it (a static switch,
// off by default, so headless runs spend nothing on it).
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/graphics/color.h"

namespace engine {

enum class SimulationSpace { Local, World };
// How a renderer draws each particle: a soft round spot, or a four-pointed glint.
enum class ParticleShape { Spot, Sparkle };

class ParticleSystem final : public Behaviour<ParticleSystem> {
  public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        Color color;
        float size = 1;
        float age = 0;
        float lifetime = 1;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    // Settings, read when particles are born (changing them affects later particles).
    Color startColor = Color::white();
    float startLifetime = 5;  // seconds
    float startSpeed = 5;     // units per second, outwards from the centre
    float startSize = 1;
    float duration = 5;  // seconds of emission for one play of a non-looping effect
    bool loop = true;
    bool playOnAwake = false;
    float emissionRate = 10;  // particles per second while emitting
    int burstCount = 0;       // particles born at once when a play starts
    float shapeRadius = 1;    // particles are born inside a sphere of this radius
    float gravityModifier = 0;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ParticleShape shape = ParticleShape::Spot;
    // Size at the end of a particle's life, as a share of its start size.
    float endSizeShare = 1;

    // Starts emitting from the beginning; does nothing while already playing.
    void Play();
    // Stops emitting; particles already born live out their lifetime.
    void Stop();
    // Removes every particle at once.
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    // Playing, or particles of an earlier play still alive.
    bool IsAlive() const;
    // Seconds since the current play started.
    float time() const { return time_; }

    // Particles born and alive; always empty while the simulation is off.
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    static void SetSimulationEnabled(bool enabled);
    static bool simulationEnabled();

    // Advances the effect by `seconds` of game time (the frame does this on its own).
    void Simulate(float seconds);

    void Awake() override;
    void Update() override;

  private:
    void Emit(int count);

    bool playing_ = false;
    float time_ = 0;
    float aliveFor_ = 0;  // seconds the latest particle born may still live
    float emitDebt_ = 0;
    std::vector<Particle> particles_;
    std::minstd_rand random_{0x9e3779b9u};
};

}  // namespace engine
