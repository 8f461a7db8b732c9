#include "games/surface_washing/Mirror_6.h"

#include "platform/core/Euler.h"

namespace sq {

namespace {

// A player this close to the mirror's centre gives no direction to look along.
constexpr float kShortest = 0.00001f;

} // namespace

void Mirror_6::describe(ClassBuilder<Mirror_6>& c) {
    c.field("MirrorCam", &Mirror_6::MirrorCam)
        .field("PlayerCam", &Mirror_6::PlayerCam)
        .operation("CalculateRotation", &Mirror_6::calculateRotation);
}

void Mirror_6::update() {
    calculateRotation();
}

void Mirror_6::calculateRotation() {
    if (!MirrorCam || !PlayerCam) {
        return;
    }
    Vec3 toPlayer = PlayerCam.position() - object().position();
    const float length = glm::length(toPlayer);
    toPlayer = length > kShortest ? toPlayer / length : Vec3(0.0f);

    // With the mirror unturned, a player straight in front gives a camera looking straight out;
    // a player to one side gives a camera looking out to the other side, as a reflection does
    const Vec3 look = eulerFromQuat(lookRotation(toPlayer, Vec3(0.0f, 1.0f, 0.0f)));
    const Vec3 mirror = eulerFromQuat(object().rotation());
    MirrorCam.setLocalRotation(quatFromEuler(mirror - look));
}

} // namespace sq
