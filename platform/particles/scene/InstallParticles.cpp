#include "platform/particles/scene/InstallParticles.h"

#include "platform/particles/ParticleSettings.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/particles/scene/ParticleSystems.h"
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
    engine.setFacility<ParticleSystems>(system.get());
    engine.addSystem(std::move(system), {FrameStage::Particles});

    engine.content().setAssetCheck(AssetKind::Particles, [](const nlohmann::json& document) {
        ParticleSettings settings;
        return parseParticleSettings(document, settings);
    });
}

} // namespace sq
