#pragma once
// Draws a RenderFrame with OpenGL ES 3.0 into the current context's default framebuffer (and into
// the render targets its cameras name).
//
// Per frame: new meshes and changed textures are uploaded, then each camera draws what can show in
// its view (targets first), then the interface quads. The first frame uploads only the pictures it
// draws; the next frame uploads the rest. With no camera on the screen, the screen is cleared to
// the default background first. Opaque draws are sorted by material and mesh and drawn instanced,
// one draw call per run of equal pairs; blended ones are sorted back to front per camera.
// The renderer keeps its scratch lists between frames, so a steady frame allocates nothing.
//
// Usage: make the GL ES context current (SdlWindow does), create the renderer, then every frame
// render(frame, drawable size) and present. readPixels() must come after render() and before the
// window is presented, while the back buffer still holds the frame.
#include "platform/core/Result.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RgbaImage.h"
#include "platform/render/gles/ProgramStore.h"

#include <memory>
#include <string>

namespace sq {

class GlesRenderer {
public:
    // Builds the shaders and buffers in the current context; `assets` must outlive the renderer.
    // With a store, the programs an earlier run kept are loaded rather than compiled.
    static Status create(RenderAssets& assets, std::unique_ptr<GlesRenderer>* renderer,
                         const ProgramStore& store = {});
    ~GlesRenderer();

    void render(const RenderFrame& frame, int drawableWidth, int drawableHeight);
    // Draws `frame` as render() does, for a frame that is not shown, and makes ready what later
    // frames need: in each way a pass of it draws (the models, their blended surfaces, the blob
    // shadows, the particles, the interface) and on each of its targets, one draw per texture the
    // renderer holds, over no pixel. A software driver (llvmpipe) compiles a shader variant for
    // each texture kind, blending and target format the first time it meets them, tens of
    // milliseconds each; this way that happens here and not in a frame that is shown.
    void prepare(const RenderFrame& frame, int drawableWidth, int drawableHeight);
    const RenderStats& stats() const;
    // Whether pictures of the library wait for the next frame to upload (their pixels are still
    // needed).
    bool picturesPending() const;

    // Waits until the GPU has drawn everything asked of it (benchmarks; readPixels waits by itself).
    void finish() const;

    // The last rendered frame of the default framebuffer, rows from the top.
    Status readPixels(RgbaImage* image) const;

    // "OpenGL ES 3.2 Mesa ... | llvmpipe ..." for logs.
    static std::string contextDescription();

private:
    struct State;
    explicit GlesRenderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace sq
