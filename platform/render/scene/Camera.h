#pragma once
// A camera component: it looks along its object's forward (+z) from the object's world position.
// Every enabled camera on an active object draws each frame, in order of `depth` (lowest first,
// so a higher depth draws over it); one with a targetTexture draws into that render texture
// instead of the screen, before the others.
//
// Content class "Camera", fields:
//   fieldOfView   vertical, degrees (60)          nearClip / farClip   0.3 / 1000
//   viewport      [x, y, width, height] as fractions of the screen or texture ([0, 0, 1, 1])
//   clearColor    the background ("#F6EFE6", cream)
//   depth         drawing order (0)
//   targetTexture name of a render texture, "" for the screen ("")
// The screen is engine.input().screenSize(); picking goes through the same view as drawing, so a
// ray through a point's projection hits the point.
#include "platform/render/CameraView.h"
#include "platform/render/scene/NormalizedRect.h"
#include "platform/scene/ComponentClass.h"

namespace sq {

class Camera : public Component {
public:
    using Ray = CameraView::Ray;

    static void describe(ClassBuilder<Camera>& builder);
    // The enabled Camera on the active object tagged "MainCamera"; nullptr when there is none.
    static Camera* main(Scene& scene);

    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    NormalizedRect viewport;
    Color clearColor{0.965f, 0.937f, 0.902f, 1.0f};
    int depth = 0;
    std::string targetTexture;

    // This frame's view: pose, lens and the viewport in pixels of the screen or the target.
    CameraView view() const;
    Ray screenPointToRay(Vec2 screen) const;
    // (x, y) in pixels, origin bottom-left; z the depth along the camera's forward.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // `screen` is (x, y, depth).
    Vec3 screenToWorldPoint(Vec3 screen) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    int rosterIndex_ = -1; // the render system's list of cameras
};

} // namespace sq
