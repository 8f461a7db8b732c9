#pragma once
// Draws a mesh with its materials at its object's world placement, and optionally a soft blob
// shadow on the floor under it.
//
// Content class "MeshRenderer", fields:
//   mesh          a primitive ("box", "sphere", "cylinder", "capsule", "cone", "plane", "torus",
//                 "roundedBox") or a custom mesh added to the MeshLibrary ("box")
//   materials     list of material names (content/materials); each draws the mesh once ([])
//   castShadow    a blob shadow under the object (false)
//   shadowRadius  its radius in world units (0.5)
//   shadowOpacity at the floor; it fades as the object rises, gone 4 units up (0.35)
//   floorHeight   world y of the floor the shadow lies on (0)
// Materials are shared: material(i)->setColor(...) changes every renderer that uses it.
// Names are looked up when the component is created and again only when the fields change.
#include "platform/render/Handle.h"
#include "platform/render/Material.h"
#include "platform/scene/ComponentClass.h"

namespace sq {

class MeshRenderer : public Component {
public:
    static void describe(ClassBuilder<MeshRenderer>& builder);

    std::string mesh = "box";
    std::vector<MaterialRef> materials;
    bool castShadow = false;
    float shadowRadius = 0.5f;
    float shadowOpacity = 0.35f;
    float floorHeight = 0.0f;

    int materialCount() const { return static_cast<int>(materials.size()); }
    // The shared material at `index`; nullptr out of range or when it did not load.
    Material* material(int index);
    void setMaterials(std::vector<MaterialRef> replacement);
    void setMesh(std::string name);

    // What the render system draws; refreshes the handles when the names changed.
    MeshHandle meshHandle();
    const std::vector<MaterialHandle>& materialHandles();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    void resolve();

    std::string resolvedMesh_;
    std::vector<MaterialRef> resolvedMaterials_;
    MeshHandle meshHandle_;
    std::vector<MaterialHandle> materialHandles_;
    int rosterIndex_ = -1; // the render system's list of renderers
};

} // namespace sq
