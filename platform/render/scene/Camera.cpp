/*
 * Turns a camera's fields and its object's pose into a CameraView, and answers picking and
 * projection through that same view. The view is rebuilt on each call, so a moved object or a
 * changed field counts at once. Enabling and disabling put the camera on the render system's list
 * and take it off.
 */
#include "platform/render/scene/Camera.h"

#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/Engine.h"

namespace sq {

void Camera::describe(ClassBuilder<Camera>& builder) {
    builder.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("viewport", &Camera::viewport)
        .field("clearColor", &Camera::clearColor)
        .field("depth", &Camera::depth)
        .field("targetTexture", &Camera::targetTexture, checkOptionalName);
}

Camera* Camera::main(Scene& scene) {
    Camera* camera = scene.findWithTag("MainCamera").getComponent<Camera>();
    // A tagged camera that is disabled or on an inactive object counts as no camera, so callers
    // must handle nullptr.
    return camera != nullptr && camera->isActiveAndEnabled() ? camera : nullptr;
}

CameraView Camera::view() const {
    const SceneObject self = object();
    CameraView view;
    view.position = self.position();
    view.rotation = self.rotation();
    view.fovYDegrees = fieldOfView;
    view.nearPlane = nearClip;
    view.farPlane = farClip;
    Vec2 size = engine().input().screenSize();
    // Without a render system the screen size stays in use, even when a target is named.
    if (!targetTexture.empty()) {
        if (RenderSystem* system = engine().facility<RenderSystem>()) {
            size = system->renderTextures().size(system->renderTextures().get(targetTexture));
        }
    }
    // On an 800 x 600 screen, fractions [0.5, 0, 0.5, 1] become the pixels [400, 0, 400, 600].
    view.viewport = {viewport.x * size.x, viewport.y * size.y, viewport.width * size.x,
                     viewport.height * size.y};
    return view;
}

Camera::Ray Camera::screenPointToRay(Vec2 screen) const {
    return view().rayThrough(screen);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return view().worldToScreen(world);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return view().screenToWorld(Vec2(screen), screen.z);
}

void Camera::onEnable() {
    if (RenderSystem* system = engine().facility<RenderSystem>()) {
        system->addCamera(*this);
    }
}

void Camera::onDisable() {
    if (RenderSystem* system = engine().facility<RenderSystem>()) {
        system->removeCamera(*this);
    }
}

} // namespace sq
