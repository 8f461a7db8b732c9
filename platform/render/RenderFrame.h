#pragma once
// What the scene layer hands the renderer each frame. Keep one RenderFrame alive and call clear()
// at the start of each frame: the lists keep their capacity, so a steady scene allocates nothing.
//
// Order of drawing: cameras with a render target first (in list order), then the others; each
// camera draws the opaque items (batched by material and mesh), the blob shadows, the blended
// items back to front, then the particles, each only where it can show in that camera's view.
// The interface quads come last, over everything, in list order, in pixels of the whole drawable
// (origin bottom-left, y up).
#include "platform/core/Math.h"
#include "platform/render/CameraView.h"
#include "platform/render/Handle.h"

#include <vector>

namespace sq {

struct CameraPass {
    CameraView camera;                              // a viewport of zero size covers the whole target
    Color clearColor{0.965f, 0.937f, 0.902f, 1.0f}; // cream
    bool clear = true;
    TextureHandle target; // empty: the screen; else a render target a material shows
};

// One light for the whole frame, from the upper left by default, with a warm ambient.
struct DirectionalLight {
    Vec3 direction = glm::normalize(Vec3(0.4f, -0.75f, 0.55f)); // the way the light travels
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.6f;
    Color ambient{0.5f, 0.47f, 0.45f, 1.0f}; // a surface facing the light shows its own colour
};

struct DrawItem {
    MeshHandle mesh;
    Mat4 model{1.0f};
    MaterialHandle material;
};

// A soft dark disc lying on the floor (horizontal, facing up) at `position`.
struct BlobShadow {
    Vec3 position{0.0f};
    float radius = 0.5f;
    float opacity = 0.35f;
};

// A camera-facing square of side `size`; without a texture it is a soft round dot. A paper piece
// (round false) is a flat rectangle size x widthScale wide and size x heightScale high, turned by
// rotationDegrees (counter-clockwise in the view) about its centre.
struct ParticleSprite {
    Vec3 position{0.0f};
    float size = 0.1f;
    Color color;
    TextureHandle texture;
    bool round = true;
    float rotationDegrees = 0.0f;
    float widthScale = 1.0f;
    float heightScale = 1.0f;
};

// A rectangle in screen pixels turned by `rotationDegrees` (counter-clockwise) about its centre.
// uvRect is {u0, v0, u1, v1} of the texture with v = 0 at the picture's top row.
struct InterfaceQuad {
    Vec2 center{0.0f};
    Vec2 size{0.0f};
    float rotationDegrees = 0.0f;
    Color color;
    TextureHandle texture; // empty: a flat colour
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

struct RenderFrame {
    float time = 0.0f; // seconds; drives water waves
    std::vector<CameraPass> cameras;
    DirectionalLight light;
    std::vector<DrawItem> items;
    std::vector<BlobShadow> shadows;
    std::vector<ParticleSprite> particles;
    std::vector<InterfaceQuad> interfaceQuads;

    // Empties every list but keeps its memory; the light and time stay as they were.
    void clear() {
        cameras.clear();
        items.clear();
        shadows.clear();
        particles.clear();
        interfaceQuads.clear();
    }
};

} // namespace sq
