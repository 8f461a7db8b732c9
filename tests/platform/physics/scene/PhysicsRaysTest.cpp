// Rays in scenes: through the main camera (nearest collider, triggers included, nothing behind the
// camera), against one collider only, mesh colliders from the renderer's meshes, and the driver's
// tap points through colliders.
#include "platform/driver/Driver.h"
#include "platform/physics/scene/MeshCollider.h"
#include "platform/render/scene/MainCameraProjection.h"
#include "platform/render/scene/MeshRenderer.h"
#include "tests/platform/physics/scene/PhysicsSceneFixture.h"

#include <nlohmann/json.hpp>

namespace sq {
namespace {

class PhysicsRaysTest : public PhysicsSceneFixture {
protected:
    // The base constructor has already called reset(), so an engine exists to take the camera. A
    // test that calls reset() again destroys this camera and must make a new one before it uses
    // camera_.
    PhysicsRaysTest() { camera_ = mainCamera(Vec3(0, 0, -10)); }

    // Not owned: it belongs to the scene of the current engine and dangles after reset() until it
    // is assigned again.
    Camera* camera_ = nullptr;
};

// Each row projects its aim point to a pixel and casts back through that pixel, so projection and
// ray must agree for the expected box to be hit.
TEST_F(PhysicsRaysTest, CameraRayThroughAPointsProjectionHitsTheNearestCollider) {
    struct Body {
        const char* name;
        Vec3 position;
        bool trigger;
    };
    struct Case {
        const char* what;
        std::vector<Body> bodies;
        Vec3 aim;        // the ray goes through this point's projection
        const char* hit; // nullptr: nothing
        // Boxes are unit cubes, so the near face is at the centre's z minus 0.5: a box at z = 5
        // gives 4.5. Unused when no hit is expected.
        float faceZ;     // of the hit box's near face
    };
    const Case cases[] = {
        {"two in line",
         {{"Far", Vec3(0, 0, 5), false}, {"Near", Vec3(0, 0, 0), false}},
         Vec3(0, 0, 5),
         "Near",
         -0.5f},
        {"a trigger in front",
         {{"Far", Vec3(0, 0, 5), false}, {"Gate", Vec3(0, 0, 0), true}},
         Vec3(0, 0, 5),
         "Gate",
         -0.5f},
        {"one to the side",
         {{"Far", Vec3(0, 1, 5), false}, {"Side", Vec3(2, 0, 0), false}},
         Vec3(0, 1, 5),
         "Far",
         4.5f},
        {"far out", {{"Horizon", Vec3(0, 0, 400), false}}, Vec3(0, 0, 400), "Horizon", 399.5f},
        {"behind the camera", {{"Behind", Vec3(0, 0, -20), false}}, Vec3(0, 0, -20), nullptr, 0.0f},
        {"behind and aside", {{"Behind", Vec3(2, 1, -20), false}}, Vec3(2, 1, -20), nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        // A fresh engine per row, or the boxes of earlier rows would still stand in the ray's way.
        // The camera goes with the old engine, so it is made again.
        reset();
        camera_ = mainCamera(Vec3(0, 0, -10));
        for (const Body& b : c.bodies) {
            box(object(b.name, b.position), Vec3(1.0f), b.trigger);
        }
        // The conversion to Vec2 drops the depth, and with it the sign that marks a point behind
        // the camera. The ray of such a row must still miss the box there.
        const Vec2 pixel(camera_->worldToScreenPoint(c.aim));
        const std::optional<PhysicsHit> hit = physics_->raycastFromCamera(pixel);
        if (c.hit == nullptr) {
            // The streamed message is evaluated only when the expectation fails, which is when hit
            // holds a value to dereference.
            EXPECT_FALSE(hit.has_value()) << c.what << ": hit " << hit->collider->object().name();
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.what;
        EXPECT_EQ(hit->collider->object().name(), c.hit) << c.what;
        // The tolerance grows with the depth to allow for float rounding: about 0.0015 for a face
        // at -0.5 and 0.4 for one at 399.5.
        EXPECT_NEAR(hit->point.z, c.faceZ, 1e-3f * (1.0f + std::abs(c.faceZ))) << c.what;
        EXPECT_NEAR(hit->distance, glm::distance(camera_->object().position(), hit->point), 1e-3f) << c.what;
        // Depth and distance alone don't pin the hit sideways. Projecting it back to the same
        // pixel shows that it lies on the ray asked for.
        const Vec3 back = camera_->worldToScreenPoint(hit->point);
        EXPECT_NEAR(back.x, pixel.x, 0.05f) << c.what;
        EXPECT_NEAR(back.y, pixel.y, 0.05f) << c.what;
    }
}

// The step settles the crate at z = 0, then it moves with no frame run in between. A ray using the
// stepped pose would stop at -0.5; the right answer is the moved near face, 20 - 0.5 = 19.5, with
// its normal facing back along the ray.
TEST_F(PhysicsRaysTest, RaySeesAMoveMadeSinceTheLastStep) {
    SceneObject crate = object("Crate", Vec3(0, 0, 0));
    box(crate, Vec3(1.0f));
    step();
    crate.setPosition(Vec3(0, 0, 20));
    const std::optional<PhysicsHit> hit = physics_->raycast(Vec3(0, 0, -10), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.z, 19.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST_F(PhysicsRaysTest, ColliderRaycastTestsThatColliderOnly) {
    Collider* nearer = box(object("Near", Vec3(0, 0, 0)), Vec3(1.0f));
    Collider* farther = box(object("Far", Vec3(0, 0, 5)), Vec3(1.0f));
    const Collider::Ray ray{Vec3(0, 0, -10), Vec3(0, 0, 1)};

    struct Case {
        const char* what;
        Collider* collider;
        float maxDistance;
        // Measured from the origin at z = -10: the far box's face at 4.5 gives 14.5, just past the
        // 14 allowed in the last row.
        float distance; // < 0: no hit
    };
    const Case cases[] = {
        {"the far one through the near one", farther, 100.0f, 14.5f},
        {"the near one", nearer, 100.0f, 9.5f},
        {"the far one out of reach", farther, 14.0f, -1.0f},
    };
    for (const Case& c : cases) {
        RayHit hit;
        // Preset to the value that marks a miss in the table, so the distance check below also
        // proves that a miss leaves the hit untouched.
        hit.distance = -1.0f;
        EXPECT_EQ(c.collider->raycast(ray, c.maxDistance, hit), c.distance >= 0.0f) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    }
    // Disabling one collider stops its own raycast, while the ray through the whole scene still
    // finds the other.
    farther->setEnabled(false);
    RayHit hit;
    EXPECT_FALSE(farther->raycast(ray, 100.0f, hit)) << "a disabled collider";
    EXPECT_EQ(physics_->raycast(ray.origin, ray.direction)->collider, nearer);
}

// Covers three sources for the triangles: a mesh named on the collider, the mesh of a MeshRenderer
// on the same object, and a name that matches no mesh. Objects stay inactive while being filled so
// that the fields are set before the collider is created in the world.
TEST_F(PhysicsRaysTest, MeshCollidersTakeTheRenderersTriangles) {
    SceneObject named = object("Named", Vec3(0, 0, 0));
    named.setActive(false);
    add<MeshCollider>(named, "MeshCollider")->mesh = "box";
    named.setActive(true);

    SceneObject drawn = object("Drawn", Vec3(3, 0, 0));
    drawn.setActive(false);
    add<MeshRenderer>(drawn, "MeshRenderer")->mesh = "sphere";
    // The collider's own mesh is left unset, so its shape has to come from the renderer's sphere.
    add<MeshCollider>(drawn, "MeshCollider");
    drawn.setActive(true);

    SceneObject missing = object("Missing", Vec3(-3, 0, 0));
    missing.setActive(false);
    MeshCollider* broken = add<MeshCollider>(missing, "MeshCollider");
    broken->mesh = "teapot";
    missing.setActive(true);

    std::optional<PhysicsHit> hit = physics_->raycast(Vec3(0, 0, -10), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->object(), named);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    hit = physics_->raycast(Vec3(3, 0, -10), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->object(), drawn);
    // Looser than the box's tolerance, because flat triangles only approximate a round surface.
    EXPECT_NEAR(hit->distance, 9.5f, 0.05f);
    // An unknown mesh name keeps the collider out of the world, so the ray at x = -3 meets
    // nothing.
    EXPECT_FALSE(broken->inWorld());
    EXPECT_FALSE(physics_->raycast(Vec3(-3, 0, -10), Vec3(0, 0, 1)).has_value());
}

TEST_F(PhysicsRaysTest, ContentFieldsShapeTheCollider) {
    // Each collider on its own, read field by field as a scene file sets it, then hit from z = -10
    struct Case {
        const char* className;
        const char* fields;
        // Ten plus the z of the nearest surface. A sphere centred at z = -1 with radius 2 starts
        // at -3, giving 7. The capsule of height 4 along direction 2, the z axis, starts at -2,
        // giving 8, so its height includes the round caps.
        float distance;
    };
    const Case cases[] = {
        {"BoxCollider", R"({})", 9.5f},
        {"BoxCollider", R"({"center": [0, 0, 1], "size": [2, 2, 2], "isTrigger": true})", 10.0f},
        {"SphereCollider", R"({})", 9.5f},
        {"SphereCollider", R"({"center": [0, 0, -1], "radius": 2})", 7.0f},
        {"CapsuleCollider", R"({})", 9.5f},
        {"CapsuleCollider", R"({"radius": 0.25, "height": 4, "direction": 2})", 8.0f},
        {"CylinderCollider", R"({"radius": 1, "height": 3, "direction": 2})", 8.5f},
        {"CylinderCollider", R"({"center": [0, 0, 2]})", 9.5f + 2.0f},
        {"MeshCollider", R"({"mesh": "box"})", 9.5f},
    };
    for (const Case& c : cases) {
        reset();
        SceneObject made = object("Made", Vec3(0.0f));
        // Fields must be in place before activation, since the collider takes its shape from them
        // then.
        made.setActive(false);
        const ComponentClass& cls = *ComponentRegistry::global().find(c.className);
        // Added through the base type with the class found by name, so one loop serves every
        // collider class in the table.
        auto* collider = scene().addComponent<Collider>(made, cls);
        const nlohmann::json fields = nlohmann::json::parse(c.fields);
        NullFieldContext context;
        for (const auto& [key, value] : fields.items()) {
            // Checked before the read below dereferences the field; a failed ASSERT leaves the
            // test at once.
            ASSERT_NE(cls.field(key), nullptr) << c.className << " has no field " << key;
            const Status read = cls.field(key)->read(*collider, value, context);
            ASSERT_TRUE(read.ok()) << c.className << "." << key << ": " << read.error;
        }
        made.setActive(true);
        const std::string what = std::string(c.className) + " " + c.fields;
        // Rows that don't mention isTrigger expect the default, false.
        EXPECT_EQ(collider->isTrigger(), fields.value("isTrigger", false)) << what;
        const std::optional<PhysicsHit> hit = physics_->raycast(Vec3(0, 0, -10), Vec3(0, 0, 1));
        ASSERT_TRUE(hit.has_value()) << what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << what;
    }
}

TEST_F(PhysicsRaysTest, TapPointFindsWhereTheObjectIsHitFirstOrSaysWhyNot) {
    struct Case {
        const char* what;
        Vec3 detergentAt, detergentSize;
        Vec3 tableSize;    // the table stands at z = -3; zero size: no table
        const char* error; // nullptr: a point is found
    };
    // The small table's front is 6.5 from the camera and the detergent's 9.5, so the table hides
    // only 0.5 * 9.5 / 6.5, about 0.73, either side of the middle, and the detergent reaches 1.5.
    // The big table hides about 4.4 either side, far more than the detergent's 0.5.
    const Case cases[] = {
        {"in the clear", Vec3(0, 0, 0), Vec3(1.0f), Vec3(0.0f), nullptr},
        {"its middle behind a small table", Vec3(0, 0, 0), Vec3(3, 3, 1), Vec3(1.0f), nullptr},
        {"wholly behind a big table", Vec3(0, 0, 0), Vec3(1.0f), Vec3(6, 6, 1),
         "\"Table\" covers \"Detergent2\" at every point tried"},
        {"behind the camera", Vec3(0, 0, -20), Vec3(1.0f), Vec3(0.0f),
         "\"Detergent2\" is behind the main camera"},
        {"off screen", Vec3(100, 0, 0), Vec3(1.0f), Vec3(0.0f), "\"Detergent2\" is off screen"},
    };
    for (const Case& c : cases) {
        reset();
        camera_ = mainCamera(Vec3(0, 0, -10));
        SceneObject detergent = object("Detergent2", c.detergentAt);
        box(detergent, c.detergentSize);
        // Only x is tested, so a row without a table needs a zero x.
        if (c.tableSize.x > 0.0f) {
            box(object("Table", Vec3(0, 0, -3)), c.tableSize);
        }
        // Each case has an engine of its own (reset): its projection, not the one before
        const ScreenProjection* projection = engine().facility<ScreenProjection>();
        ASSERT_NE(projection, nullptr);
        Vec2 point(-1.0f);
        const Status status = projection->tapPoint(detergent, point);
        if (c.error == nullptr) {
            ASSERT_TRUE(status.ok()) << c.what << ": " << status.error;
            // The point is proved by use: a ray through it must meet the detergent before anything
            // else.
            const std::optional<PhysicsHit> hit = physics_->raycastFromCamera(point);
            ASSERT_TRUE(hit.has_value()) << c.what;
            EXPECT_EQ(hit->collider->object(), detergent) << c.what;
        } else {
            // A substring match, so the message may carry more text around the expected reason.
            EXPECT_NE(status.error.find(c.error), std::string::npos) << c.what << ": " << status.error;
        }
    }
}

TEST_F(PhysicsRaysTest, TapPointLeavesObjectsWithoutCollidersToTheInterfaceAndRenderer) {
    SceneObject button = object("Play", Vec3(0.0f));
    object("Bare", Vec3(0.0f));
    // Both callbacks answer for the button alone and return nullopt for other objects, which
    // leaves those to the remaining checks.
    engine().facility<MainCameraProjection>()->setInterface(
        [button](SceneObject o) -> std::optional<Vec2> {
            return o == button ? std::optional<Vec2>(Vec2(540, 100)) : std::nullopt;
        },
        [button](SceneObject o, Vec2& point) -> std::optional<Status> {
            // An empty optional means the object isn't the interface's, which differs from
            // returning a failed Status.
            if (o != button) {
                return std::nullopt;
            }
            point = Vec2(540, 100);
            return Status::success();
        });
    SceneObject off = object("Off", Vec3(0.0f));
    box(off, Vec3(1.0f))->setEnabled(false);

    // Through the driver's own request, as a test script asks
    Driver driver(engine(), "test");
    // The name is spliced into the JSON unescaped, so it must hold no quotes or backslashes.
    const auto ask = [&driver](const char* name) {
        return nlohmann::json::parse(
            driver.handle(R"({"op": "tap_point", "object": ")" + std::string(name) + "\"}"));
    };
    const nlohmann::json pressed = ask("Play");
    ASSERT_TRUE(pressed["ok"].get<bool>()) << pressed.dump();
    // The interface's point comes back unchanged, with no flip or scaling on the way through the
    // driver.
    EXPECT_EQ(pressed["x"], 540.0);
    EXPECT_EQ(pressed["y"], 100.0);
    const nlohmann::json noCollider = ask("Bare");
    EXPECT_FALSE(noCollider["ok"].get<bool>());
    EXPECT_NE(noCollider["error"].get<std::string>().find("give it an enabled collider"), std::string::npos)
        << noCollider.dump();
    // A disabled collider gets its own reason, distinct from the advice given to an object that
    // has none.
    const nlohmann::json disabled = ask("Off");
    EXPECT_FALSE(disabled["ok"].get<bool>());
    EXPECT_NE(disabled["error"].get<std::string>().find("disabled"), std::string::npos) << disabled.dump();
}

} // namespace
} // namespace sq
