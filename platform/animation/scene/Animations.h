#pragma once
// The animation facility of an engine (engine.facility<Animations>()): the clips and animation
// sets in use, and the EngineSystem that advances every enrolled Animation and Animator in the
// Animation stage of the frame, with the frame's game time.
//
// Clips and sets come from the library when code put them there (tests, tools), otherwise from
// the content (clips/<Name>.json, animsets/<Name>.json) the first time they are named; a missing
// or broken one is logged once with its file and the reader's message. A name the running scene
// binds to another file ("assets" in the scene) is that file's clip or set, kept under the file's
// name, while players hold it under the name they were asked for.
//
// Components enrolled or withdrawn while the stage runs (an event that activates or deactivates
// objects) take effect safely: a withdrawn one is not advanced again, an enrolled one advances
// from the next frame on.
#include "platform/animation/AnimationLibrary.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/Engine.h"
#include "platform/scene/EnrolledList.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace sq {

class AnimatedComponent;

class Animations final : public EngineSystem {
public:
    // The library looks names up through the running scene's asset bindings.
    explicit Animations(Engine& engine);

    AnimationLibrary& library() { return library_; }

    // The clip of that name, read from the content when the library lacks it; nullptr if neither
    // has it (logged once).
    std::shared_ptr<const AnimationClip> findClip(std::string_view name);
    // Puts the set of that name and the clips of its states into the library; false if the set
    // is missing or broken (logged once).
    bool prepareSet(std::string_view name);

    void enroll(AnimatedComponent& component);
    void withdraw(AnimatedComponent& component);
    std::size_t enrolledCount() const { return enrolled_.count(); }

    void runStage(FrameStage stage) override;
    void sceneUnloading() override;

private:
    // Reads an asset of `kind` from the content; nullptr (logged once) when it is not there.
    const nlohmann::json* readContent(AssetKind kind, std::string_view name);
    void reportOnce(const std::string& key, const std::string& message);

    Engine& engine_;
    AnimationLibrary library_;
    std::unordered_set<std::string> reported_;
    EnrolledList<AnimatedComponent> enrolled_;
};

} // namespace sq
