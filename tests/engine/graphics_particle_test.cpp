/*
 * Checks play state, emission and particle lifetimes of ParticleSystem. Most tests step an effect
 * by hand in slices of 0.05 s, while the last one lets world frames drive it. A static switch
 * decides whether particles are really made; with it off, the effect still follows its play and
 * alive state over time but holds no particles. That switch outlives a test, so the fixture turns
 * it off after each one.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/graphics/particle_system.h"

namespace engine {
namespace {

class ParticleTest : public ::testing::Test {
  protected:
    void TearDown() override { ParticleSystem::SetSimulationEnabled(false); }
    ParticleSystem& Make() {
        auto& effect = world.CreateGameObject("effect").AddComponent<ParticleSystem>();
        effect.loop = false;
        effect.duration = 1;
        effect.startLifetime = 0.5f;
        effect.emissionRate = 20;
        return effect;
    }
    void Run(ParticleSystem& effect, float seconds) {
        // Adding 0.5 rounds to the nearest step count, since a float quotient just under 18 for
        // 0.9 s would otherwise be cut to 17.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) effect.Simulate(0.05f);
    }
    World world;
};

TEST_F(ParticleTest, ANonLoopingPlayEmitsForItsDurationThenLivesOutItsParticles) {
    for (bool simulated : {false, true}) {
        SCOPED_TRACE(simulated);
        ParticleSystem::SetSimulationEnabled(simulated);
        ParticleSystem& effect = Make();
        EXPECT_FALSE(effect.isPlaying());
        effect.Play();
        Run(effect, 0.9f);
        EXPECT_TRUE(effect.isPlaying());
        EXPECT_TRUE(effect.isEmitting());
        effect.Play();  // already playing: no restart
        EXPECT_NEAR(effect.time(), 0.9f, 1e-4);
        // Now 1.1 s in: past the duration of 1 s, so emission is over, but particles born near the
        // end still have part of their 0.5 s left.
        Run(effect, 0.2f);
        EXPECT_TRUE(effect.isPlaying());
        EXPECT_FALSE(effect.isEmitting());
        // At 1.6 s even a particle born at the 1 s mark has died, which ends the play.
        Run(effect, 0.5f);
        EXPECT_FALSE(effect.isPlaying());
        EXPECT_FALSE(effect.IsAlive());
        EXPECT_EQ(effect.particleCount(), 0);
    }
}

TEST_F(ParticleTest, StopEndsThePlayAtOnceWhileBornParticlesLiveOn) {
    ParticleSystem& effect = Make();
    effect.loop = true;
    effect.Play();
    Run(effect, 3);
    EXPECT_TRUE(effect.isPlaying());
    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(effect.IsAlive());
    // Exactly one lifetime, enough for the youngest particle born before the stop to expire.
    Run(effect, 0.5f);
    EXPECT_FALSE(effect.IsAlive());
    // Playing again starts from the beginning.
    effect.Play();
    EXPECT_FLOAT_EQ(effect.time(), 0);
}

TEST_F(ParticleTest, SimulatedParticlesAreBornAtTheRateInsideTheShapeWithTheStartColour) {
    ParticleSystem::SetSimulationEnabled(true);
    ParticleSystem& effect = Make();
    effect.transform().SetPosition({0, 0, 50});
    // Positions are then absolute, which is why the distance below is measured from the object's
    // place at z = 50.
    effect.simulationSpace = SimulationSpace::World;
    effect.startColor = Color(0.2f, 0.4f, 1, 1);
    effect.shapeRadius = 0.84f;
    // Without speed the particles stay where they were born, so their later positions still show
    // the shape.
    effect.startSpeed = 0;
    effect.burstCount = 5;
    effect.Play();
    // The burst is born inside Play, before any step runs.
    EXPECT_EQ(effect.particleCount(), 5);
    Run(effect, 0.4f);
    // The burst of 5 plus 0.4 s * 20 per second = 8 from the flow.
    EXPECT_EQ(effect.particleCount(), 5 + 8);
    for (const auto& p : effect.particles()) {
        EXPECT_LE(glm::distance(p.position, Vector3(0, 0, 50)), 0.84f + 1e-5f);
        EXPECT_EQ(p.color, effect.startColor);
    }
    Run(effect, 0.15f);
    // 0.55 s in: the burst and the first particle of the flow have lived their 0.5 s.
    EXPECT_EQ(effect.particleCount(), 11 - 1);
    effect.maxParticles = 4;
    effect.Clear();
    effect.burstCount = 50;
    // Play does not restart a playing effect, so it must be stopped first for the new burst to
    // fire.
    effect.Stop();
    effect.Play();
    EXPECT_EQ(effect.particleCount(), 4);
}

TEST_F(ParticleTest, WithTheSimulationOffNoParticlesAreMade) {
    ParticleSystem& effect = Make();
    effect.burstCount = 10;
    effect.Play();
    Run(effect, 0.5f);
    EXPECT_EQ(effect.particleCount(), 0);
    // The effect counts as alive from its timing alone, so game code waiting for it behaves the
    // same without particles.
    EXPECT_TRUE(effect.IsAlive());
}

TEST_F(ParticleTest, PlayOnAwakeStartsWithTheObjectAndRunsInGameTime) {
    GameObject& object = world.CreateGameObject("sparkle");
    // Inactive while the component is added, so playOnAwake can be set before the object wakes.
    object.SetActive(false);
    auto& effect = object.AddComponent<ParticleSystem>();
    effect.playOnAwake = true;
    EXPECT_FALSE(effect.isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(effect.isPlaying());
    world.Frame(0.1);
    world.Frame(0.1);
    EXPECT_NEAR(effect.time(), 0.2f, 1e-5);
    Time::SetTimeScale(0);
    world.Frame(0.1);
    EXPECT_NEAR(effect.time(), 0.2f, 1e-5);
}

}  // namespace
}  // namespace engine
