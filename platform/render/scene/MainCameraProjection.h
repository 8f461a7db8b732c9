#pragma once
// Where objects show on screen and where a press reaches them, for the driver (find's `screen`,
// tap_point). World objects go through the main camera; the interface module answers for its own
// elements and physics says what a ray hits, each through a hook it sets here
// (engine.facility<MainCameraProjection>()). Without the ray hook a tap point is the object's
// projected position, unchecked for anything in front of it.
//
// A tap point for a world object: the projection of its position, then points around it (out to
// 64 px) until a ray from the main camera through one hits the object's own collider first.
#include "platform/driver/ScreenProjection.h"
#include "platform/render/CameraView.h"

#include <functional>
#include <optional>

namespace sq {

class Engine;

class MainCameraProjection : public ScreenProjection {
public:
    // The centre of an interface element's rectangle; nullopt for objects that are not elements.
    using InterfaceCentre = std::function<std::optional<Vec2>(SceneObject object)>;
    // Where a press reaches the element (or why not); nullopt for objects that are not elements.
    using InterfaceTapPoint = std::function<std::optional<Status>(SceneObject object, Vec2& point)>;
    // The object whose collider the ray hits first; an empty handle for none.
    using RayCast = std::function<SceneObject(const CameraView::Ray& ray)>;

    explicit MainCameraProjection(Engine& engine) : engine_(engine) {}

    void setInterface(InterfaceCentre centre, InterfaceTapPoint tapPoint);
    void setRayCast(RayCast rayCast) { rayCast_ = std::move(rayCast); }

    bool project(SceneObject object, Vec3& screen) const override;
    Status tapPoint(SceneObject object, Vec2& point) const override;

private:
    Engine& engine_;
    InterfaceCentre interfaceCentre_;
    InterfaceTapPoint interfaceTapPoint_;
    RayCast rayCast_;
};

} // namespace sq
