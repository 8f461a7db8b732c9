#pragma once
// How a clip finds what it animates, implemented by the scene layer for one player's object.
// Used only while a clip is bound (ClipPlayer::addClip, AnimatorState::setAnimationSet), never
// while clips play, so it may look things up by name and allocate.
#include "platform/animation/AnimatedProperty.h"

#include <string_view>

namespace sq {

class AnimationTargetResolver {
public:
    virtual ~AnimationTargetResolver() = default;

    // The object at `path` below the player's object ("" is the object itself, "Lid/Hinge" its
    // child Lid's child Hinge), inactive objects included, as a target index >= 0 that the scene
    // layer maps back to the object when the sink is called; -1 when there is no such object.
    virtual int resolve(std::string_view path) = 0;

    // Whether `target` has what `property` drives (a renderer with a material that has the
    // named property, an image); transform channels and the active flag are always there.
    virtual bool supports(int target, const AnimatedProperty& property) = 0;

    // A number >= 0 that stands for a material property name in the sink's material calls.
    // The same name gives the same number for as long as the scene layer wants to map it back.
    virtual int materialPropertyId(std::string_view name) = 0;
};

} // namespace sq
