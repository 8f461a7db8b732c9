#include "platform/render/scene/RenderInstall.h"

#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MaterialSettings.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"

namespace sq {

void installRender(Engine& engine, RenderBackend* backendOrNull) {
    ComponentRegistry& registry = ComponentRegistry::global();
    if (registry.find("Camera") == nullptr) {
        registry.add<Camera>("Camera");
    }
    if (registry.find("MeshRenderer") == nullptr) {
        registry.add<MeshRenderer>("MeshRenderer");
    }
    auto system = std::make_unique<RenderSystem>(engine, backendOrNull);
    RenderSystem& added = *system;
    engine.addSystem(std::move(system), {FrameStage::Services, FrameStage::Render});
    engine.setFacility<RenderSystem>(&added);
    engine.setFacility<Materials>(&added.materials());
    engine.content().setAssetCheck(AssetKind::Material, &MaterialSettings::check);
}

void installRender(Engine& engine) {
    installRender(engine, engine.facility<RenderBackend>());
}

} // namespace sq
