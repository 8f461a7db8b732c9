/*
 * Connects rendering to an engine: registers the component classes, hands the engine a
 * RenderSystem and publishes its parts as facilities. Components find the system through these
 * when they are enabled, so install before creating them.
 */
#include "platform/render/scene/RenderInstall.h"

#include "platform/driver/Driver.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MaterialSettings.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"

namespace sq {

void installRender(Engine& engine, RenderBackend* backendOrNull) {
    ComponentRegistry& registry = ComponentRegistry::global();
    // The registry is global, so a second engine in the same process finds the classes already
    // there and must not add them again.
    if (registry.find("Camera") == nullptr) {
        registry.add<Camera>("Camera");
    }
    if (registry.find("MeshRenderer") == nullptr) {
        registry.add<MeshRenderer>("MeshRenderer");
    }
    auto system = std::make_unique<RenderSystem>(engine, backendOrNull);
    // Taken before the move empties `system`; the object stays at the same address under the
    // engine's ownership, so the facilities below can point into it.
    RenderSystem& added = *system;
    engine.addSystem(std::move(system), {FrameStage::Services, FrameStage::Render});
    engine.setFacility<RenderSystem>(&added);
    engine.setFacility<Materials>(&added.materials());
    engine.setFacility<ScreenProjection>(&added.projection());
    engine.setFacility<MainCameraProjection>(&added.projection());
    engine.content().setAssetCheck(AssetKind::Material, &MaterialSettings::check);

    // Driven runs: {"op": "screenshot", "path": P} writes the next drawn frame (the next `step`).
    if (Driver* driver = engine.facility<Driver>()) {
        // Added only when the driver is already a facility at this point.
        driver->addOp("screenshot", [&added](const nlohmann::json& request, nlohmann::json&) {
            std::string path;
            if (Status status = Driver::stringArgument(request, "path", path); !status.ok()) {
                return status;
            }
            return added.requestScreenshot(std::move(path));
        });
    }
}

void installRender(Engine& engine) {
    // The backend is looked up once, here, so it has to be set as a facility beforehand.
    installRender(engine, engine.facility<RenderBackend>());
}

} // namespace sq
