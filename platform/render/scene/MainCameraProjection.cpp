/*
 * Finds where an object shows on screen and which pixel a press must hit to reach it. Both
 * questions go to the interface hooks first; an object those do not claim goes through the main
 * camera. A tap point must also pass the near plane and the camera's viewport, and is then tested
 * with rays if a ray hook is set. Unset hooks are skipped.
 */
#include "platform/render/scene/MainCameraProjection.h"

#include "platform/render/scene/Camera.h"
#include "platform/scene/Engine.h"

#include <cmath>
#include <numbers>
#include <string>

namespace sq {

namespace {

std::string pixels(Vec2 point) {
    return "(" + std::to_string(static_cast<int>(std::lround(point.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(point.y))) + ")";
}

} // namespace

void MainCameraProjection::setInterface(InterfaceCentre centre, InterfaceTapPoint tapPoint) {
    interfaceCentre_ = std::move(centre);
    interfaceTapPoint_ = std::move(tapPoint);
}

// Succeeds for a world object even when it lies outside the viewport or behind the camera; only
// tapPoint() tests for that. An interface element gets depth 0.
bool MainCameraProjection::project(SceneObject object, Vec3& screen) const {
    if (!object.valid()) {
        return false;
    }
    if (interfaceCentre_) {
        if (const std::optional<Vec2> centre = interfaceCentre_(object)) {
            screen = Vec3(*centre, 0.0f);
            return true;
        }
    }
    const Camera* camera = Camera::main(engine_.scene());
    if (camera == nullptr) {
        return false;
    }
    screen = camera->worldToScreenPoint(object.position());
    return true;
}

Status MainCameraProjection::tapPoint(SceneObject object, Vec2& point) const {
    if (!object.valid()) {
        return Status::failure("no such object: it was removed or never existed");
    }
    if (interfaceTapPoint_) {
        // An engaged answer is final even when it holds a failure; only nullopt lets the object
        // fall through to the world camera.
        if (std::optional<Status> answer = interfaceTapPoint_(object, point)) {
            return *answer;
        }
    }
    const Camera* camera = Camera::main(engine_.scene());
    if (camera == nullptr) {
        return Status::failure("no main camera: tag the scene's camera object \"MainCamera\"");
    }
    const CameraView view = camera->view();
    const Vec3 centre = view.worldToScreen(object.position());
    const std::string name = "\"" + object.name() + "\"";
    // Depth up to and including the near plane counts as behind, so an object closer than nearClip
    // is refused too.
    if (centre.z <= view.nearPlane) {
        return Status::failure(name + " is behind the main camera");
    }
    // The left and bottom edges are inside, the right and top ones outside: a viewport 800 wide
    // from x 0 takes 799.5 but not 800.
    const auto onScreen = [&](Vec2 p) {
        return p.x >= view.viewport.x && p.y >= view.viewport.y &&
               p.x < view.viewport.x + view.viewport.width && p.y < view.viewport.y + view.viewport.height;
    };
    if (!onScreen(Vec2(centre))) {
        return Status::failure(name + " is off screen, at " + pixels(Vec2(centre)));
    }
    if (!rayCast_) {
        point = Vec2(centre);
        return Status::success();
    }

    // The centre first, then rings around it, until a ray meets the object before anything else.
    std::string coveredBy;
    // At most 33 rays are cast: one at the centre, then eight on each of four rings.
    for (const float radius : {0.0f, 8.0f, 16.0f, 32.0f, 64.0f}) {
        const int directions = radius == 0.0f ? 1 : 8;
        for (int d = 0; d < directions; ++d) {
            // Ring points are 45 degrees apart, starting to the right: at radius 8, d = 2 gives 90
            // degrees, 8 pixels above the centre.
            const float angle =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(d) / static_cast<float>(directions);
            const Vec2 candidate = Vec2(centre) + radius * Vec2(std::cos(angle), std::sin(angle));
            // A ring may cross the viewport's edge; its remaining points can still serve.
            if (!onScreen(candidate)) {
                continue;
            }
            const SceneObject hit = rayCast_(view.rayThrough(candidate));
            if (hit == object) {
                point = candidate;
                return Status::success();
            }
            // Only the first obstacle is kept. Since the search runs outwards, it is the one found
            // closest to the centre.
            if (hit.valid() && coveredBy.empty()) {
                coveredBy = "\"" + hit.name() + "\" (" + hit.path() + ") at " + pixels(candidate);
            }
        }
    }
    if (!coveredBy.empty()) {
        return Status::failure(name + " is covered by " + coveredBy);
    }
    return Status::failure("no ray from the main camera hits " + name + " near " + pixels(Vec2(centre)) +
                           ": give it an enabled collider");
}

} // namespace sq
