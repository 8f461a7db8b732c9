#pragma once
// The meshes, materials and textures a frame's handles point into; one set per renderer.
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/TextureLibrary.h"

namespace sq {

struct RenderAssets {
    MeshLibrary meshes;
    MaterialLibrary materials;
    TextureLibrary textures;
};

} // namespace sq
