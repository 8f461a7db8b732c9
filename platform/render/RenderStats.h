#pragma once
// What the last frame cost, filled by the backend.
namespace sq {

struct RenderStats {
    int drawCalls = 0; // every draw call of the frame, all passes
    int batches = 0;   // instanced mesh batches of the 3D passes
    int triangles = 0;
    int cameras = 0;
    int skippedItems = 0; // draws with an empty or unknown mesh or material, not drawn
};

} // namespace sq
