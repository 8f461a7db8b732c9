/*
 * Looks up the mix's material once at creation, then answers each particle collision in two
 * independent parts: removing liquid at the hit points, and tinting the mix by the name of the
 * object that emitted it. Without a material the removal still runs and only the tint is skipped.
 */
#include "games/washing_machine/Container_1.h"

#include "platform/particles/scene/ParticleRemoval.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/render/scene/Materials.h"
#include "platform/scene/Engine.h"

#include <array>

namespace sq {

void Container_1::describe(ClassBuilder<Container_1>& c) {
    c.field("mixMat", &Container_1::mixMat).field("color", &Container_1::color);
}

void Container_1::onCreate() {
    Materials* materials = engine().facility<Materials>();
    mix_ = materials != nullptr && !mixMat.empty() ? materials->get(mixMat.name) : nullptr;
}

void Container_1::onParticleCollision(SceneObject particleSystemObject) {
    if (ParticleSystem* system = particleSystemObject.getComponent<ParticleSystem>()) {
        removeParticlesAtHits(*system, object(), events_);
    }

    // The mix takes the colour of the last liquid that reached it
    static constexpr std::array<std::string_view, 3> kLiquids{"Liquid1", "Liquid2", "Liquid3"};
    const std::string& name = particleSystemObject.name();
    // The index ties name to colour: "Liquid2" matches at i = 1 and paints color[1]. A shorter
    // colour list skips the tint.
    for (std::size_t i = 0; i < kLiquids.size(); ++i) {
        if (name == kLiquids[i] && mix_ != nullptr && i < color.size()) {
            mix_->setColor(Material::kLiquidTint, color[i]);
        }
    }
}

} // namespace sq
