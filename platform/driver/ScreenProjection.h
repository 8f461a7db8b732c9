#pragma once
// What the driver asks of the camera and the user interface: where an object shows on screen and
// where a press would reach it first. The module that owns the main camera implements this and
// hands it to the engine with engine.setFacility<ScreenProjection>(&projection); until then the
// driver answers `screen` with null and tap_point with an error saying the facility is missing.
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/scene/SceneObject.h"

namespace sq {

class ScreenProjection {
public:
    virtual ~ScreenProjection() = default;

    // OBJECT's world position through the main camera, or the centre of an interface element's
    // rectangle: x, y in screen pixels (origin bottom-left) and the depth. False when it cannot be
    // projected (no main camera in the scene).
    virtual bool project(SceneObject object, Vec3& screen) const = 0;

    // A screen point where a press reaches OBJECT before anything else (a ray from the main camera
    // hits its collider first, or it is the topmost button there). A failure names what covers it.
    virtual Status tapPoint(SceneObject object, Vec2& point) const = 0;
};

} // namespace sq
