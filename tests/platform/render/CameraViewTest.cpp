/*
 * Checks the camera's mapping between world and screen in both directions, without an engine or a
 * window. Cameras are built from a position and Euler angles, then points go through the
 * projection, back through the unprojection, and along the ray of the same pixel, and the three
 * must agree. Screen z is the depth along the view direction in world units, negative behind the
 * camera.
 */
#include "platform/render/CameraView.h"

#include "platform/core/Euler.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

// The planes set here, 0.3 and 200, are repeated as literals in the clip depth test, so change
// both together.
CameraView makeCamera(Vec3 position, Vec3 eulerDegrees, CameraView::Viewport viewport = {0, 0, 1080, 1920}) {
    CameraView camera;
    camera.position = position;
    camera.rotation = quatFromEuler(eulerDegrees);
    camera.fovYDegrees = 60.0f;
    camera.nearPlane = 0.3f;
    camera.farPlane = 200.0f;
    camera.viewport = viewport;
    return camera;
}

void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraViewTest, LeftHandedAxesShowRightAndUpOnScreen) {
    // A square viewport puts the centre at (500, 500).
    const CameraView camera = makeCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 1000, 1000});
    const Vec3 centre = camera.worldToScreen({0, 0, 5});
    expectNear(centre, {500, 500, 5}, 1e-3f);
    EXPECT_GT(camera.worldToScreen({1, 0, 5}).x, 500.0f); // +x is to the right
    EXPECT_GT(camera.worldToScreen({0, 1, 5}).y, 500.0f); // +y is up, screen origin bottom-left
    EXPECT_LT(camera.worldToScreen({0, 0, -5}).z, 0.0f);  // behind the camera
    // Turning 90 degrees about y looks along +x.
    const CameraView turned = makeCamera({0, 0, 0}, {0, 90, 0});
    expectNear(turned.forward(), {1, 0, 0}, 1e-5f);
    EXPECT_NEAR(turned.worldToScreen({5, 0, 0}).z, 5.0f, 1e-4f);
}

TEST(CameraViewTest, ProjectionPutsNearAndFarAtGlClipDepths) {
    const CameraView camera = makeCamera({1, 2, 3}, {10, 20, 0});
    const Mat4 viewProjection = camera.viewProjection();
    // At the near plane z / w must be -1 and at the far plane 1, while w itself equals the
    // distance along the view direction.
    for (const auto& [distance, ndcDepth] : {std::pair{0.3f, -1.0f}, std::pair{200.0f, 1.0f}}) {
        const Vec4 clip = viewProjection * Vec4(camera.position + camera.forward() * distance, 1.0f);
        EXPECT_NEAR(clip.z / clip.w, ndcDepth, 1e-4f);
        EXPECT_NEAR(clip.w, distance, 1e-3f);
    }
}

TEST(CameraViewTest, ScreenAndWorldRoundTrip) {
    // One viewport has an offset origin, to catch code that assumes (0, 0). Some points fall
    // outside the smaller viewports and must still round trip.
    const CameraView cameras[] = {
        makeCamera({0, 0, -10}, {0, 0, 0}),
        makeCamera({0, 6, -8}, {35, 0, 0}),
        makeCamera({3, 1, 2}, {15, 200, 10}, {100, 50, 640, 360}),
        makeCamera({-2, 4, 7}, {80, 45, 0}, {0, 0, 720, 1280}),
    };
    const Vec2 screenPoints[] = {{0, 0}, {540, 960}, {1079, 1919}, {200, 1500}, {333, 77}};
    for (const CameraView& camera : cameras) {
        for (const Vec2 screen : screenPoints) {
            for (const float depth : {0.5f, 3.0f, 40.0f}) {
                const Vec3 world = camera.screenToWorld(screen, depth);
                const Vec3 back = camera.worldToScreen(world);
                EXPECT_NEAR(back.x, screen.x, 0.05f);
                EXPECT_NEAR(back.y, screen.y, 0.05f);
                EXPECT_NEAR(back.z, depth, 1e-3f * depth);
                // The ray through the point passes through the world point.
                const CameraView::Ray ray = camera.rayThrough(screen);
                EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
                // Steps by the full length to the point, not by depth: away from the screen centre
                // the ray is longer than the depth it reaches.
                const Vec3 along = ray.origin + ray.direction * glm::length(world - ray.origin);
                expectNear(along, world, 1e-3f * depth);
            }
        }
    }
}

TEST(CameraViewTest, RayThroughProjectedPointHitsIt) {
    const CameraView camera = makeCamera({0, 5, -6}, {40, 0, 0});
    const Vec3 target(1.5f, 0.25f, 2.0f);
    const Vec3 screen = camera.worldToScreen(target);
    const CameraView::Ray ray = camera.rayThrough(Vec2(screen));
    // The direction has unit length, so the dot product gives the ray's closest approach to the
    // target; a ray that misses ends up elsewhere.
    const float t = glm::dot(target - ray.origin, ray.direction);
    expectNear(ray.origin + ray.direction * t, target, 1e-3f);
}

} // namespace
} // namespace sq
