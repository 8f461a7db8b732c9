// Whole frames: steady contacts and rays allocate nothing, and particles find colliders where the
// frame's hooks moved them.
#include "platform/particles/scene/InstallParticles.h"
#include "platform/particles/scene/ParticleSystems.h"
#include "tests/platform/physics/scene/PhysicsSceneFixture.h"
#include "tests/support/AllocationCounter.h"

namespace sq {
namespace {

// Counts trigger calls without writing anything down
class TriggerCount : public Component {
public:
    static void describe(ClassBuilder<TriggerCount>&) {}
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider&) override { ++exits; }
    int enters = 0, stays = 0, exits = 0;
};

// Moves its object to `to` in its frame hook, after the physics steps of the frame
class LateMover : public Component {
public:
    static void describe(ClassBuilder<LateMover>&) {}
    void update() override { object().setPosition(to); }
    Vec3 to{0.0f};
};

class PhysicsFrameTest : public PhysicsSceneFixture {
protected:
    PhysicsFrameTest() {
        ComponentRegistry& registry = ComponentRegistry::global();
        if (registry.find("TriggerCount") == nullptr) {
            registry.add<TriggerCount>("TriggerCount");
            registry.add<LateMover>("LateMover");
        }
    }
};

TEST_F(PhysicsFrameTest, SteadyContactsAndRaysAllocateNothing) {
    mainCamera(Vec3(0, 0, -10));
    SceneObject zone = object("Zone", Vec3(0.0f));
    box(zone, Vec3(4.0f), true);
    auto* zoneCount = add<TriggerCount>(zone, "TriggerCount");
    std::vector<SceneObject> balls;
    for (int i = 0; i < 20; ++i) {
        SceneObject ball = object("Ball", Vec3(0.0f));
        sphere(ball, 0.3f);
        add<TriggerCount>(ball, "TriggerCount");
        balls.push_back(ball);
    }
    // Half the balls in the zone and half out, swapping every step: enters, stays and exits
    const auto frame = [&](int n) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const bool inside = (i + static_cast<std::size_t>(n / 2)) % 2 == 0;
            balls[i].setPosition(Vec3(inside ? 0.1f * static_cast<float>(i) - 1.0f : 10.0f, 0.0f, 0.0f));
        }
        engine().runFrame(0.0f);
    };
    for (int n = 0; n < 8; ++n) {
        frame(n);
    }
    const int callsBefore = zoneCount->enters + zoneCount->stays + zoneCount->exits;
    AllocationCounter counter;
    for (int n = 8; n < 48; ++n) {
        frame(n);
    }
    const std::optional<PhysicsHit> hit = physics_->raycastFromCamera(Vec2(540, 960));
    EXPECT_EQ(counter.count(), 0);
    EXPECT_TRUE(hit.has_value());
    EXPECT_GT(zoneCount->enters + zoneCount->stays + zoneCount->exits, callsBefore + 100);
    EXPECT_GT(zoneCount->exits, 0);
}

TEST_F(PhysicsFrameTest, ParticlesSeeCollidersWhereFrameHooksLeftThem) {
    installParticles(engine());
    SceneObject tub = object("Tub", Vec3(0.0f));
    box(tub, Vec3(1.0f));
    auto* mover = add<LateMover>(tub, "LateMover");
    engine().runFrame(0.0f);
    const ParticleCollisionScene* scene = engine().facility<ParticleSystems>()->collisionScene();
    ASSERT_EQ(scene, physics_) << "the physics system is the particles' collision scene";

    // Moved in this frame's hooks, after its physics step: a particle's segment meets it there
    mover->to = Vec3(5, 0, 0);
    engine().runFrame(0.0f);
    ParticleHit hit;
    ASSERT_TRUE(scene->collisionWorld()->segmentCast(Vec3(5, 2, 0), Vec3(5, -2, 0), false, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_EQ(scene->colliderObject(hit.colliderUserValue), tub);
    EXPECT_FALSE(scene->collisionWorld()->segmentCast(Vec3(0, 2, 0), Vec3(0, -2, 0), false, hit));
}

} // namespace
} // namespace sq
