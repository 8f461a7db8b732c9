// Trigger calls in scenes: both sides hear each contact's enter, stay and exit after the step; a
// contact cut by disabling, deactivating or destroying ends without exit; colliders follow their
// objects through the hierarchy; handlers may change the scene while calls are delivered.
#include "tests/platform/physics/scene/PhysicsSceneFixture.h"

namespace sq {
namespace {

using Calls = std::vector<std::string>;

class PhysicsContactsTest : public PhysicsSceneFixture {};

// The box spans -1 to 1 and the ball has radius 0.5, so they touch while the ball's x lies within
// 1.5 of the origin. Each side has a probe and writes its own line, the hearing object first; the
// zone, made first, is called before the ball.
TEST_F(PhysicsContactsTest, MovesGiveEnterStayExitOnBothSides) {
    // A 2 m trigger box at the origin; a 1 m ball moved along x before each step
    SceneObject zone = object("Zone", Vec3(0.0f));
    box(zone, Vec3(2.0f), true);
    probe(zone);
    SceneObject ball = object("Ball", Vec3(5, 0, 0));
    sphere(ball, 0.5f);
    probe(ball);

    struct Move {
        float x;
        Calls calls;
    };
    // The ball is placed, not swept: the jump from -3 to 0 is a plain enter, and the last one,
    // from 0 straight to 9, a plain exit. Standing still at -3 after the exit gives no further
    // call.
    const Move moves[] = {
        {5.0f, {}},
        {1.6f, {}}, // 0.1 m apart
        {1.4f, {"Zone enter Ball", "Ball enter Zone"}},
        {0.0f, {"Zone stay Ball", "Ball stay Zone"}},
        {-1.2f, {"Zone stay Ball", "Ball stay Zone"}},
        {-3.0f, {"Zone exit Ball", "Ball exit Zone"}},
        {-3.0f, {}},
        {0.0f, {"Zone enter Ball", "Ball enter Zone"}},
        {9.0f, {"Zone exit Ball", "Ball exit Zone"}},
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        ball.setPosition(Vec3(moves[i].x, 0, 0));
        EXPECT_EQ(step(), moves[i].calls) << "move " << i << " to x = " << moves[i].x;
    }
}

// Runs all four mixes of trigger flags. The first object has three probes with the middle one
// disabled, so it is heard twice and not three times, while the second object is heard once.
TEST_F(PhysicsContactsTest, PairsNeedATriggerAndEveryEnabledComponentHears) {
    struct Case {
        bool firstTrigger, secondTrigger;
        bool contact;
    };
    const Case cases[] = {
        {true, false, true}, {false, true, true}, {true, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        // Starts each case in a fresh scene, or the objects of the case before would still be
        // touching.
        reset();
        SceneObject first = object("First", Vec3(0.0f));
        box(first, Vec3(1.0f), c.firstTrigger);
        probe(first);
        probe(first)->setEnabled(false);
        probe(first);
        SceneObject second = object("Second", Vec3(0.5f, 0, 0));
        sphere(second, 0.5f, c.secondTrigger);
        probe(second);
        const Calls expected =
            c.contact ? Calls{"First enter Second", "First enter Second", "Second enter First"} : Calls{};
        EXPECT_EQ(step(), expected) << "triggers " << c.firstTrigger << ", " << c.secondTrigger;
    }
}

TEST_F(PhysicsContactsTest, CutContactsEndWithoutExitAndComeBackWithEnter) {
    struct Case {
        const char* what;
        // Both get the same three arguments so that the cases fit one table; each case uses the
        // one it needs.
        std::function<void(SceneObject parent, SceneObject ball, Collider&collider)> cut, restore;
    };
    const Case cases[] = {
        {"collider disabled", [](SceneObject, SceneObject, Collider& c) { c.setEnabled(false); },
         [](SceneObject, SceneObject, Collider& c) { c.setEnabled(true); }},
        {"object deactivated", [](SceneObject, SceneObject ball, Collider&) { ball.setActive(false); },
         [](SceneObject, SceneObject ball, Collider&) { ball.setActive(true); }},
        {"parent deactivated", [](SceneObject parent, SceneObject, Collider&) { parent.setActive(false); },
         [](SceneObject parent, SceneObject, Collider&) { parent.setActive(true); }},
    };
    for (const Case& c : cases) {
        reset();
        SceneObject zone = object("Zone", Vec3(0.0f));
        box(zone, Vec3(2.0f), true);
        probe(zone);
        // Has no collider of its own. It is there so that the last case can switch the ball off
        // through its parent while the ball's own active flag stays set.
        SceneObject parent = object("Parent", Vec3(0.0f));
        SceneObject ball = object("Ball", Vec3(0.0f), parent);
        // The reference is used again after the cut: disabling and deactivating leave the
        // component alive, so restoring works on the same collider.
        Collider& collider = *sphere(ball, 0.5f);
        probe(ball);
        ASSERT_EQ(step(), (Calls{"Zone enter Ball", "Ball enter Zone"})) << c.what;

        c.cut(parent, ball, collider);
        EXPECT_EQ(step(), Calls{}) << c.what << ": no exit on either side";
        // A second silent step, so an exit that merely arrived late would be caught as well.
        EXPECT_EQ(step(), Calls{}) << c.what;
        c.restore(parent, ball, collider);
        // The ball has not moved since the cut, yet this is an enter and not a stay: contact state
        // does not survive being switched off.
        EXPECT_EQ(step(), (Calls{"Zone enter Ball", "Ball enter Zone"})) << c.what << ": a new entry";
        EXPECT_EQ(step(), (Calls{"Zone stay Ball", "Ball stay Zone"})) << c.what;
    }
}

TEST_F(PhysicsContactsTest, DestroyedColliderEndsItsContactsWithoutExit) {
    SceneObject zone = object("Zone", Vec3(0.0f));
    box(zone, Vec3(2.0f), true);
    probe(zone);
    SceneObject ball = object("Ball", Vec3(0.0f));
    sphere(ball, 0.5f);
    probe(ball);
    ASSERT_EQ(step(), (Calls{"Zone enter Ball", "Ball enter Zone"}));

    // Still there until the end of the frame, so its last step is a stay; then silence
    scene().destroy(ball);
    // Destruction waits for the end of the frame, which step() reaches after delivering the calls.
    // The contact is therefore still reported here, and the handle turns invalid just after.
    EXPECT_EQ(step(), (Calls{"Zone stay Ball", "Ball stay Zone"}));
    EXPECT_FALSE(ball.valid());
    EXPECT_EQ(step(), Calls{});
    // The system's count and the world's are kept separately, and both must drop to the zone's
    // single collider.
    EXPECT_EQ(physics_->colliderCount(), 1u);
    EXPECT_EQ(physics_->world().colliderCount(), 1u);
}

TEST_F(PhysicsContactsTest, HandlersThatEndContactsStopTheirDelivery) {
    // Three balls enter the zone in one step. The zone has two probes; the first one's first enter
    // call disables the zone's collider (every other call of this step is dropped, the second probe's
    // too), turns off that ball (the rest of that contact goes unheard) or asks for its removal (at
    // the end of the frame, so every call still comes)
    struct Case {
        const char* what;
        std::function<void(Collider& zone, Collider& other)> handler;
        Calls calls;
        Calls next;
    };
    // The two probes on the zone give two equal lines per ball before the ball's own line, so
    // three balls make nine calls in a full step.
    const Calls enters12 = {"Zone enter Ball1", "Zone enter Ball1", "Ball1 enter Zone",
                            "Zone enter Ball2", "Zone enter Ball2", "Ball2 enter Zone"};
    const Calls stays12 = {"Zone stay Ball1", "Zone stay Ball1", "Ball1 stay Zone",
                           "Zone stay Ball2", "Zone stay Ball2", "Ball2 stay Zone"};
    // Takes the first list by value and extends that copy, so the shared lists can be used in
    // several rows.
    const auto join = [](Calls first, const Calls& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    // Of the nine calls, disabling the zone lets one through. Deactivating Ball0 drops its other
    // two and leaves 1 + 6 = 7. Destroying it leaves all nine, since removal waits for the frame's
    // end. In both ball cases the next step has the six stays of the other two balls.
    const Case cases[] = {
        {"zone disabled",
         [](Collider& zone, Collider&) { zone.setEnabled(false); },
         {"Zone enter Ball0"},
         {}},
        {"ball deactivated", [](Collider&, Collider& other) { other.object().setActive(false); },
         join({"Zone enter Ball0"}, enters12), stays12},
        {"ball destroyed", [](Collider&, Collider& other) { other.scene().destroy(other.object()); },
         join({"Zone enter Ball0", "Zone enter Ball0", "Ball0 enter Zone"}, enters12), stays12},
    };
    for (const Case& c : cases) {
        reset();
        SceneObject zone = object("Zone", Vec3(0.0f));
        Collider& zoneCollider = *box(zone, Vec3(4.0f), true);
        // Added before the zone's second probe, so it is called first; a handler on the second
        // would let another call through before acting.
        TriggerProbe* zoneProbe = probe(zone);
        probe(zone);
        // The balls stand at x = -1, 0 and 1 with radius 0.4, all inside the zone's span of -2 to
        // 2 and 0.2 clear of each other.
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Ball" + std::to_string(i);
            SceneObject ball = object(name.c_str(), Vec3(static_cast<float>(i) - 1.0f, 0, 0));
            sphere(ball, 0.4f);
            probe(ball);
        }
        // The flag lives in the lambda, hence mutable, and lets the handler act on the first enter
        // alone. Without it the ball cases would hit Ball1 and Ball2 in turn. Both captured
        // references outlive the two steps below.
        zoneProbe->onEnter = [&zoneCollider, &c, fired = false](Collider& other) mutable {
            if (!fired) {
                fired = true;
                c.handler(zoneCollider, other);
            }
        };
        EXPECT_EQ(step(), c.calls) << c.what;
        EXPECT_EQ(step(), c.next) << c.what;
    }
}

// Nothing is set on the child after the setup, so each change of contact must come from the
// parent's transform alone.
TEST_F(PhysicsContactsTest, ChildColliderFollowsItsParentsMoveTurnAndScale) {
    SceneObject zone = object("Zone", Vec3(0, 0, 10));
    box(zone, Vec3(1.0f), true);
    probe(zone);
    SceneObject parent = object("Parent", Vec3(0, 0, 0));
    SceneObject child = object("Child", Vec3(0.0f), parent);
    child.setLocalPosition(Vec3(2, 0, 0));
    sphere(child, 0.5f);
    probe(child);

    struct Move {
        const char* what;
        Vec3 position, euler, scale;
        bool inside;
    };
    // The child sits at local (2, 0, 0). A turn of 90 degrees about y carries that offset to (0,
    // 0, -2), so with the parent at z = 12 the child lands on the zone at 10. A scale of 3
    // enlarges both offset and radius: from -2 the child is at -2 + 6 = 4 and reaches down to 2.5,
    // clear of the zone's edge at 0.5; from -5 it is at 1 and reaches -0.5.
    const Move moves[] = {
        {"apart", Vec3(0.0f), Vec3(0.0f), Vec3(1.0f), false},
        {"moved onto the zone", Vec3(-2, 0, 10), Vec3(0.0f), Vec3(1.0f), true},
        {"turned away", Vec3(0, 0, 10), Vec3(0, 90, 0), Vec3(1.0f), false}, // child at (0, 0, 8)
        {"turned onto it", Vec3(0, 0, 12), Vec3(0, 90, 0), Vec3(1.0f), true},
        {"scaled away", Vec3(-2, 0, 10), Vec3(0.0f), Vec3(3.0f), false},      // child at x = 4, radius 1.5
        {"scaled into reach", Vec3(-5, 0, 10), Vec3(0.0f), Vec3(3.0f), true}, // x = 1, reaching 2.5 m
    };
    bool wasInside = false;
    for (const Move& m : moves) {
        // All three parts are set in every row, so no row depends on the pose left by the one
        // before.
        parent.setPosition(m.position);
        parent.setEulerAngles(m.euler);
        parent.setLocalScale(m.scale);
        const Calls calls = step();
        // The expected call follows from two facts, inside now and inside before: enter, stay,
        // exit, or null for no call at all.
        const char* expected = m.inside ? (wasInside ? "stay" : "enter") : (wasInside ? "exit" : nullptr);
        if (expected == nullptr) {
            EXPECT_EQ(calls, Calls{}) << m.what;
        } else {
            EXPECT_EQ(calls, (Calls{std::string("Zone ") + expected + " Child",
                                    std::string("Child ") + expected + " Zone"}))
                << m.what;
        }
        wasInside = m.inside;
    }
}

// The ball's near edge is at 1.5 - 0.2 = 1.3 and the zone's face at 1.0, so turning the zone into
// a trigger is not enough; a radius of 1.0 brings the edge to 0.5 and makes contact.
TEST_F(PhysicsContactsTest, TriggerFlagAndSizesChangedFromCode) {
    SceneObject zone = object("Zone", Vec3(0.0f));
    Collider* zoneCollider = box(zone, Vec3(2.0f));
    probe(zone);
    SceneObject ball = object("Ball", Vec3(1.5f, 0, 0));
    SphereCollider* ballCollider = sphere(ball, 0.2f);
    probe(ball);
    EXPECT_EQ(step(), Calls{});

    zoneCollider->setTrigger(true);
    EXPECT_EQ(step(), Calls{}) << "a trigger, but still apart";
    ballCollider->radius = 1.0f;
    // The radius is a plain field, and rebuild() takes the new value to the collider in the world.
    ballCollider->rebuild();
    EXPECT_EQ(step(), (Calls{"Zone enter Ball", "Ball enter Zone"})) << "grown into the zone";
    EXPECT_EQ(step(), (Calls{"Zone stay Ball", "Ball stay Zone"}));
    // The field set as the driver sets it
    NullFieldContext context;
    // Sets the flag through the class's field table instead of setTrigger. No rebuild follows, so
    // reading the field must itself reach the world for the exit to come.
    ASSERT_TRUE(zoneCollider->componentClass().field("isTrigger")->read(*zoneCollider, false, context).ok());
    EXPECT_EQ(step(), (Calls{"Zone exit Ball", "Ball exit Zone"})) << "two plain colliders report nothing";
    EXPECT_EQ(step(), Calls{});
    zoneCollider->setTrigger(true);
    EXPECT_EQ(step(), (Calls{"Zone enter Ball", "Ball enter Zone"}));
}

// The ball stands in the middle of the zone, so any collider made for it would cause a call. The
// component itself remains and can be asked, but it is not in the world and is not counted.
TEST_F(PhysicsContactsTest, BadSizesAreLoggedAndLeaveNoCollider) {
    SceneObject zone = object("Zone", Vec3(0.0f));
    box(zone, Vec3(2.0f), true);
    probe(zone);
    SceneObject ball = object("Ball", Vec3(0.0f));
    const SphereCollider* broken = sphere(ball, -1.0f);
    EXPECT_FALSE(broken->inWorld());
    EXPECT_EQ(step(), Calls{});
    EXPECT_EQ(physics_->colliderCount(), 1u);
}

TEST_F(PhysicsContactsTest, SceneUnloadingDropsEveryColliderAndTheSceneGoesOn) {
    SceneObject zone = object("Zone", Vec3(0.0f));
    box(zone, Vec3(2.0f), true);
    probe(zone);
    SceneObject ball = object("Ball", Vec3(0.0f));
    sphere(ball, 0.5f);
    probe(ball);
    ASSERT_EQ(step().size(), 2u);

    // As a scene load does: the systems first, then every object with its hooks
    physics_->sceneUnloading();
    // The world is already empty while the components still exist. Clearing the scene then runs
    // their hooks on colliders the world has dropped, which must neither fail nor upset the count.
    EXPECT_EQ(physics_->world().colliderCount(), 0u);
    scene().clear();
    EXPECT_EQ(physics_->colliderCount(), 0u);

    // No reset() in between: the same physics system has to take new colliders after an unload.
    // The other object has no probe, so the single contact gives one line instead of two.
    SceneObject again = object("Again", Vec3(0.0f));
    sphere(again, 0.5f, true);
    probe(again);
    SceneObject other = object("Other", Vec3(0.0f));
    sphere(other, 0.5f);
    EXPECT_EQ(step(), Calls{"Again enter Other"});
}

} // namespace
} // namespace sq
