/*
 * Keeps the handles for the mesh and materials that a renderer names, and puts it on the render
 * system's list while enabled. The public fields hold the names, and private copies record which
 * names the handles belong to. Comparing the two shows when a lookup is due, so fields may be
 * changed directly as well as through the setters.
 */
#include "platform/render/scene/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/Engine.h"

namespace sq {

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& builder) {
    builder.field("mesh", &MeshRenderer::mesh, checkOptionalName)
        .field("materials", &MeshRenderer::materials)
        .field("castShadow", &MeshRenderer::castShadow)
        .field("shadowRadius", &MeshRenderer::shadowRadius)
        .field("shadowOpacity", &MeshRenderer::shadowOpacity)
        .field("floorHeight", &MeshRenderer::floorHeight);
}

void MeshRenderer::resolve() {
    RenderSystem* system = engine().facility<RenderSystem>();
    if (system == nullptr) {
        // Returns before the names are recorded, so a later call tries again once a render system
        // is there.
        return;
    }
    // The mesh by name.
    if (resolvedMesh_ != mesh) {
        // Recorded before the lookup, so a missing mesh is logged once and not on every draw. It
        // also means a mesh added later under that name is picked up only after the field changes.
        resolvedMesh_ = mesh;
        meshHandle_ = system->assets().meshes.find(mesh);
        if (!meshHandle_.valid()) {
            logLine("MeshRenderer on " + object().path() + ": no mesh \"" + mesh +
                    "\"; use a primitive (box, sphere, cylinder, capsule, cone, plane, torus, roundedBox) or "
                    "add it");
        }
    }
    // The materials by name, loaded from content when new.
    if (resolvedMaterials_ != materials) {
        resolvedMaterials_ = materials;
        materialHandles_.clear();
        for (const MaterialRef& ref : materials) {
            // A material that fails to load still takes its place, so handle i belongs to
            // materials[i].
            materialHandles_.push_back(system->materials().handle(ref.name));
        }
    }
}

Material* MeshRenderer::material(int index) {
    resolve();
    // Tested against the handles, which stay empty when there was no render system to resolve
    // them.
    if (index < 0 || index >= static_cast<int>(materialHandles_.size())) {
        return nullptr;
    }
    RenderSystem* system = engine().facility<RenderSystem>();
    return system == nullptr ? nullptr
                             : system->assets().materials.get(materialHandles_[static_cast<size_t>(index)]);
}

void MeshRenderer::setMaterials(std::vector<MaterialRef> replacement) {
    materials = std::move(replacement);
    resolve();
}

void MeshRenderer::setMesh(std::string name) {
    mesh = std::move(name);
    resolve();
}

MeshHandle MeshRenderer::meshHandle() {
    // Spares the facility lookup in resolve() while the name is unchanged.
    if (resolvedMesh_ != mesh) {
        resolve();
    }
    return meshHandle_;
}

// The returned list is refilled when the names change, so don't hold on to the reference or its
// elements across such a change.
const std::vector<MaterialHandle>& MeshRenderer::materialHandles() {
    if (resolvedMaterials_ != materials) {
        resolve();
    }
    return materialHandles_;
}

void MeshRenderer::onCreate() {
    // Looks the names up at creation, so material files are loaded before the first draw asks for
    // them.
    resolve();
}

void MeshRenderer::onEnable() {
    if (RenderSystem* system = engine().facility<RenderSystem>()) {
        system->addRenderer(*this);
    }
}

void MeshRenderer::onDisable() {
    if (RenderSystem* system = engine().facility<RenderSystem>()) {
        system->removeRenderer(*this);
    }
}

} // namespace sq
