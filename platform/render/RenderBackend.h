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
    // The drawable in pixels; the screen size cameras and the interface work in.
    virtual Vec2 drawableSize() const = 0;
    // Writes the next drawn frame to `path` as PNG; the outcome is logged.
    virtual Status requestScreenshot(std::string path) = 0;
};

} // namespace sq
