#pragma once
// Something that adds to each frame after the 3D scene is filled in: particles add their sprites,
// the interface its quads. Contributors run in the order they were added, every Render stage,
// with the main camera's view (the screen's default view when no camera is tagged MainCamera).
// A contributor appends to the frame's lists; it must not clear them or touch what others added.
#include "platform/render/CameraView.h"
#include "platform/render/RenderFrame.h"

namespace sq {

class RenderContributor {
public:
    virtual ~RenderContributor() = default;
    virtual void contribute(RenderFrame& frame, const CameraView& mainCamera) = 0;
};

} // namespace sq
