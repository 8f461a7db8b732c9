#pragma once
// A perspective camera: its world pose, lens and the pixel rectangle it draws into. The renderer
// and picking both use these functions, so what is drawn at a pixel is what a ray through it hits.
//
// World and view space are left-handed: the camera looks along its own +z with +x right and +y up.
// Only projection() flips z, into GL clip space (depth -1 at near, +1 at far).
// Screen points are pixels of the whole drawable, origin bottom-left, y up; `depth` is the distance
// along the camera's forward axis (view-space z), not along the ray. Picking needs the viewport the
// camera was drawn with: set it to the drawable's size (or the part of it the camera covers).
#include "platform/core/Math.h"

namespace sq {

class CameraView {
public:
    struct Viewport {
        float x = 0.0f, y = 0.0f;          // bottom-left corner in pixels
        float width = 0.0f, height = 0.0f; // the renderer fills a zero size with the whole target
    };
    struct Ray {
        Vec3 origin;
        Vec3 direction; // unit length
    };

    Vec3 position{0.0f};
    Quat rotation = kIdentity;
    float fovYDegrees = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    Viewport viewport;

    float aspect() const { return viewport.height > 0.0f ? viewport.width / viewport.height : 1.0f; }
    Vec3 forward() const { return rotation * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation * Vec3(0, 1, 0); }

    Mat4 view() const;
    Mat4 projection() const;
    Mat4 viewProjection() const { return projection() * view(); }

    // (x, y) in screen pixels and the depth in front of the camera (negative behind it).
    Vec3 worldToScreen(Vec3 world) const;
    // The world point at `depth` in front of the camera that shows at screen point `screen`.
    Vec3 screenToWorld(Vec2 screen, float depth) const;
    // The ray from the camera's position through screen point `screen`.
    Ray rayThrough(Vec2 screen) const;
};

} // namespace sq
