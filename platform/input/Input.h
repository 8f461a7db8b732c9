#pragma once
// The input state of one frame: the primary pointer, the touches and the arrow keys.
//
// Sources (scripted input in headless and driven runs, SDL on the desktop) queue events at any time;
// beginFrame() applies the queue in order and fixes this frame's state. Several events in one frame
// apply in order, so a press and a release in the same frame give pressed and released both true.
// Screen positions are pixels, origin bottom-left, y up. Finger 0 is the primary pointer.
#include "platform/core/Math.h"

#include <array>
#include <vector>

namespace sq {

enum class TouchPhase { Began, Moved, Stationary, Ended };
enum class Key { Left, Right, Up, Down };

struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    Vec2 delta{0, 0}; // movement since the last frame
};

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp } kind = Kind::PointerDown;
    int finger = 0;
    Vec2 position{0, 0};
    Key key = Key::Left;
};

class Input {
public:
    static constexpr int kMaxFingers = 10;

    Input() { touches_.reserve(kMaxFingers); }

    void queue(const InputEvent& event) { pending_.push_back(event); }
    // Applies the queued events and fixes this frame's state (stage 1 of the frame).
    void beginFrame();
    // Forgets everything held (focus lost, scene tests).
    void clear();

    bool pointerPressed() const { return pressed_; }
    bool pointerHeld() const { return held_; }
    bool pointerReleased() const { return released_; }
    Vec2 pointerPosition() const { return pointer_; }
    // Where the primary pointer was let go in this frame (while pointerReleased).
    Vec2 pointerReleasePosition() const { return releasePosition_; }
    // This frame's release came before its press: one press ended and the next began within the
    // frame (a quick second tap), not a tap begun and ended in it.
    bool pointerReleasedBeforePress() const { return releasedFirst_; }

    // The live touches of this frame, ordered by finger; ended touches are listed in the frame
    // they end and gone in the next.
    const std::vector<Touch>& touches() const { return touches_; }

    bool keyHeld(Key key) const { return keys_[static_cast<int>(key)]; }

    // The screen in pixels: 1080 x 1920 (a portrait phone) in headless runs, the window's drawable
    // size on the desktop. Cameras and the interface read it every frame.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

private:
    struct Finger {
        bool down = false;
        bool endedThisFrame = false;
        bool beganThisFrame = false;
        bool movedThisFrame = false;
        Vec2 position{0, 0};
        Vec2 lastFramePosition{0, 0};
    };
    void apply(const InputEvent& e);

    std::vector<InputEvent> pending_;
    std::array<Finger, kMaxFingers> fingers_{};
    std::vector<Touch> touches_;
    std::array<bool, 4> keys_{};
    bool pressed_ = false, held_ = false, released_ = false, releasedFirst_ = false;
    Vec2 pointer_{0, 0};
    Vec2 releasePosition_{0, 0};
    Vec2 screenSize_{1080, 1920};
};

} // namespace sq
