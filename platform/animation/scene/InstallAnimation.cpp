/*
 * Wires animation into one engine. The component classes go into a registry shared by the whole
 * process, while the system, the facility and the content checks belong to the engine passed in.
 */
#include "platform/animation/scene/InstallAnimation.h"

#include "platform/animation/AnimationSetReader.h"
#include "platform/animation/ClipReader.h"
#include "platform/animation/scene/Animation.h"
#include "platform/animation/scene/Animations.h"
#include "platform/animation/scene/Animator.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"

namespace sq {

void installAnimation(Engine& engine) {
    // Content class names; games and content name them, so they never change
    ComponentRegistry& registry = ComponentRegistry::global();
    // A second engine in the same process finds the class already registered and skips it.
    if (registry.find("Animation") == nullptr) {
        registry.add<Animation>("Animation");
    }
    if (registry.find("Animator") == nullptr) {
        registry.add<Animator>("Animator");
    }

    auto system = std::make_unique<Animations>(engine);
    // The raw pointer is taken before the move below, which hands ownership to the engine and
    // leaves `system` empty.
    engine.setFacility<Animations>(system.get());
    engine.addSystem(std::move(system), {FrameStage::Animation});

    // Parses into a local that is thrown away: only the status matters, and nothing enters the
    // library.
    engine.content().setAssetCheck(AssetKind::Clip, [](const nlohmann::json& document) {
        AnimationClip clip;
        return parseClip(document, clip);
    });
    engine.content().setAssetCheck(AssetKind::AnimationSet, [](const nlohmann::json& document) {
        AnimationSet set;
        return parseAnimationSet(document, set);
    });
}

} // namespace sq
