// The sphere test on its own: what lies across a plane by less than its radius is kept, and what
// the renderer cannot judge (a lens of no angle, a broken matrix) is kept rather than lost.
#include "platform/render/ViewFrustum.h"

#include "platform/core/Euler.h"
#include "platform/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <limits>

namespace sq {
namespace {

TEST(ViewFrustumTest, ASphereIsOutOnlyWhenWhollyBeyondAPlane) {
    CameraView camera; // at the origin looking along +z, 60 degrees high, square
    camera.viewport = {0, 0, 100, 100};
    camera.nearPlane = 1.0f;
    camera.farPlane = 10.0f;
    const ViewFrustum frustum(camera.viewProjection());
    // The right plane passes through the origin at 30 degrees from +z.
    const Vec3 outward =
        glm::normalize(Vec3(std::cos(glm::radians(30.0f)), 0, -std::sin(glm::radians(30.0f))));
    const Vec3 onRightPlane = Vec3(std::tan(glm::radians(30.0f)), 0, 1) * 5.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        BoundingSphere sphere;
        bool touches;
    };
    const Case cases[] = {
        {"in the middle", {Vec3(0, 0, 5), 0.1f}, true},
        {"across the right plane by a hair", {onRightPlane + outward * 0.99f, 1.0f}, true},
        {"beyond the right plane by a hair", {onRightPlane + outward * 1.01f, 1.0f}, false},
        {"nearer than the near plane", {Vec3(0, 0, 0.5f), 0.4f}, false},
        {"reaching over the near plane", {Vec3(0, 0, 0.5f), 0.6f}, true},
        {"beyond the far plane", {Vec3(0, 0, 12), 1.0f}, false},
        {"behind the camera", {Vec3(0, 0, -5), 2.0f}, false},
        {"around the camera", {Vec3(0, 0, -1), 3.0f}, true},
        {"with no known centre", {Vec3(nan), 1.0f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.touches(c.sphere), c.touches) << c.what;
    }

    camera.fovYDegrees = 0.0f;
    EXPECT_TRUE(ViewFrustum(camera.viewProjection()).touches({Vec3(3, 0, 5), 0.1f}))
        << "a lens of no angle shows nothing sure enough to leave out";
}

TEST(ViewFrustumTest, AMovedSphereGrowsByTheLargestScaleWhateverItsSign) {
    const BoundingSphere local{Vec3(1, 0, 0), 0.5f};
    const Mat4 turned =
        glm::rotate(glm::translate(Mat4(1.0f), Vec3(0, 2, 0)), glm::radians(90.0f), Vec3(0, 0, 1));
    const BoundingSphere moved = transformed(local, glm::scale(turned, Vec3(-3, 1, 2)));
    EXPECT_NEAR(moved.radius, 1.5f, 1e-5f);
    EXPECT_NEAR(moved.centre.x, 0.0f, 1e-5f) << "the local x axis turned onto y, mirrored and tripled";
    EXPECT_NEAR(moved.centre.y, -1.0f, 1e-5f);
}

} // namespace
} // namespace sq
