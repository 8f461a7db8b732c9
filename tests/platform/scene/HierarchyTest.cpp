/*
 * Tests the object tree: how activation passes from parent to child, how a world placement is
 * worked out through a parent, and how lookups by name, tag and path keep up with changes. Objects
 * are handled through SceneObject handles, while probes on them journal the hooks that activation
 * sets off. Those hooks run inside setActive and setEnabled, so their lines can be read without
 * running a frame; start and update need one. takeJournal empties the journal, so its calls divide
 * a test into stages.
 */
#include "platform/core/Euler.h"
#include "tests/platform/scene/SceneFixture.h"

namespace sq {
namespace {

using Lines = std::vector<std::string>;

// Compares each axis by itself, as turning and scaling in floats rarely gives the exact decimal.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class HierarchyTest : public SceneFixture {};

TEST_F(HierarchyTest, DeactivatedObjectsGetNoCallsAndAreNotFound) {
    Probe* parent = probeObject("Parent");
    Probe* child = probeObject("Child", parent->object());
    child->object().setTag("Slot");
    frames();
    takeJournal();

    parent->object().setActive(false);
    // One call on the parent reaches both, parent first, and before any frame runs.
    EXPECT_EQ(takeJournal(), (Lines{"Parent:disable", "Child:disable"}));
    frames(3);
    EXPECT_TRUE(takeJournal().empty());
    EXPECT_FALSE(scene().findByName("Parent").valid());
    EXPECT_FALSE(scene().findByName("Child").valid()) << "inactive through its parent";
    EXPECT_FALSE(scene().findWithTag("Slot").valid());
    EXPECT_TRUE(scene().findAllWithTag("Slot").empty());
    EXPECT_EQ(scene().findComponent<Probe>(), nullptr);
    // Only the parent's own flag was changed. The child keeps its own, which is why switching the
    // parent back on is enough to bring it back.
    EXPECT_TRUE(child->object().activeSelf());
    EXPECT_FALSE(child->object().activeInHierarchy());
    EXPECT_TRUE(scene().findByPath("/Parent/Child").valid()) << "paths reach inactive objects";

    parent->object().setActive(true);
    EXPECT_EQ(takeJournal(), (Lines{"Parent:enable", "Child:enable"}));
    frames();
    // No second start: both had theirs in the frame before they were switched off.
    EXPECT_EQ(takeJournal(), (Lines{"Parent:update", "Child:update"}));
    EXPECT_EQ(scene().findWithTag("Slot"), child->object());
}

// The answer follows every way an object's activation changes: a parent, a move under another
// parent, a component added to an inactive object, its own enabled flag
TEST_F(HierarchyTest, ActiveAndEnabledFollowsParentsAndMoves) {
    Probe* parent = probeObject("Parent");
    Probe* child = probeObject("Child", parent->object());
    SceneObject sleeper = scene().createObject("Sleeper");
    sleeper.setActive(false);
    // The component arrives after the object was switched off, so no change of activation follows
    // that could correct a wrong first answer.
    Probe* late = scene().addComponent<Probe>(sleeper, *ComponentRegistry::global().find("Probe"));
    EXPECT_TRUE(child->isActiveAndEnabled());
    EXPECT_FALSE(late->isActiveAndEnabled()) << "added to an inactive object";

    parent->object().setActive(false);
    EXPECT_FALSE(parent->isActiveAndEnabled());
    EXPECT_FALSE(child->isActiveAndEnabled()) << "inactive through its parent";
    // An empty handle as parent moves the child to the root, where its own flag, still on, decides
    // alone.
    child->object().setParent({});
    EXPECT_TRUE(child->isActiveAndEnabled()) << "moved out from under the inactive parent";
    child->object().setParent(sleeper);
    EXPECT_FALSE(child->isActiveAndEnabled()) << "moved under an inactive object";
    // One switch reaches the component on sleeper itself and the one on the child moved under it.
    sleeper.setActive(true);
    EXPECT_TRUE(child->isActiveAndEnabled());
    EXPECT_TRUE(late->isActiveAndEnabled());
    late->setEnabled(false);
    EXPECT_FALSE(late->isActiveAndEnabled());
    // Nothing switched this object back on; moving its child away and waking sleeper must not
    // touch it.
    EXPECT_FALSE(parent->isActiveAndEnabled());
    frames();
    // This was the test's first frame, so one update is all an active probe can have.
    EXPECT_EQ(child->updates, 1) << "the frame loop asks the same";
    EXPECT_EQ(late->updates, 0);
}

// An object made inactive gets its create call when it is first activated, its start the frame after
TEST_F(HierarchyTest, InactiveObjectIsCreatedAtFirstActivation) {
    SceneObject object = scene().createObject("Sleeper");
    object.setActive(false);
    Probe* probe = scene().addComponent<Probe>(object, *ComponentRegistry::global().find("Probe"));
    // The component is already there, but neither the adding nor two whole frames cause a create
    // call.
    frames(2);
    EXPECT_TRUE(takeJournal().empty());
    EXPECT_FALSE(probe->started());

    object.setActive(true);
    EXPECT_EQ(takeJournal(), (Lines{"Sleeper:create", "Sleeper:enable"}));
    frames();
    EXPECT_EQ(takeJournal(), (Lines{"Sleeper:start", "Sleeper:update"}));
    object.setActive(false);
    object.setActive(true);
    // Going off and on again repeats only the disable and enable pair.
    EXPECT_EQ(takeJournal(), (Lines{"Sleeper:disable", "Sleeper:enable"})) << "created once only";
}

TEST_F(HierarchyTest, DisabledComponentGetsNoFrameCalls) {
    Probe* probe = probeObject("A");
    frames();
    probe->setEnabled(false);
    frames(2);
    // The one update came before the component was disabled; its object stayed active throughout.
    EXPECT_EQ(probe->updates, 1);
    probe->setEnabled(true);
    frames();
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(takeJournal(),
              (Lines{"A:create", "A:enable", "A:start", "A:update", "A:disable", "A:enable", "A:update"}));
}

TEST_F(HierarchyTest, ChildrenByIndexInOrderAndReparenting) {
    SceneObject root = scene().createObject("Root");
    SceneObject first = scene().createObject("First", root);
    SceneObject second = scene().createObject("Second", root);
    SceneObject loose = scene().createObject("Loose");
    EXPECT_EQ(root.childCount(), 2);
    EXPECT_EQ(root.child(0), first);
    EXPECT_EQ(root.child(1), second);
    // An index past the end or below zero gives an empty handle, so a caller can test the result
    // instead of the range.
    EXPECT_FALSE(root.child(2).valid());
    EXPECT_FALSE(root.child(-1).valid());

    loose.setParent(root);
    // A child moved in goes behind those already there.
    EXPECT_EQ(root.child(2), loose);
    EXPECT_EQ(loose.path(), "/Root/Loose");
    first.setParent({});
    // The children behind a departed one move up: Second goes from index 1 to 0.
    EXPECT_EQ(root.child(0), second);
    EXPECT_EQ(first.path(), "/First");
    EXPECT_EQ(root.find("Loose"), loose);

    // Accepting this would close a loop of parents, and a walk up the tree, as for a path, would
    // find no root.
    root.setParent(loose); // under its own child: refused
    EXPECT_FALSE(root.parent().valid());
}

TEST_F(HierarchyTest, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
    SceneObject parent = scene().createObject("Parent");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    SceneObject kept = scene().createObject("Kept");
    kept.setPosition({1, 2, 3});
    kept.setEulerAngles({0, 45, 0});
    SceneObject local = scene().createObject("Local");
    local.setPosition({1, 2, 3});

    // By default the object stays where it is in the world and its local values are recomputed: a
    // world scale of 1 under a parent scaled by 2 becomes a local 0.5.
    kept.setParent(parent);
    expectNear(kept.position(), {1, 2, 3});
    expectNear(kept.eulerAngles(), {0, 45, 0}, 1e-3f);
    expectNear(kept.lossyScale(), {1, 1, 1});
    expectNear(kept.localScale(), {0.5f, 0.5f, 0.5f});

    // With false the local values stay and the world placement changes. (1, 2, 3) doubled is (2,
    // 4, 6); the turn takes z to +x and x to -z, giving (6, 4, -2); adding the parent's 10 in x
    // gives (16, 4, -2).
    local.setParent(parent, false);
    expectNear(local.localPosition(), {1, 2, 3});
    // Turned 90 about y (+z goes to +x), doubled, moved by 10 in x
    expectNear(local.position(), {10 + 2 * 3, 4, -2});

    // Moving the parent carries both
    parent.setPosition({0, 0, 0});
    // The parent moved by -10 in x, so 1 becomes -9 while y and z stay.
    expectNear(kept.position(), {-9, 2, 3});
}

TEST_F(HierarchyTest, MoveAndTurnInOwnAndWorldAxes) {
    SceneObject object = scene().createObject("Mover");
    object.setEulerAngles({0, 90, 0}); // facing +x
    object.translate({0, 0, 1});
    expectNear(object.position(), {1, 0, 0});
    // The same vector as before, now along the world's z: without Space::World it would have gone
    // on along +x.
    object.translate({0, 0, 1}, Space::World);
    expectNear(object.position(), {1, 0, 1});

    // Pitching about its own x (which now points along -z) versus the world's x
    SceneObject own = scene().createObject("Own");
    own.setEulerAngles({0, 90, 0});
    own.rotate({90, 0, 0});
    // The object faces +x, so a quarter turn about its own x tips its nose straight down.
    expectNear(own.forward(), {0, -1, 0});
    SceneObject world = scene().createObject("World");
    world.setEulerAngles({0, 90, 0});
    world.rotate({90, 0, 0}, Space::World);
    // Here the object faces along the turning axis itself, so forward does not change and only up
    // swings from +y to +z.
    expectNear(world.forward(), {1, 0, 0});
    expectNear(world.up(), {0, 0, 1});

    // Own axes of a child follow its parent's turn
    SceneObject parent = scene().createObject("Parent");
    parent.setEulerAngles({0, 180, 0});
    SceneObject child = scene().createObject("Child", parent);
    child.translate({0, 0, 2});
    // Half a turn of the parent points the child's own z along the world's -z. The local position
    // is measured in the parent's axes, so it still reads +2.
    expectNear(child.position(), {0, 0, -2});
    expectNear(child.localPosition(), {0, 0, 2});
}

TEST_F(HierarchyTest, LookupsFollowRenamesAndRetags) {
    SceneObject a = scene().createObject("A");
    SceneObject b = scene().createObject("A");
    EXPECT_EQ(scene().findByName("A"), a) << "the first of that name";
    a.setName("Renamed");
    // The rename must take a out from under the old name, or it would go on hiding b.
    EXPECT_EQ(scene().findByName("A"), b);
    EXPECT_EQ(scene().findByName("Renamed"), a);
    // b is tagged before a, and b is the one destroyed below, so the last lookup also shows that a
    // removed object leaves its tag.
    b.setTag("Player");
    a.setTag("Player");
    EXPECT_EQ(scene().findAllWithTag("Player").size(), 2u);
    EXPECT_EQ(scene().findAllWithTag("Untagged").size(), 0u);
    EXPECT_TRUE(a.compareTag("Player"));
    scene().destroy(b);
    frames();
    EXPECT_EQ(scene().findWithTag("Player"), a);
}

} // namespace
} // namespace sq
