// Play, stop, simulation speed and the written lifetime: when particles are born and when they die.
#include "tests/platform/particles/ParticleTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace sq::test {
namespace {

// Checks when particles die and how they change while they live, using particles that stand still
// so that time is the only thing acting on them. The tests drive a simulation in fixed steps,
// through play(), stop(), changes of speed and direct writes to live particles, and then look at
// the count or the particle fields. Births happen inside update(), so a test has to run at least
// one step before it can read or write a particle. This constant is the base that each test's own
// settings are laid over.
constexpr std::string_view kStill = R"({"startSpeed": 0, "shape": {"kind": "point"}})";

TEST(ParticleLifetime, StopLetsLiveParticlesFinish) {
    ParticleSimulation simulation(
        settingsFrom(R"({"startLifetime": 1, "emission": {"rateOverTime": 10}})", kStill));
    simulation.play();
    runFor(simulation, 0.5f);
    ASSERT_EQ(simulation.particleCount(), 5);

    simulation.stop();
    EXPECT_FALSE(simulation.isPlaying());
    EXPECT_TRUE(simulation.isAlive());
    int frames = 0;
    int previous = simulation.particleCount();
    // The frame cap ends the loop if particles fail to die, and the checks after it then report
    // the failure.
    while (simulation.isAlive() && frames < 600) {
        simulation.update(1.0f / 60.0f, {}, nullptr);
        // Comparing with the previous frame catches a late birth even when another particle's
        // death would hide it in the final count.
        EXPECT_LE(simulation.particleCount(), previous) << "no particle is born after stop()";
        previous = simulation.particleCount();
        ++frames;
    }
    EXPECT_EQ(simulation.particleCount(), 0);
    EXPECT_FALSE(simulation.isAlive());
    // The youngest was born at the stop with a whole second to live.
    EXPECT_NEAR(frames, 60, 1);
}

// The second play() comes at 0.5 s. Had it restarted the cycle, the burst at 0 would fire again
// and the count at 1.05 s would be 10; going on undisturbed gives 5 + 3 = 8.
TEST(ParticleLifetime, PlayWhilePlayingLetsTheCycleGoOn) {
    ParticleSimulation simulation(settingsFrom(
        R"({"duration": 10, "startLifetime": 100,
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 5}, {"time": 1, "count": 3}]}})",
        kStill));
    simulation.play();
    runFor(simulation, 0.5f);
    ASSERT_EQ(simulation.particleCount(), 5);

    simulation.play();
    runFor(simulation, 0.55f);
    EXPECT_TRUE(simulation.isPlaying());
    EXPECT_EQ(simulation.particleCount(), 8)
        << "the burst at 0 s must not fire again, the one at 1 s on time";

    simulation.stop();
    simulation.play();
    simulation.update(1.0f / 60.0f, {}, nullptr);
    // The 8 live particles outlast the stop because they have 100 s to live, and the fresh cycle's
    // first burst adds 5, making 13.
    EXPECT_EQ(simulation.particleCount(), 13) << "play() after stop() starts a fresh cycle";
}

// The frame count is 60 / speed: speed 6 ages a particle by 0.1 s a frame, so a life of 1 s is
// over in 10 frames.
struct SpeedCase {
    float speed;
    int framesToDie; // at 60 frames a second, for particles of 1 s
};

void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << "speed " << c.speed;
}

class SimulationSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SimulationSpeed, AgesParticlesThatMuchFaster) {
    ParticleSimulation simulation(settingsFrom(
        R"({"startLifetime": 1, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 10}]}})",
        kStill));
    simulation.setSimulationSpeed(GetParam().speed);
    simulation.play();
    int frames = 0;
    // The body must run before the condition is tested, because no particle exists until the first
    // update fires the burst.
    do {
        simulation.update(1.0f / 60.0f, {}, nullptr);
        ++frames;
        if (frames == 1) {
            ASSERT_EQ(simulation.particleCount(), 10);
        }
    } while (simulation.particleCount() > 0 && frames < 1000);
    // One frame of leeway covers rounding in the summed steps, which can move the death to a
    // neighbouring frame.
    EXPECT_NEAR(frames, GetParam().framesToDie, 1);
}

INSTANTIATE_TEST_SUITE_P(Particles, SimulationSpeed,
                         ::testing::Values(SpeedCase{1.0f, 60}, SpeedCase{6.0f, 10}, SpeedCase{0.5f, 120}));

TEST(ParticleLifetime, WrittenLifetimeBelowZeroRemovesExactlyThatParticle) {
    ParticleSimulation simulation(settingsFrom(
        R"({"startLifetime": 10, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 5}]}})",
        kStill));
    simulation.play();
    simulation.update(1.0f / 60.0f, {}, nullptr);
    ASSERT_EQ(simulation.particleCount(), 5);
    // Mark each particle by where it stands; they do not move.
    for (std::size_t i = 0; i < simulation.particles().size(); ++i) {
        simulation.particles()[i].position = Vec3(static_cast<float>(i), 0.0f, 0.0f);
    }
    // A write through particles() reaches the simulation's own storage; the removal itself waits
    // for the next update.
    simulation.particles()[1].remainingLifetime = -1.0f;

    simulation.update(1.0f / 60.0f, {}, nullptr);
    ASSERT_EQ(simulation.particleCount(), 4);
    std::vector<float> left;
    for (const Particle& particle : simulation.particles()) {
        left.push_back(particle.position.x);
    }
    // Sorted so that the check is about which particles are left and not about the order in which
    // they are stored.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<float>{0.0f, 2.0f, 3.0f, 4.0f}));
}

// With speed 0 no time passes, so the removal cannot come from ageing: update() has to drop a
// particle with no lifetime left even when its step is zero.
TEST(ParticleLifetime, WrittenZeroLifetimeDiesEvenWhenFrozen) {
    ParticleSimulation simulation(settingsFrom(
        R"({"startLifetime": 10, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]}})",
        kStill));
    simulation.play();
    simulation.update(1.0f / 60.0f, {}, nullptr);
    // The freeze comes after the first update, since a frozen system would not have fired the
    // burst and there would be nothing to write to.
    simulation.setSimulationSpeed(0.0f);
    simulation.particles()[0].remainingLifetime = 0.0f;
    simulation.update(1.0f / 60.0f, {}, nullptr);
    EXPECT_EQ(simulation.particleCount(), 2);
}

// Size and colour are the starting value times the curve at the current share of life. At half
// life size is 2 x 1 and green 0.5 x 0.5 = 0.25; at three quarters the size curve lies midway
// between 1 and 0.5, giving 2 x 0.75 = 1.5, and green is 0.5 x 0.25 = 0.125.
TEST(ParticleLifetime, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleSimulation simulation(settingsFrom(
        R"({"startLifetime": 2, "startSize": 2, "startColor": [1, 0.5, 1, 1],
            "colorOverLifetime": [{"t": 0, "color": "#FFFFFFFF"}, {"t": 1, "color": [0, 0, 0, 0]}],
            "sizeOverLifetime": [{"t": 0, "value": 0}, {"t": 0.5, "value": 1}, {"t": 1, "value": 0.5}],
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}})",
        kStill));
    simulation.play();
    runFrames(simulation, 4, 0.25f); // half its life
    ASSERT_EQ(simulation.particleCount(), 1);
    const Particle& particle = simulation.particles()[0];
    EXPECT_NEAR(particle.size, 2.0f, 1e-4f);
    EXPECT_NEAR(particle.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(particle.color.g, 0.25f, 1e-4f);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-4f);
    // A written colour lasts until the next update, which works it out again from the curve
    simulation.particles()[0].color = Color{0.0f, 1.0f, 0.0f, 1.0f};
    EXPECT_EQ(simulation.particles()[0].color.g, 1.0f);
    simulation.update(0.5f, {}, nullptr); // three quarters
    EXPECT_NEAR(simulation.particles()[0].size, 1.5f, 1e-4f);
    EXPECT_NEAR(simulation.particles()[0].color.r, 0.25f, 1e-4f);
    EXPECT_NEAR(simulation.particles()[0].color.g, 0.125f, 1e-4f);
}

} // namespace
} // namespace sq::test

namespace sq::test {
namespace {

// Paper pieces spin at their own speed and flip over; dots never turn.
TEST(ParticleLifetime, PaperPiecesSpinAndFlipWhileDotsStayStill) {
    ParticleSimulation paper(settingsFrom(
        R"({"renderShape": "paper", "startLifetime": 10, "startRotation": 30, "rotationSpeed": 90,
            "flipSpeed": 0.5, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}})",
        kStill));
    paper.play();
    paper.update(1.0f / 60.0f, {}, nullptr);
    ASSERT_EQ(paper.particleCount(), 1);
    // Taken by value, because the updates that follow change the particle in place.
    const Particle born = paper.particles()[0];
    runFor(paper, 1.0f);
    const Particle later = paper.particles()[0];
    EXPECT_NEAR(later.rotationDegrees, born.rotationDegrees + 90.0f, 0.01f);
    // Adding a turn before fmod keeps the difference positive if the count has wrapped: from 0.7
    // to 0.2 is -0.5, plus 1 is 0.5. From 0.2 to 0.7 is 1.5, which also comes down to 0.5.
    EXPECT_NEAR(std::fmod(later.flipTurns - born.flipTurns + 1.0f, 1.0f), 0.5f, 0.001f);

    ParticleSimulation dots(
        settingsFrom(R"({"emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}})", kStill));
    dots.play();
    runFor(dots, 1.0f);
    ASSERT_EQ(dots.particleCount(), 1);
    // Exact zeros: a dot is neither given a starting angle nor turned while it ages.
    EXPECT_EQ(dots.particles()[0].rotationDegrees, 0.0f);
    EXPECT_EQ(dots.particles()[0].flipTurns, 0.0f);
}

} // namespace
} // namespace sq::test
