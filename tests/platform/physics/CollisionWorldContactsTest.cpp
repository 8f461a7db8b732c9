// Contact events of CollisionWorld: each case is a table of moves and the events each step must give.
#include "platform/physics/CollisionWorld.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sq {
namespace {

using Kind = ContactKind;

// glm::angleAxis takes radians and a unit axis, so the degrees used in the case tables are
// converted here.
Quat aroundZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3{0.0f, 0.0f, 1.0f});
}

// GoogleTest builds a new fixture for each test and each parameter row, so every case starts with
// an empty world and no contacts left from another one.
class Contacts : public ::testing::Test {
protected:
    // Creates an enabled collider and poses it at once, so the next step already sees it in place.
    // EXPECT is used instead of ASSERT because fatal assertions cannot be used in a function that
    // returns a value; after a failed create, setPose therefore still runs and the unset id is
    // returned.
    ColliderId make(ColliderShape shape, bool trigger, Vec3 position, Quat rotation = kIdentity,
                    Vec3 scale = Vec3{1.0f}) {
        ColliderId id;
        const Status status = world.create({std::move(shape), trigger, true, 0}, id);
        EXPECT_TRUE(status.ok()) << status.error;
        EXPECT_TRUE(world.setPose(id, position, rotation, scale));
        return id;
    }

    // Returns the events by value, so a test can hold one step's result while it runs further
    // steps.
    std::vector<ContactEvent> step() {
        world.step();
        return world.events();
    }

    CollisionWorld world;
};

// A unit trigger box at the origin and a ball walking past it along x.
TEST_F(Contacts, EnterStayExitFollowTheOverlap) {
    // The box spans -0.5 to 0.5 and the ball has radius 0.5, so they overlap while the ball's x
    // lies within 1.0 of the origin. The box is made first and so comes first in each expected
    // event.
    const ColliderId box = make(BoxShape{}, true, Vec3{0.0f});
    const ColliderId ball = make(SphereShape{{}, 0.5f}, false, Vec3{3.0f, 0.0f, 0.0f});
    struct Move {
        float x;
        std::vector<Kind> expected;
    };
    // At x = 0.8 the ball reaches back to 0.3, inside the box face at 0.5, so the contact starts.
    // At 0.99 it overlaps by just 0.01 and still stays; at 1.2 it is 0.2 clear. The second round
    // shows that a pair that has exited can enter again, and that an exit is reported for one
    // step.
    const std::vector<Move> moves = {
        {3.0f, {}}, {0.8f, {Kind::Enter}}, {0.5f, {Kind::Stay}},  {-0.2f, {Kind::Stay}}, {2.0f, {Kind::Exit}},
        {3.0f, {}}, {0.9f, {Kind::Enter}}, {0.99f, {Kind::Stay}}, {1.2f, {Kind::Exit}},
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        ASSERT_TRUE(world.setPose(ball, {moves[i].x, 0.0f, 0.0f}, kIdentity));
        const std::vector<ContactEvent> events = step();
        // The size check has to be fatal: the loop below indexes the expected kinds by event, and
        // a surplus event would read past their end.
        ASSERT_EQ(events.size(), moves[i].expected.size()) << "move " << i << " to x = " << moves[i].x;
        for (std::size_t e = 0; e < events.size(); ++e) {
            EXPECT_EQ(events[e], (ContactEvent{moves[i].expected[e], box, ball})) << "move " << i;
        }
    }
}

// Each row places one non-trigger against a unit trigger box at the origin. Rows marked "AABB only"
// have bounding boxes that overlap while the shapes do not.
struct OverlapCase {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* name;
    ColliderShape shape;
    Vec3 position;
    Quat rotation;
    // Applied along the shape's own axes, and it may be negative. A sphere's radius takes the
    // largest absolute value: radius 0.5 under {1, -2, 1} becomes 1.0, so a ball at x = 1.4
    // reaches 0.4 and hits the box. A capsule's or cylinder's height takes the scale of its own
    // axis, and the capsule's radius the larger of the other two. Centers scale as well: a box
    // center at x = 1 under -1 moves to -1, and from position 0.3 that box spans -1.2 to -0.2.
    Vec3 scale;
    // Judged on the true shapes. For the sphere at (0.9, 0.9) the nearest box corner is (0.5,
    // 0.5), about 0.57 away and beyond the radius of 0.5, although both bounding boxes cover the
    // region from 0.4 to 0.5.
    bool overlaps;
};

// Contacts already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ShapeOverlap : public Contacts, public ::testing::WithParamInterface<OverlapCase> {};

// One step from an empty world can give at most one event for the single pair, and it must be
// Enter because no earlier contact exists. The trigger is made first in each row, with the shape
// under test as the solid.
TEST_P(ShapeOverlap, MatchesTheRealShapes) {
    const OverlapCase& row = GetParam();
    make(BoxShape{}, true, Vec3{0.0f});
    make(row.shape, false, row.position, row.rotation, row.scale);
    const std::vector<ContactEvent> events = step();
    ASSERT_EQ(events.size(), row.overlaps ? 1u : 0u);
    if (row.overlaps) {
        // Reached only when the size check above found one event, so the index is valid.
        EXPECT_EQ(events[0].kind, Kind::Enter);
    }
}

// A flat 2 by 2 square in the plane y = 0, cut into two triangles along the diagonal from vertex 0
// to vertex 2. It has no thickness: lifted to y = 0.4 it cuts the unit box, at 0.6 it lies above
// the top face at 0.5.
const MeshShape kFloor{{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3}};

// Many rows come in pairs that differ in one property. A capsule's height includes its round ends:
// height 2 at x = 1.6 reaches back to 0.6 and misses, while a scale of 1.5 along its axis brings
// it to 0.1. The corner pair differs in shape alone: the capsule's lower cap is centered at (0.7,
// 0.75), about 0.32 from the corner and outside its radius of 0.3, whereas the cylinder's flat end
// fills the space down to y = 0.45. A box turned by 45 degrees reaches 0.707 instead of 0.5, so
// from x = 1.15 it gets to 0.443.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"sphere_side", SphereShape{{}, 0.5f}, {0.9f, 0, 0}, kIdentity, Vec3{1}, true},
        OverlapCase{"sphere_past_corner_aabb_only",
                    SphereShape{{}, 0.5f},
                    {0.9f, 0.9f, 0},
                    kIdentity,
                    Vec3{1},
                    false},
        OverlapCase{"sphere_far", SphereShape{{}, 0.5f}, {1.4f, 0, 0}, kIdentity, Vec3{1}, false},
        OverlapCase{
            "small_sphere_deep_inside", SphereShape{{}, 0.05f}, {0.1f, -0.2f, 0}, kIdentity, Vec3{1}, true},
        OverlapCase{"sphere_radius_takes_largest_scale",
                    SphereShape{{}, 0.5f},
                    {1.4f, 0, 0},
                    kIdentity,
                    {1, -2, 1},
                    true},
        OverlapCase{
            "sphere_center_scaled", SphereShape{{2, 0, 0}, 0.2f}, {0, 0, 0}, kIdentity, {0.25f, 1, 1}, true},
        OverlapCase{"capsule_along_x_over_top",
                    CapsuleShape{{}, 0.25f, 2, 0},
                    {0, 0.7f, 0},
                    kIdentity,
                    Vec3{1},
                    true},
        OverlapCase{
            "capsule_along_x_short", CapsuleShape{{}, 0.25f, 2, 0}, {1.6f, 0, 0}, kIdentity, Vec3{1}, false},
        OverlapCase{"capsule_height_scaled_by_its_axis",
                    CapsuleShape{{}, 0.25f, 2, 0},
                    {1.6f, 0, 0},
                    kIdentity,
                    {1.5f, 1, 1},
                    true},
        OverlapCase{"capsule_height_ignores_cross_scale",
                    CapsuleShape{{}, 0.25f, 2, 0},
                    {1.6f, 0, 0},
                    kIdentity,
                    {1, 1.1f, 1.1f},
                    false},
        OverlapCase{"capsule_radius_takes_larger_cross_scale",
                    CapsuleShape{{}, 0.25f, 2, 0},
                    {0, 0.9f, 0},
                    kIdentity,
                    {1, 1, 2},
                    true},
        OverlapCase{
            "capsule_upright_beside", CapsuleShape{{}, 0.25f, 2, 1}, {1.2f, 0, 0}, kIdentity, Vec3{1}, false},
        OverlapCase{"capsule_turned_flat_reaches",
                    CapsuleShape{{}, 0.25f, 2, 1},
                    {1.2f, 0, 0},
                    aroundZ(90),
                    Vec3{1},
                    true},
        OverlapCase{"capsule_round_end_misses_corner",
                    CapsuleShape{{}, 0.3f, 1, 1},
                    {0.7f, 0.95f, 0},
                    kIdentity,
                    Vec3{1},
                    false},
        OverlapCase{"cylinder_flat_end_hits_corner",
                    CylinderShape{{}, 0.3f, 1, 1},
                    {0.7f, 0.95f, 0},
                    kIdentity,
                    Vec3{1},
                    true},
        OverlapCase{"cylinder_along_z_short",
                    CylinderShape{{}, 0.25f, 2, 2},
                    {0, 0, 1.6f},
                    kIdentity,
                    Vec3{1},
                    false},
        OverlapCase{"cylinder_height_scaled_by_its_axis",
                    CylinderShape{{}, 0.25f, 2, 2},
                    {0, 0, 1.6f},
                    kIdentity,
                    {1, 1, 1.5f},
                    true},
        OverlapCase{
            "box_center_offset", BoxShape{{1, 0, 0}, Vec3{1}}, {0.3f, 0, 0}, kIdentity, Vec3{1}, false},
        OverlapCase{"box_center_and_size_scaled",
                    BoxShape{{1, 0, 0}, Vec3{1}},
                    {0.3f, 0, 0},
                    kIdentity,
                    {0.2f, 1, 1},
                    true},
        OverlapCase{
            "box_center_mirrored", BoxShape{{1, 0, 0}, Vec3{1}}, {0.3f, 0, 0}, kIdentity, {-1, 1, 1}, true},
        OverlapCase{"box_turned_45_reaches", BoxShape{}, {1.15f, 0, 0}, aroundZ(45), Vec3{1}, true},
        OverlapCase{"box_square_beside", BoxShape{}, {1.15f, 0, 0}, kIdentity, Vec3{1}, false},
        OverlapCase{"mesh_floor_through_box", kFloor, {0, 0.4f, 0}, kIdentity, Vec3{1}, true},
        OverlapCase{"mesh_floor_above_box", kFloor, {0, 0.6f, 0}, kIdentity, Vec3{1}, false},
        OverlapCase{"mesh_scaled_small_misses", kFloor, {1.2f, 0.4f, 0}, kIdentity, {0.5f, 1, 0.5f}, false},
        OverlapCase{"mesh_scaled_reaches", kFloor, {1.2f, 0.4f, 0}, kIdentity, {1, 1, 1}, true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// The order inside a pair follows the collider index, not the trigger role. Other tests rely on
// this when they write the collider made first as the first of the pair.
TEST_F(Contacts, PairsAreReportedLowIndexFirstInEitherCreationOrder) {
    // Trigger made first, then the solid; and the other way round in a second world
    const ColliderId trigger = make(BoxShape{}, true, Vec3{0.0f});
    const ColliderId solid = make(SphereShape{}, false, Vec3{0.5f, 0.0f, 0.0f});
    EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Enter, trigger, solid}}));

    // A fresh world is needed here: in the fixture's world both earlier colliders already hold
    // lower indices and would add contacts of their own.
    CollisionWorld other;
    ColliderId solidFirst;
    ColliderId triggerSecond;
    ASSERT_TRUE(other.create({SphereShape{}, false, true, 0}, solidFirst).ok());
    ASSERT_TRUE(other.create({BoxShape{}, true, true, 0}, triggerSecond).ok());
    other.setPose(solidFirst, {0.5f, 0.0f, 0.0f}, kIdentity);
    other.step();
    EXPECT_EQ(other.events(), (std::vector<ContactEvent>{{Kind::Enter, solidFirst, triggerSecond}}));
    // States the premise of the check above: creation order in an empty world gives rising
    // indices.
    EXPECT_LT(solidFirst.index, triggerSecond.index);
}

// Four colliders form six pairs. Numbered 1 to 4 in creation order, the expected events run 1-2,
// 1-4, 2-3, 2-4, 3-4: sorted by the first collider, then by the second, with the solid pair 1-3
// left out.
TEST_F(Contacts, EventsAreSortedByPairAndOnlyPairsWithATriggerReport) {
    const ColliderId solidA = make(SphereShape{}, false, Vec3{0.0f});
    const ColliderId trigger = make(BoxShape{{}, Vec3{4.0f}}, true, Vec3{0.0f});
    const ColliderId solidB = make(SphereShape{}, false, Vec3{0.3f, 0.0f, 0.0f});
    // Its center is 0.6 from solidB and 0.3 from solidA, less than the two radii of 0.5 together,
    // so it touches both balls as well as the large box.
    const ColliderId otherTrigger = make(SphereShape{}, true, Vec3{-0.3f, 0.0f, 0.0f});
    // solidA and solidB overlap each other too, but neither is a trigger
    EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Enter, solidA, trigger},
                                                 {Kind::Enter, solidA, otherTrigger},
                                                 {Kind::Enter, trigger, solidB},
                                                 {Kind::Enter, trigger, otherTrigger},
                                                 {Kind::Enter, solidB, otherTrigger}}));
    // Moving one collider away ends three contacts and leaves two. Stay and Exit events come mixed
    // in the same pair order, not grouped by kind.
    world.setPose(otherTrigger, {10.0f, 0.0f, 0.0f}, kIdentity);
    EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Stay, solidA, trigger},
                                                 {Kind::Exit, solidA, otherTrigger},
                                                 {Kind::Stay, trigger, solidB},
                                                 {Kind::Exit, trigger, otherTrigger},
                                                 {Kind::Exit, solidB, otherTrigger}}));
}

// More touching pairs than the world keeps pooled: the rest are tracked as well, and let go
TEST_F(Contacts, PairsPastThePoolsAreReportedLikeTheOthers) {
    // Has to stay above the number of pairs the world pools, or the test would no longer reach the
    // case it is for.
    constexpr int kPairs = 600;
    std::vector<ColliderId> balls;
    for (int i = 0; i < kPairs; ++i) {
        // With a spacing of 3 no pair touches its neighbor: a ball reaches 0.8 past its box's
        // center, and the next box starts at 2.5. That makes exactly one contact per pair.
        const Vec3 at{3.0f * static_cast<float>(i), 0.0f, 0.0f};
        make(BoxShape{}, true, at);
        balls.push_back(make(SphereShape{{}, 0.5f}, false, at + Vec3{0.3f, 0.0f, 0.0f}));
    }
    // The first pass sees all the pairs begin and the second sees them go on, so pairs beyond the
    // pools must also be remembered from one step to the next.
    for (const Kind kind : {Kind::Enter, Kind::Stay}) {
        const std::vector<ContactEvent> events = step();
        ASSERT_EQ(events.size(), static_cast<std::size_t>(kPairs));
        EXPECT_TRUE(
            std::all_of(events.begin(), events.end(), [&](const ContactEvent& e) { return e.kind == kind; }));
    }
    // Lifts all the balls to y = 5 before a single step, so the 600 contacts end together.
    for (int i = 0; i < kPairs; ++i) {
        ASSERT_TRUE(world.setPose(balls[static_cast<std::size_t>(i)],
                                  {3.0f * static_cast<float>(i), 5.0f, 0.0f}, kIdentity));
    }
    const std::vector<ContactEvent> exits = step();
    ASSERT_EQ(exits.size(), static_cast<std::size_t>(kPairs));
    EXPECT_TRUE(
        std::all_of(exits.begin(), exits.end(), [](const ContactEvent& e) { return e.kind == Kind::Exit; }));
    // A contact that has exited must be forgotten: a pair still tracked after its exit would
    // report again here.
    EXPECT_TRUE(step().empty());
}

// Disabling differs from moving apart: the contact is dropped without an Exit, and the next
// overlap counts as new although neither collider has moved.
TEST_F(Contacts, DisablingEndsContactSilentlyAndReenablingEntersAgain) {
    const ColliderId trigger = make(BoxShape{}, true, Vec3{0.0f});
    const ColliderId ball = make(SphereShape{}, false, Vec3{0.5f, 0.0f, 0.0f});
    const std::vector<ContactEvent> none;
    EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Enter, trigger, ball}}));
    EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Stay, trigger, ball}}));

    // Each pass ends on Stay, so the second one begins with the contact running, as the first did.
    for (const ColliderId toggled : {ball, trigger}) {
        SCOPED_TRACE(toggled == ball ? "ball toggled" : "trigger toggled");
        ASSERT_TRUE(world.setEnabled(toggled, false));
        EXPECT_FALSE(world.isEnabled(toggled));
        EXPECT_EQ(step(), none);
        // A second empty step shows that the Exit is not merely late.
        EXPECT_EQ(step(), none);
        ASSERT_TRUE(world.setEnabled(toggled, true));
        EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Enter, trigger, ball}}));
        EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Stay, trigger, ball}}));
    }

    // Off and on again between two steps still starts a new contact
    world.setEnabled(ball, false);
    // No step runs between the two calls, so comparing the overlaps of successive steps could not
    // notice the gap. Getting Enter instead of Stay shows that disabling cuts the contact at once.
    world.setEnabled(ball, true);
    EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Enter, trigger, ball}}));

    // Off, moved away, on again: the contact already ended, so no exit comes later
    world.setEnabled(ball, false);
    step();
    // The pose is set while the ball is disabled and must still be kept; at its old place the ball
    // would give an Enter below.
    world.setPose(ball, {5.0f, 0.0f, 0.0f}, kIdentity);
    world.setEnabled(ball, true);
    EXPECT_EQ(step(), none);
    EXPECT_EQ(step(), none);
}

TEST_F(Contacts, DestroyingEndsContactSilentlyAndTheIdGoesStale) {
    const ColliderId trigger = make(BoxShape{}, true, Vec3{0.0f});
    const ColliderId ball = make(SphereShape{}, false, Vec3{0.5f, 0.0f, 0.0f});
    // A value other than zero, so that the 0 read through the stale id further down cannot be the
    // ball's own.
    world.setUserValue(ball, 42);
    step();
    ASSERT_TRUE(world.destroy(ball));
    // As with disabling, neither this step nor a later one reports an Exit for a destroyed
    // collider.
    EXPECT_EQ(step(), std::vector<ContactEvent>{});

    // Calls through a stale id must fail without touching anything: the setters and a second
    // destroy return false, and the user value reads as 0. The ray passes straight down through
    // the ball's old place, so a miss means that the collider is gone.
    EXPECT_FALSE(world.isValid(ball));
    EXPECT_FALSE(world.destroy(ball));
    EXPECT_FALSE(world.setPose(ball, Vec3{0.0f}, kIdentity));
    EXPECT_FALSE(world.setEnabled(ball, true));
    EXPECT_FALSE(world.setTrigger(ball, true));
    EXPECT_FALSE(world.setUserValue(ball, 7));
    EXPECT_EQ(world.userValue(ball), 0u);
    EXPECT_FALSE(world.raycastCollider(ball, {0.5f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}).has_value());
    // A default-made id counts as invalid too, so it can stand for "no collider".
    EXPECT_FALSE(world.isValid(ColliderId{}));
    EXPECT_EQ(world.colliderCount(), 1u);

    // The freed slot goes to the next collider under a new generation; the old id stays dead
    const ColliderId reused = make(SphereShape{}, false, Vec3{0.5f, 0.0f, 0.0f});
    // The index matches but the whole id does not, so holders of an old id cannot reach the new
    // collider by mistake.
    EXPECT_EQ(reused.index, ball.index);
    EXPECT_NE(reused, ball);
    EXPECT_FALSE(world.isValid(ball));
    // Same slot and same place as the destroyed ball, yet the event is Enter: nothing of the old
    // contact passes to the slot's new owner.
    EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Enter, trigger, reused}}));

    // Destroying the trigger side ends the contact silently too
    world.destroy(trigger);
    EXPECT_EQ(step(), std::vector<ContactEvent>{});
}

// Losing the last trigger flag is reported with an Exit, unlike disabling or destroying, because
// both colliders are still in the world to hear of it.
TEST_F(Contacts, TurningTheOnlyTriggerSolidExitsAndBackEnters) {
    const ColliderId trigger = make(BoxShape{}, true, Vec3{0.0f});
    const ColliderId ball = make(SphereShape{}, false, Vec3{0.5f, 0.0f, 0.0f});
    step();
    ASSERT_TRUE(world.setTrigger(trigger, false));
    EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Exit, trigger, ball}}));
    EXPECT_EQ(step(), std::vector<ContactEvent>{});
    // Swapping which side is the trigger keeps a contact going
    world.setTrigger(ball, true);
    EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Enter, trigger, ball}}));
    // The box becomes a trigger before the ball stops being one, so the pair has a trigger
    // throughout and the step gives Stay instead of Exit or Enter.
    world.setTrigger(trigger, true);
    world.setTrigger(ball, false);
    EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Stay, trigger, ball}}));
}

TEST_F(Contacts, ColliderCreatedDisabledStaysOutUntilEnabled) {
    const ColliderId trigger = make(BoxShape{}, true, Vec3{0.0f});
    ColliderId ball;
    // Calls create directly, because make() sets the enabled flag. The pose given next must be
    // stored while the ball is disabled, since enabling it is all that happens before the Enter.
    ASSERT_TRUE(world.create({SphereShape{}, false, false, 0}, ball).ok());
    world.setPose(ball, {0.5f, 0.0f, 0.0f}, kIdentity);
    EXPECT_EQ(step(), std::vector<ContactEvent>{});
    world.setEnabled(ball, true);
    EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Enter, trigger, ball}}));
}

// Covers a NaN position, a quaternion of length zero, which cannot be normalized to a rotation,
// and an infinite scale. A refused pose must be refused whole: the last two carry a valid position
// at x = 9, and applying just that part would take the ball out of the box and lose the Enter.
TEST_F(Contacts, BadPosesAreRefusedAndTheLastPoseStays) {
    const ColliderId trigger = make(BoxShape{}, true, Vec3{0.0f});
    const ColliderId ball = make(SphereShape{}, false, Vec3{0.5f, 0.0f, 0.0f});
    const float nan = std::nanf("");
    EXPECT_FALSE(world.setPose(ball, {nan, 0.0f, 0.0f}, kIdentity));
    EXPECT_FALSE(world.setPose(ball, {9.0f, 0.0f, 0.0f}, Quat{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(world.setPose(ball, {9.0f, 0.0f, 0.0f}, kIdentity, {1.0f, INFINITY, 1.0f}));
    EXPECT_EQ(step(), (std::vector<ContactEvent>{{Kind::Enter, trigger, ball}}));
}

struct BadDesc {
    const char* name;
    ColliderShape shape;
    // A part of the error text that must appear, so a row fails when its shape is refused for
    // another reason than the one intended.
    const char* mentions;
};

// Needs no shared fixture state, since each row makes its own world, so plain TestWithParam is
// enough.
class BadShapes : public ::testing::TestWithParam<BadDesc> {};

TEST_P(BadShapes, AreRefusedWithAMessage) {
    CollisionWorld world;
    // Starts as a non-default id, so the comparison below proves that a failed create resets it
    // instead of leaving the caller's old value.
    ColliderId id{3, 3};
    const Status status = world.create({GetParam().shape, false, true, 0}, id);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.error.find(GetParam().mentions), std::string::npos) << status.error;
    EXPECT_EQ(id, ColliderId{});
    // A refused shape must not leave a half-made collider behind.
    EXPECT_EQ(world.colliderCount(), 0u);
}

// Sizes must be above zero, although a pose may carry negative scales. Axes run from 0 to 2, so 3
// is the first bad one. A mesh needs a non-empty index list in whole triangles: two indices are
// refused, and index 3 is out of range for three vertices numbered 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BadShapes,
    ::testing::Values(
        BadDesc{"box_flat", BoxShape{{}, {1, 0, 1}}, "box collider size"},
        BadDesc{"box_nan_center", BoxShape{{std::nanf(""), 0, 0}, Vec3{1}}, "box collider center"},
        BadDesc{"sphere_negative", SphereShape{{}, -1}, "sphere collider radius"},
        BadDesc{"capsule_no_height", CapsuleShape{{}, 0.5f, 0, 1}, "capsule collider height"},
        BadDesc{"capsule_axis", CapsuleShape{{}, 0.5f, 2, 3}, "must be 0 (x), 1 (y) or 2 (z)"},
        BadDesc{"cylinder_radius", CylinderShape{{}, 0, 2, 1}, "cylinder collider radius"},
        BadDesc{"mesh_empty", MeshShape{}, "three per triangle"},
        BadDesc{"mesh_partial_triangle", MeshShape{{{0, 0, 0}, {1, 0, 0}}, {0, 1}}, "three per triangle"},
        BadDesc{"mesh_index_out_of_range", MeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}},
                "only 3 vertices"}),
    [](const ::testing::TestParamInfo<BadDesc>& info) { return std::string(info.param.name); });

} // namespace
} // namespace sq
