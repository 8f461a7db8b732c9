// The mirror's camera: wherever the player's camera stands and however the mirror is turned about
// the vertical, it looks along the player's view reflected in the glass.
#include "games/surface_washing/Mirror_6.h"
#include "platform/core/Euler.h"
#include "tests/games/surface_washing/SurfaceFixture.h"

#include <cmath>

namespace sq::test {
namespace {

class MirrorTest : public SurfaceFixture {};

TEST_F(MirrorTest, MirrorCameraLooksAlongTheReflectedView) {
    struct Case {
        float mirrorYaw; // degrees about the vertical
        Vec3 player;     // relative to the glass, in the mirror's own frame (the room is towards -z)
    };
    const Case cases[] = {
        {0.0f, {0.0f, 0.0f, -5.0f}},   {0.0f, {3.0f, 0.0f, -4.0f}},   {0.0f, {-2.0f, 1.5f, -4.0f}},
        {0.0f, {0.0f, 4.0f, -3.0f}},   {30.0f, {0.0f, 0.0f, -5.0f}},  {30.0f, {1.0f, -0.5f, -4.0f}},
        {90.0f, {-2.0f, 1.0f, -3.0f}}, {315.0f, {2.5f, 0.3f, -2.0f}}, {200.0f, {0.4f, 2.0f, -6.0f}},
    };
    open("Game6");
    SceneObject mirror = scene().findByName("Mirror");
    SceneObject player = scene().findWithTag("MainCamera");
    SceneObject mirrorCam = scene().findByName("MirrorCam");
    ASSERT_TRUE(mirror && player && mirrorCam);
    // The camera is placed by hand: nothing may move it meanwhile
    player.setParent({});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mirror turned " << c.mirrorYaw << ", player at (" << c.player.x
                                        << ", " << c.player.y << ", " << c.player.z << ")");
        const Quat turn = quatFromEuler(Vec3(0.0f, c.mirrorYaw, 0.0f));
        mirror.setRotation(turn);
        player.setPosition(mirror.position() + turn * c.player);
        frames(1);

        const Vec3 view = glm::normalize(mirror.position() - player.position());
        const Vec3 normal = turn * Vec3(0.0f, 0.0f, 1.0f);
        const Vec3 reflected = view - 2.0f * glm::dot(view, normal) * normal;
        const Vec3 forward = mirrorCam.rotation() * Vec3(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(forward.x, reflected.x, 1e-3f);
        EXPECT_NEAR(forward.y, reflected.y, 1e-3f);
        EXPECT_NEAR(forward.z, reflected.z, 1e-3f);
    }
}

// A player camera at the mirror's very centre gives no direction: the camera takes the mirror's
// own angles and nothing becomes NaN.
TEST_F(MirrorTest, APlayerAtTheGlassLeavesNoNaN) {
    open("Game6");
    SceneObject mirror = scene().findByName("Mirror");
    SceneObject player = scene().findWithTag("MainCamera");
    SceneObject mirrorCam = scene().findByName("MirrorCam");
    player.setParent({});
    mirror.setEulerAngles(Vec3(0.0f, 40.0f, 0.0f));
    player.setPosition(mirror.position());
    frames(1);
    const Vec3 angles = mirrorCam.localEulerAngles();
    EXPECT_FALSE(std::isnan(angles.x) || std::isnan(angles.y) || std::isnan(angles.z));
    EXPECT_NEAR(angles.y, 40.0f, 1e-3f);
}

} // namespace
} // namespace sq::test
