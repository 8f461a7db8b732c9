#include "platform/animation/AnimationLibrary.h"

namespace sq {

void AnimationLibrary::addClip(AnimationClip clip) {
    std::string name = clip.name;
    clips_.insert_or_assign(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)));
}

void AnimationLibrary::addSet(AnimationSet set) {
    std::string name = set.name;
    sets_.insert_or_assign(std::move(name), std::make_shared<const AnimationSet>(std::move(set)));
}

void AnimationLibrary::setResolvers(NameResolver clips, NameResolver sets) {
    clipResolver_ = std::move(clips);
    setResolver_ = std::move(sets);
}

std::shared_ptr<const AnimationClip> AnimationLibrary::findClip(std::string_view name) const {
    const auto found = clips_.find(clipResolver_ ? clipResolver_(name) : name);
    return found != clips_.end() ? found->second : nullptr;
}

std::shared_ptr<const AnimationSet> AnimationLibrary::findSet(std::string_view name) const {
    const auto found = sets_.find(setResolver_ ? setResolver_(name) : name);
    return found != sets_.end() ? found->second : nullptr;
}

} // namespace sq
