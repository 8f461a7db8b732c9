#include "platform/particles/scene/InstallParticles.h"

#include "platform/driver/Driver.h"
#include "platform/particles/ParticleSettings.h"
#include "platform/particles/scene/ParticleDriverOps.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/particles/scene/ParticleSystems.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"

#include <memory>

namespace sq {

void installParticles(Engine& engine) {
    // The content class name; games and content name it, so it never changes
    ComponentRegistry& registry = ComponentRegistry::global();
    if (registry.find("ParticleSystem") == nullptr) {
        registry.add<ParticleSystem>("ParticleSystem");
    }

    auto system = std::make_unique<ParticleSystems>(engine);
    ParticleSystems& systems = *system;
    engine.setFacility<ParticleSystems>(&systems);
    engine.addSystem(std::move(system), {FrameStage::Particles});

    // Sprites go to the renderer when there is one (installRender first)
    if (RenderSystem* render = engine.facility<RenderSystem>()) {
        render->addContributor(&systems.sprites());
    }
    // The driver's `particles` request in driven runs
    if (Driver* driver = engine.facility<Driver>()) {
        addParticleDriverOps(*driver);
    }

    engine.content().setAssetCheck(AssetKind::Particles, [](const nlohmann::json& document) {
        ParticleSettings settings;
        return parseParticleSettings(document, settings);
    });
}

} // namespace sq
