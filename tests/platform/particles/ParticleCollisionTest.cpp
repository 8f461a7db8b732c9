// Particles against a ground plane: where the events land, kill against bounce, triggers.
#include "tests/platform/particles/ParticleTestSupport.h"
#include "tests/platform/particles/PlaneWorld.h"

#include <gtest/gtest.h>

namespace sq::test {
namespace {

// Fires a single particle at flat planes and checks what the simulation reports and does with it
// on contact. A parameterised test plays one second for each row of a case table, gathers the
// events frame by frame, then compares their number, place, normal and arriving velocity. Separate
// tests look at one bounce in detail, at death through lost lifetime and at two stacked planes.
// The plane world is handed to update() by pointer on every step, and the user value defined here
// travels through the plane into the event, which ties a hit to its surface.
constexpr std::uint64_t kGround = 42;

// One particle shot straight down at 10 units per second from an emitter 2 units above the
// ground at (3, 2, 4), pointing its +z down.
constexpr std::string_view kShotDown = R"({"startLifetime": 100, "startSpeed": 10, "startSize": 0,
    "shape": {"kind": "cone", "angle": 0, "radius": 0},
    "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}})";

EmitterPose aboveGround() {
    EmitterPose pose;
    pose.position = Vec3(3.0f, 2.0f, 4.0f);
    // A quarter turn about x carries (0, 0, 1) to (0, -1, 0), so the emitter's forward axis points
    // at the ground and the shot lands at (3, 0, 4) after 0.2 s.
    pose.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(1.0f, 0.0f, 0.0f));
    return pose;
}

// One row of the table. The settings are laid over kShotDown, so a row states just what differs
// from the plain shot.
struct CollisionCase {
    const char* name;
    const char* settings;
    bool triggerGround;
    int events;      // over the whole run
    bool aliveAfter; // after the run
    float clearance; // how far above the ground live particles stay, when it stops them
};

// GoogleTest finds this by argument type when it prints a parameter; without it a failure would
// show the struct as raw bytes.
void PrintTo(const CollisionCase& c, std::ostream* out) {
    *out << c.name;
}

class GroundHit : public ::testing::TestWithParam<CollisionCase> {};

TEST_P(GroundHit, ReportsWhereTheParticleMetTheGround) {
    const CollisionCase& c = GetParam();
    const PlaneWorld ground({Plane{Vec3(0, 1, 0), 0.0f, kGround, c.triggerGround}});
    ParticleSimulation simulation(settingsFrom(c.settings, kShotDown));
    simulation.play();
    std::vector<ParticleCollisionEvent> events;
    for (int frame = 0; frame < 60; ++frame) {
        simulation.update(1.0f / 60.0f, aboveGround(), &ground);
        // The simulation holds the events of its latest update alone, so they have to be gathered
        // after every step or earlier hits would be lost.
        events.insert(events.end(), simulation.collisionEvents().begin(), simulation.collisionEvents().end());
        for (const Particle& particle : simulation.particles()) {
            const float height = simulation.worldPosition(particle).y;
            // Rows that expect no event let the particle fall through the plane, so the height is
            // checked just for rows where the ground stops it.
            EXPECT_TRUE(c.events == 0 || height >= c.clearance - 1e-4f)
                << "frame " << frame << ": down to " << height << " above the ground";
        }
    }
    ASSERT_EQ(static_cast<int>(events.size()), c.events);
    EXPECT_EQ(simulation.particleCount() > 0, c.aliveAfter);
    for (const ParticleCollisionEvent& event : events) {
        EXPECT_EQ(event.colliderUserValue, kGround);
        // The contact point lies on the plane even for a particle of size 1, whose centre is still
        // half a unit above it at that moment.
        EXPECT_NEAR(glm::distance(event.point, Vec3(3, 0, 4)), 0.0f, 1e-4f);
        EXPECT_EQ(event.normal, Vec3(0, 1, 0));
        EXPECT_NEAR(glm::distance(event.velocity, Vec3(0, -10, 0)), 0.0f, 1e-3f) << "the arriving velocity";
    }
}

// Clearance is half the size times radiusScale: size 1 gives 0.5, and with radiusScale 0.5 it
// gives 0.25. Bounce rows expect one event because the particle flies up afterwards and does not
// come back within the second.
const CollisionCase kCollisionCases[] = {
    {"OffMeansNoEvents", R"({"collision": {"enabled": false}})", false, 0, true, 0.0f},
    {"KillRemovesTheParticle", R"({"collision": {"enabled": true, "mode": "kill"}})", false, 1, false, 0.0f},
    {"BounceKeepsItAboveGround", R"({"collision": {"enabled": true, "mode": "bounce"}})", false, 1, true,
     0.0f},
    {"WorldSpaceLandsTheSame",
     R"({"simulationSpace": "world", "collision": {"enabled": true, "mode": "kill"}})", false, 1, false,
     0.0f},
    {"SizeTouchesWithItsEdge", R"({"startSize": 1, "collision": {"enabled": true, "mode": "kill"}})", false,
     1, false, 0.5f},
    {"SizeBouncesOffItsEdge", R"({"startSize": 1, "collision": {"enabled": true, "mode": "bounce"}})", false,
     1, true, 0.5f},
    {"RadiusScaleShrinksTheEdge",
     R"({"startSize": 1, "collision": {"enabled": true, "mode": "bounce", "radiusScale": 0.5}})", false, 1,
     true, 0.25f},
    {"TriggersIgnoredByDefault", R"({"collision": {"enabled": true, "mode": "kill"}})", true, 0, true, 0.0f},
    {"TriggersHitWhenIncluded",
     R"({"collision": {"enabled": true, "mode": "kill", "includeTriggers": true}})", true, 1, false, 0.0f},
};

// The generator turns each row's name into the test's name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Particles, GroundHit, ::testing::ValuesIn(kCollisionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleCollision, BounceReflectsDampensAndCostsLifetime) {
    const PlaneWorld ground({Plane{Vec3(0, 1, 0), 0.0f, kGround, false}});
    ParticleSimulation simulation(settingsFrom(
        R"({"simulationSpace": "world", "startSize": 1,
            "collision": {"enabled": true, "mode": "bounce", "bounce": 0.5, "dampen": 0.2, "lifetimeLoss": 0.25}})",
        kShotDown));
    simulation.play();
    int frame = 0;
    // Stops at the first update that reports a hit, since the next one would clear it; the cap of
    // 60 frames keeps a missed collision from looping forever.
    while (simulation.collisionEvents().empty() && frame < 60) {
        simulation.update(1.0f / 60.0f, aboveGround(), &ground);
        ++frame;
    }
    ASSERT_EQ(simulation.collisionEvents().size(), 1u);
    ASSERT_EQ(simulation.particleCount(), 1);
    const Particle& particle = simulation.particles()[0];
    // Down at 10 comes back up at 10 x bounce 0.5, less the fifth that dampen takes.
    EXPECT_NEAR(glm::distance(particle.velocity, Vec3(0, 4, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(particle.position.y, 0.5f, 1e-3f) << "a radius (half the size) off the ground";
    // The loss is a share of the starting lifetime, not of what remains: 0.25 x 100 = 25. With a
    // hit after about 0.15 s, a quarter of the remainder would be 24.96, which this tolerance
    // tells apart. Ordinary ageing by the frames run comes off as well.
    EXPECT_NEAR(particle.remainingLifetime, 100.0f - 25.0f - frame / 60.0f, 1e-3f);
    EXPECT_EQ(simulation.collisionEvents()[0].point.y, 0.0f);

    simulation.update(1.0f / 60.0f, aboveGround(), &ground);
    EXPECT_TRUE(simulation.collisionEvents().empty()) << "events are the last update's only";
}

// A loss of 1 takes the whole starting lifetime, so the particle dies at its first contact
// although the mode is bounce.
TEST(ParticleCollision, LifetimeLossCanKillOnImpact) {
    const PlaneWorld ground({Plane{Vec3(0, 1, 0), 0.0f, kGround, false}});
    ParticleSimulation simulation(
        settingsFrom(R"({"collision": {"enabled": true, "mode": "bounce", "lifetimeLoss": 1}})", kShotDown));
    simulation.play();
    runFor(simulation, 1.0f, 1.0f / 60.0f, aboveGround(), &ground);
    EXPECT_EQ(simulation.particleCount(), 0);
}

// In 0.5 s the particle would travel 5 units, from y = 2 to y = -3, past the shelf after 0.1 s and
// the ground after 0.2 s. The ground is listed first, so taking the first plane in the list
// instead of the nearest would fail here.
TEST(ParticleCollision, NearestOfTwoSurfacesWins) {
    // A shelf at y = 1 above the ground; one long update carries the particle through both.
    const PlaneWorld world(
        {Plane{Vec3(0, 1, 0), 0.0f, kGround, false}, Plane{Vec3(0, 1, 0), 1.0f, 7, false}});
    ParticleSimulation simulation(
        settingsFrom(R"({"collision": {"enabled": true, "mode": "kill"}})", kShotDown));
    simulation.play();
    simulation.update(0.5f, aboveGround(), &world);
    ASSERT_EQ(simulation.collisionEvents().size(), 1u);
    EXPECT_EQ(simulation.collisionEvents()[0].colliderUserValue, 7u);
    EXPECT_NEAR(simulation.collisionEvents()[0].point.y, 1.0f, 1e-4f);
}

} // namespace
} // namespace sq::test
