/*
 * Converts between world space and screen pixels for a left-handed perspective camera.
 * worldToScreen goes through the matrices, while screenToWorld rebuilds the point from tangent,
 * aspect and pose, so a change to one must be matched in the other. Nothing is cached: each call
 * reads the current fields.
 */
#include "platform/render/CameraView.h"

#include "platform/core/StableMath.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sq {

Mat4 CameraView::view() const {
    // The inverse of the pose: rotate back, then move back.
    const Mat4 inverseRotation = glm::mat4_cast(glm::conjugate(rotation));
    return glm::translate(inverseRotation, -position);
}

Mat4 CameraView::projection() const {
    // glm::perspectiveLH_NO with a stable tangent: left-handed, depth -1..1.
    const float tanHalfFovY = stableTan(glm::radians(fovYDegrees) / 2.0f);
    Mat4 result(0.0f);
    result[0][0] = 1.0f / (aspect() * tanHalfFovY);
    result[1][1] = 1.0f / tanHalfFovY;
    result[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
    // Copies view-space z into clip w, which worldToScreen returns as the depth.
    result[2][3] = 1.0f;
    result[3][2] = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
    return result;
}

Vec3 CameraView::worldToScreen(Vec3 world) const {
    const Vec4 clip = viewProjection() * Vec4(world, 1.0f);
    // Clip w is the view-space depth for this projection.
    const float depth = clip.w;
    // Keeps the division finite for points level with the camera. The true depth is still
    // returned, so callers must test z before using x and y.
    const float safeW = std::abs(depth) > 1e-12f ? depth : 1e-12f;
    const Vec2 ndc(clip.x / safeW, clip.y / safeW);
    return Vec3(viewport.x + (ndc.x + 1.0f) * 0.5f * viewport.width,
                viewport.y + (ndc.y + 1.0f) * 0.5f * viewport.height, depth);
}

Vec3 CameraView::screenToWorld(Vec2 screen, float depth) const {
    const Vec2 ndc((screen.x - viewport.x) / viewport.width * 2.0f - 1.0f,
                   (screen.y - viewport.y) / viewport.height * 2.0f - 1.0f);
    const float halfHeight = stableTan(glm::radians(fovYDegrees) * 0.5f);
    const Vec3 local(ndc.x * halfHeight * aspect() * depth, ndc.y * halfHeight * depth, depth);
    return position + rotation * local;
}

CameraView::Ray CameraView::rayThrough(Vec2 screen) const {
    // Any positive depth gives the same direction; 1 is simply convenient.
    return Ray{position, glm::normalize(screenToWorld(screen, 1.0f) - position)};
}

} // namespace sq
