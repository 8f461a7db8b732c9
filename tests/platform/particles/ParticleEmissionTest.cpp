// How many particles a playing system gives after a while, by rate, bursts, loops and speed.
#include "platform/core/Random.h"
#include "tests/platform/particles/ParticleTestSupport.h"

#include <gtest/gtest.h>

namespace sq::test {
namespace {

// Particles that outlive every case and stand still, so the count is what was emitted.
constexpr std::string_view kLongLived =
    R"({"startLifetime": 1000, "startSpeed": 0, "duration": 100, "shape": {"kind": "point"}})";

// One row: settings laid over kLongLived, then how long to run, the step length, the simulation
// speed and the particle count expected at the end.
struct EmissionCase {
    const char* name;
    const char* settings;
    float seconds;
    float dt;
    float simulationSpeed;
    int expected;
};

void PrintTo(const EmissionCase& c, std::ostream* out) {
    *out << c.name;
}

class EmissionCount : public ::testing::TestWithParam<EmissionCase> {};

// Since nothing dies within a run, the final count equals the number of births, and the same rate
// can be compared across different step lengths.
TEST_P(EmissionCount, MatchesRateAndBursts) {
    const EmissionCase& c = GetParam();
    // The generator is shared by the whole process, so it is seeded here to give a row the same
    // draws whichever tests ran before it.
    Random::global().seed(7);
    ParticleSimulation simulation(settingsFrom(c.settings, kLongLived));
    simulation.setSimulationSpeed(c.simulationSpeed);
    simulation.play();
    runFor(simulation, c.seconds, c.dt);
    EXPECT_EQ(simulation.particleCount(), c.expected);
}

const EmissionCase kEmissionCases[] = {
    {"Rate10For1sAt60fps", R"({"emission": {"rateOverTime": 10}})", 1.0f, 1.0f / 60.0f, 1.0f, 10},
    {"Rate10For1sAt10fps", R"({"emission": {"rateOverTime": 10}})", 1.0f, 0.1f, 1.0f, 10},
    {"Rate10For1sAt50fps", R"({"emission": {"rateOverTime": 10}})", 1.0f, 0.02f, 1.0f, 10},
    {"Rate10For1sInOneStep", R"({"emission": {"rateOverTime": 10}})", 1.0f, 1.0f, 1.0f, 10},
    {"Rate3ForAThirdOfASecond", R"({"emission": {"rateOverTime": 3}})", 1.0f / 3.0f, 1.0f / 60.0f, 1.0f, 1},
    {"FractionalRateCarriesOver", R"({"emission": {"rateOverTime": 7.5}})", 2.0f, 1.0f / 60.0f, 1.0f, 15},
    {"BurstsAddToTheRate",
     R"({"emission": {"rateOverTime": 10, "bursts": [{"time": 0, "count": 5}, {"time": 0.5, "count": 3}]}})",
     1.0f, 1.0f / 60.0f, 1.0f, 18},
    {"BurstsInAnyOrder",
     R"({"emission": {"rateOverTime": 0, "bursts": [{"time": 0.5, "count": 3}, {"time": 0.2, "count": 2}]}})",
     0.3f, 1.0f / 60.0f, 1.0f, 2},
    {"BurstsRepeatEveryLoop",
     R"({"duration": 1, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 4}]}})", 2.5f,
     1.0f / 60.0f, 1.0f, 12},
    {"OneUpdateSpanningLoopsFiresEachBurst",
     R"({"duration": 1, "emission": {"rateOverTime": 0, "bursts": [{"time": 0.5, "count": 4}]}})", 3.0f, 3.0f,
     1.0f, 12},
    {"NotLoopingEmitsOneCycle", R"({"duration": 1, "looping": false, "emission": {"rateOverTime": 10}})",
     3.0f, 1.0f / 60.0f, 1.0f, 10},
    {"StartDelayHoldsEmissionBack", R"({"startDelay": 0.5, "emission": {"rateOverTime": 10}})", 1.0f,
     1.0f / 60.0f, 1.0f, 5},
    {"SpeedSixEmitsSixTimesAsMany", R"({"emission": {"rateOverTime": 10}})", 1.0f, 1.0f / 60.0f, 6.0f, 60},
    {"SpeedZeroFreezesEmission", R"({"emission": {"rateOverTime": 10, "bursts": [{"time": 0, "count": 5}]}})",
     1.0f, 1.0f / 60.0f, 0.0f, 0},
    {"MaxParticlesCapsTheCount", R"({"maxParticles": 25, "emission": {"rateOverTime": 100}})", 1.0f,
     1.0f / 60.0f, 1.0f, 25},
    {"BurstBeyondTheMaximumIsCut",
     R"({"maxParticles": 8, "emission": {"bursts": [{"time": 0, "count": 20}]}})", 1.0f, 1.0f / 60.0f, 1.0f,
     8},
};

INSTANTIATE_TEST_SUITE_P(Particles, EmissionCount, ::testing::ValuesIn(kEmissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Playing and being alive are separate states: the first ends with the cycle, the second lasts as
// long as particles remain.
TEST(ParticleEmission, NotLoopingStopsPlayingAtTheEndOfItsCycle) {
    ParticleSimulation simulation(settingsFrom(R"({"duration": 1, "looping": false, "startLifetime": 2})"));
    simulation.play();
    runFor(simulation, 0.5f);
    EXPECT_TRUE(simulation.isPlaying());
    // Brings the total to 1.05 s, a little past the 1 s cycle, so that rounding in the summed
    // steps cannot leave the end just out of reach.
    runFor(simulation, 0.55f);
    EXPECT_FALSE(simulation.isPlaying());
    EXPECT_TRUE(simulation.isAlive()) << "its particles still have a second to live";
}

TEST(ParticleEmission, EmissionOffBirthsNothingButTheCycleRunsOn) {
    ParticleSimulation simulation(settingsFrom(
        R"({"duration": 1, "emission": {"rateOverTime": 10, "bursts": [{"time": 0.5, "count": 4}]}})",
        kLongLived));
    simulation.play();
    // Emission is switched off after play(), so time keeps running in the cycle while births are
    // held back.
    simulation.setEmissionEnabled(false);
    runFor(simulation, 0.75f);
    EXPECT_EQ(simulation.particleCount(), 0);
    simulation.setEmissionEnabled(true);
    runFor(simulation, 0.5f); // 0.75 .. 1.25: rate only, the burst at 0.5 was passed while off
    // Half a second at rate 10 gives 5. Neither the 7.5 particles that the rate would have given
    // while off nor the missed burst is made up later; the burst's next turn would come at 1.5 s.
    EXPECT_EQ(simulation.particleCount(), 5);
}

TEST(ParticleEmission, RateAndMaximumChangeWhilePlaying) {
    ParticleSimulation simulation(settingsFrom(R"({"emission": {"rateOverTime": 10}})", kLongLived));
    simulation.play();
    runFor(simulation, 1.0f);
    simulation.setRateOverTime(30.0f);
    runFor(simulation, 1.0f);
    // One second at 10 and one at 30 add up to 40, so the new rate counts from the change onwards
    // and the particles already born stay.
    EXPECT_EQ(simulation.particleCount(), 40);

    simulation.setMaxParticles(15);
    EXPECT_EQ(simulation.particleCount(), 15) << "lowering the maximum removes the particles past it at once";
    runFor(simulation, 1.0f);
    EXPECT_EQ(simulation.particleCount(), 15);

    simulation.setMaxParticles(2000);
    runFor(simulation, 1.0f);
    // The 15 survivors plus one second at 30 make 45. Births refused while the system was full are
    // dropped, not saved up for when there is room again.
    EXPECT_EQ(simulation.particleCount(), 45);
}

// Lifetime, speed, size, colour and position in the sphere are all given as ranges, so two runs
// can match only if the draws come out alike and in the same order.
TEST(ParticleEmission, SameSeedGivesTheSameParticles) {
    const ParticleSettings settings = settingsFrom(
        R"({"startLifetime": [1, 3], "startSpeed": [1, 4], "startSize": [0.1, 0.5], "startColor": ["#FF0000", "#0000FF"],
            "shape": {"kind": "sphere", "radius": 2}, "emission": {"rateOverTime": 50}})");
    auto runSeeded = [&settings] {
        // Seeding has to happen inside the lambda, before each run; otherwise the second run would
        // go on from where the first left the generator.
        Random::global().seed(1234);
        ParticleSimulation simulation(settings);
        simulation.play();
        runFor(simulation, 1.0f);
        // The particles are copied out because the simulation that owns them ends with the lambda.
        return std::vector<Particle>(simulation.particles().begin(), simulation.particles().end());
    };
    const std::vector<Particle> first = runSeeded();
    const std::vector<Particle> second = runSeeded();
    // A fatal check, since the loop below uses the first run's size to index the second.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, without a tolerance: the same draws through the same arithmetic must
        // give identical floats.
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].velocity, second[i].velocity);
        EXPECT_EQ(first[i].startLifetime, second[i].startLifetime);
        EXPECT_EQ(first[i].startColor, second[i].startColor);
    }
}

} // namespace
} // namespace sq::test
