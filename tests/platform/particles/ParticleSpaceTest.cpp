// Local-space particles ride along with the emitter; world-space ones stay where they were born.
#include "tests/platform/particles/ParticleTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace sq::test {
namespace {

// One particle flying along the emitter's +z at 1 unit per second.
constexpr std::string_view kOneForward = R"({"startLifetime": 100, "startSpeed": 1,
    "shape": {"kind": "cone", "angle": 0, "radius": 0},
    "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}})";

struct SpaceCase {
    const char* space;
    Vec3 storedAfterMove;
    Vec3 worldAfterMove;
};

void PrintTo(const SpaceCase& c, std::ostream* out) {
    *out << c.space;
}

class EmitterMoves : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(EmitterMoves, ParticlesFollowOnlyInLocalSpace) {
    const SpaceCase& c = GetParam();
    ParticleSimulation simulation(
        settingsFrom(std::string(R"({"simulationSpace": ")") + c.space + "\"}", kOneForward));
    simulation.play();
    simulation.update(1.0f, EmitterPose{}, nullptr); // born at the origin, one second along +z
    ASSERT_EQ(simulation.particleCount(), 1);

    // The emitter jumps to x = 5 and turns a quarter to the right, then no time passes.
    EmitterPose moved;
    moved.position = Vec3(5.0f, 0.0f, 0.0f);
    moved.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(0.0f, 1.0f, 0.0f));
    simulation.update(0.0f, moved, nullptr);
    const Particle& particle = simulation.particles()[0];
    EXPECT_NEAR(glm::distance(particle.position, c.storedAfterMove), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(simulation.worldPosition(particle), c.worldAfterMove), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Particles, EmitterMoves,
                         ::testing::Values(SpaceCase{"local", Vec3(0, 0, 1), Vec3(6, 0, 0)},
                                           SpaceCase{"world", Vec3(0, 0, 1), Vec3(0, 0, 1)}),
                         [](const auto& info) { return std::string(info.param.space); });

TEST(ParticleSpace, LocalSpaceScaleStretchesTheParticlesWithTheEmitter) {
    ParticleSimulation simulation(settingsFrom(R"({"simulationSpace": "local"})", kOneForward));
    simulation.play();
    EmitterPose scaled;
    scaled.scale = Vec3(1.0f, 1.0f, 3.0f);
    simulation.update(1.0f, scaled, nullptr);
    EXPECT_NEAR(glm::distance(simulation.worldPosition(simulation.particles()[0]), Vec3(0, 0, 3)), 0.0f,
                1e-5f);
}

class Gravity : public ::testing::TestWithParam<const char*> {};

TEST_P(Gravity, PullsTowardsWorldDownWhicheverWayTheEmitterFaces) {
    ParticleSimulation simulation(settingsFrom(
        std::string(R"({"startSpeed": 0, "gravityModifier": 2, "simulationSpace": ")") + GetParam() + "\"}",
        kOneForward));
    EmitterPose upsideDown;
    upsideDown.position = Vec3(1.0f, 5.0f, 0.0f);
    upsideDown.rotation = glm::angleAxis(glm::radians(180.0f), Vec3(0.0f, 0.0f, 1.0f));
    simulation.play();
    runFor(simulation, 1.0f, 1.0f / 60.0f, upsideDown);
    ASSERT_EQ(simulation.particleCount(), 1);
    const Particle& particle = simulation.particles()[0];
    const Vec3 worldVelocity = GetParam() == std::string("local")
                                   ? upsideDown.transformVector(particle.velocity)
                                   : particle.velocity;
    EXPECT_NEAR(glm::distance(worldVelocity, Vec3(0.0f, -2.0f * 9.81f, 0.0f)), 0.0f, 1e-3f);
    // Stepped in 60 frames, the fall is a little more than the exact 9.81 (v first, then x).
    EXPECT_NEAR(simulation.worldPosition(particle).y, 5.0f - 9.81f * 61.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(simulation.worldPosition(particle).x, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Particles, Gravity, ::testing::Values("local", "world"));

TEST(ParticleSpace, WorldSpaceBirthsSpreadAlongAFastMove) {
    // Ten births in one update while the emitter sweeps from x = 0 to x = 10: a trail, not a clump.
    ParticleSimulation simulation(settingsFrom(
        R"({"simulationSpace": "world", "startLifetime": 100, "startSpeed": 0, "shape": {"kind": "point"},
            "emission": {"rateOverTime": 100}})"));
    simulation.play();
    simulation.update(0.0f, EmitterPose{}, nullptr);
    EmitterPose there;
    there.position = Vec3(10.0f, 0.0f, 0.0f);
    simulation.update(0.1f, there, nullptr);
    ASSERT_EQ(simulation.particleCount(), 10);
    std::vector<float> xs;
    for (const Particle& particle : simulation.particles()) {
        xs.push_back(particle.position.x);
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i], static_cast<float>(i + 1), 1e-3f);
    }
}

} // namespace
} // namespace sq::test
