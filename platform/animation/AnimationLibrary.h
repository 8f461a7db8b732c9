#pragma once
// The clips and animation sets a scene can use, by name. The scene layer fills it when content
// loads; players and animators take shared references to what they use, so replacing an entry
// later does not pull it from under them.
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSet.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sq {

class AnimationLibrary {
public:
    // An entry of the same name is replaced.
    void addClip(AnimationClip clip);
    void addSet(AnimationSet set);

    // nullptr when there is none of that name. A name passes through the resolver first, when
    // one is set.
    std::shared_ptr<const AnimationClip> findClip(std::string_view name) const;
    std::shared_ptr<const AnimationSet> findSet(std::string_view name) const;

    // Maps the names looked up to the names entries are kept under (the running scene's own
    // asset names); it must not allocate, since players look clips up while a scene runs.
    using NameResolver = std::function<std::string_view(std::string_view)>;
    void setResolvers(NameResolver clips, NameResolver sets);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>, NameHash, std::equal_to<>> clips_;
    std::unordered_map<std::string, std::shared_ptr<const AnimationSet>, NameHash, std::equal_to<>> sets_;
    NameResolver clipResolver_;
    NameResolver setResolver_;
};

} // namespace sq
