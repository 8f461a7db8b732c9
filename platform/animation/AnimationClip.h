#pragma once
// A clip: curves that move an object and its children over a stretch of time, and events that
// call operations on the player's object at given times. Clips are shared assets: players hold
// them through shared_ptr<const AnimationClip> and never change them.
// Content form and defaults: ClipReader.h.
#include "platform/animation/AnimatedProperty.h"
#include "platform/animation/AnimationCurve.h"

#include <string>
#include <vector>

namespace sq {

// What the clip does once its time passes its length.
enum class WrapMode {
    Once,     // stops at the end; the object rests in the end pose
    Loop,     // starts over from 0, lap after lap
    PingPong, // runs back to 0, then forward again, and so on
    Clamp,    // holds the end pose, writing it every frame, until another clip plays or it is stopped
};

struct ClipCurve {
    std::string path; // "" for the player's own object, else relative to it: "Lid/Hinge"
    AnimatedProperty property;
    AnimationCurve curve;
};

struct ClipEvent {
    float time = 0.0f;     // seconds into the clip, 0..length
    std::string operation; // called on the player's object by the scene layer
};

struct AnimationClip {
    std::string name;
    float length = 0.0f; // seconds; Loop and PingPong clips need a length above 0
    WrapMode wrap = WrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events; // in time order (the reader sorts them, keeping content order on ties)
};

} // namespace sq
