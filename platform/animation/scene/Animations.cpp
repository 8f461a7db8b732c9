/*
 * Loads clips and animation sets on demand and drives the enrolled components each frame. A
 * request tries the library first; on a miss the content document is read, parsed and checked
 * against its file's name before it is stored. Failures are not stored, so the next request tries
 * again, but reportOnce() keeps the log to one line per asset. Components add and remove
 * themselves through enroll() and withdraw(), which may happen during the walk in runStage().
 */
#include "platform/animation/scene/Animations.h"

#include "platform/animation/AnimationSetReader.h"
#include "platform/animation/ClipReader.h"
#include "platform/animation/scene/AnimatedComponent.h"
#include "platform/core/Log.h"
#include "platform/scene/ContentLibrary.h"

namespace sq {

Animations::Animations(Engine& engine) : engine_(engine) {
    const ContentLibrary& content = engine_.content();
    // The lambdas ask for the binding at each lookup, so a change of scene bindings takes effect
    // without touching the library. They hold a reference to the engine's content, which must stay
    // alive while the library uses them.
    library_.setResolvers(
        [&content](std::string_view name) { return content.resolve(AssetKind::Clip, name); },
        [&content](std::string_view name) { return content.resolve(AssetKind::AnimationSet, name); });
}

void Animations::reportOnce(const std::string& key, const std::string& message) {
    // insert() reports true only for a new key. The key names the asset and not the problem, so if
    // "clip:Walk" was logged as missing, a later parse error for Walk stays silent.
    if (reported_.insert(key).second) {
        logLine(message);
    }
}

const nlohmann::json* Animations::readContent(AssetKind kind, std::string_view name) {
    const std::string text(name);
    const char* const what = kind == AssetKind::Clip ? "clip" : "animation set";
    if (!engine_.content().hasAsset(kind, name)) {
        // The kind is part of the key, so a clip and a set that share a name are each reported.
        reportOnce(std::string(what) + ":" + text, std::string("no ") + what + " named '" + text + "': add " +
                                                       engine_.content().assetPath(kind, name) +
                                                       " to the content or fix the name");
        return nullptr;
    }
    Status status;
    const nlohmann::json* document = engine_.content().document(kind, text, status);
    if (document == nullptr) {
        reportOnce(std::string(what) + ":" + text, status.error);
    }
    return document;
}

std::shared_ptr<const AnimationClip> Animations::findClip(std::string_view name) {
    if (std::shared_ptr<const AnimationClip> clip = library_.findClip(name)) {
        return clip;
    }
    const nlohmann::json* document = readContent(AssetKind::Clip, name);
    if (document == nullptr) {
        return nullptr;
    }
    AnimationClip clip;
    if (Status status = parseClip(*document, clip); !status.ok()) {
        reportOnce("clip:" + std::string(name),
                   engine_.content().assetPath(AssetKind::Clip, name) + ": " + status.error);
        return nullptr;
    }
    // The library keeps a clip under the name in its document, while lookups go through the
    // resolver. If "Walk" is bound to "SlowWalk", the document must say "SlowWalk", or the lookup
    // after addClip() would miss it.
    if (clip.name != engine_.content().resolve(AssetKind::Clip, name)) {
        reportOnce("clip:" + std::string(name), engine_.content().assetPath(AssetKind::Clip, name) +
                                                    ": name: \"" + clip.name +
                                                    "\" differs from the file's name; make them the same");
        return nullptr;
    }
    library_.addClip(std::move(clip));
    // The local clip has been moved away, so the shared pointer to return comes from the library.
    return library_.findClip(name);
}

bool Animations::prepareSet(std::string_view name) {
    std::shared_ptr<const AnimationSet> set = library_.findSet(name);
    if (set == nullptr) {
        const nlohmann::json* document = readContent(AssetKind::AnimationSet, name);
        if (document == nullptr) {
            return false;
        }
        AnimationSet read;
        if (Status status = parseAnimationSet(*document, read); !status.ok()) {
            reportOnce("animation set:" + std::string(name),
                       engine_.content().assetPath(AssetKind::AnimationSet, name) + ": " + status.error);
            return false;
        }
        if (read.name != engine_.content().resolve(AssetKind::AnimationSet, name)) {
            reportOnce("animation set:" + std::string(name),
                       engine_.content().assetPath(AssetKind::AnimationSet, name) + ": name: \"" + read.name +
                           "\" differs from the file's name; make them the same");
            return false;
        }
        library_.addSet(std::move(read));
        set = library_.findSet(name);
    }
    // The states' clips, so that the animator finds them in the library
    for (const AnimationStateInfo& state : set->states) {
        // The result is ignored on purpose of the rule that a set stays usable without one of its
        // clips: findClip() logs the problem and the set still counts as prepared. The loop also
        // runs for a set already in the library, which gives clips that failed before another try.
        findClip(state.clip);
    }
    return true;
}

void Animations::enroll(AnimatedComponent& component) {
    enrolled_.enroll(component);
}

void Animations::withdraw(AnimatedComponent& component) {
    enrolled_.withdraw(component);
}

void Animations::runStage(FrameStage stage) {
    if (stage != FrameStage::Animation) {
        return;
    }
    // Those enrolled when the stage began, in enrolment order
    enrolled_.beginWalk();
    const float dt = engine_.time().deltaTime;
    // The count is fixed before the first advance: if the second of three components enrolls a
    // fourth, the loop still ends after the third. members() is asked again at each step because
    // the list can change meanwhile, and null slots are passed over.
    const std::size_t count = enrolled_.members().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (AnimatedComponent* component = enrolled_.members()[i]) {
            component->advanceAnimation(dt);
        }
    }
    enrolled_.endWalk();
}

void Animations::sceneUnloading() {
    enrolled_.clear();
}

} // namespace sq
