#pragma once
// Where frames go: a window (or an offscreen surface) that draws them. The render system builds one
// frame per game frame and hands it over; without a backend (headless runs) it only builds it.
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderFrame.h"

#include <string>

namespace sq {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The meshes, materials and textures that frames handed to this backend point into.
    virtual RenderAssets& assets() = 0;
    // Draws `frame` and presents it.
    virtual void drawFrame(const RenderFrame& frame) = 0;
    // Draws `frame` without presenting it, while the screen keeps the last presented frame: what
    // it needs (uploads, the driver's compiled shaders) is then made before a frame shows it.
    virtual void prepareFrame(const RenderFrame& frame) { (void)frame; }
    // The drawable in pixels; the screen size cameras and the interface work in.
    virtual Vec2 drawableSize() const = 0;
    // Writes the next drawn frame to `path` as PNG; the outcome is logged.
    virtual Status requestScreenshot(std::string path) = 0;
};

} // namespace sq
