/*
 * Folds queued events into one frame's pointer, touch and key state. beginFrame resets the
 * one-frame flags, runs each pending event through apply in queue order, then rebuilds the touch
 * list from the per-finger records. Finger 0 also drives the primary pointer.
 */
#include "platform/input/Input.h"

namespace sq {

void Input::apply(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::KeyDown:
        keys_[static_cast<int>(e.key)] = true;
        return;
    case InputEvent::Kind::KeyUp:
        keys_[static_cast<int>(e.key)] = false;
        return;
    default:
        break;
    }
    // Key events have returned by now; a finger outside 0..9 is dropped before it can index
    // fingers_.
    if (e.finger < 0 || e.finger >= kMaxFingers) {
        return;
    }
    Finger& f = fingers_[e.finger];
    switch (e.kind) {
    case InputEvent::Kind::PointerDown:
        // A repeated down on a held finger does not restart its touch.
        if (!f.down) {
            f.down = true;
            f.beganThisFrame = true;
            f.endedThisFrame = false;
            f.lastFramePosition = e.position;
        }
        f.position = e.position;
        if (e.finger == 0) {
            // released_ is already true only if an up came earlier in this frame, so up then down
            // sets the flag and down then up does not.
            releasedFirst_ = releasedFirst_ || released_;
            pressed_ = true;
            held_ = true;
        }
        break;
    case InputEvent::Kind::PointerMove:
        if (f.down) {
            f.movedThisFrame = f.movedThisFrame || f.position != e.position;
        }
        f.position = e.position;
        break;
    case InputEvent::Kind::PointerUp:
        if (f.down) {
            f.down = false;
            f.endedThisFrame = true;
        }
        f.position = e.position;
        if (e.finger == 0) {
            released_ = true;
            held_ = false;
            releasePosition_ = e.position;
        }
        break;
    default:
        break;
    }
    if (e.finger == 0) {
        pointer_ = e.position;
    }
}

void Input::beginFrame() {
    // Last frame's edges and ended touches are over.
    pressed_ = false;
    released_ = false;
    releasedFirst_ = false;
    for (Finger& f : fingers_) {
        // Must precede apply: a finger going from x = 100 to 130 this frame then gets a delta of
        // 30.
        f.lastFramePosition = f.position;
        f.beganThisFrame = false;
        f.endedThisFrame = false;
        f.movedThisFrame = false;
    }
    for (const InputEvent& e : pending_) {
        apply(e);
    }
    pending_.clear();
    // Rebuild the touch list in finger order.
    touches_.clear();
    for (int i = 0; i < kMaxFingers; ++i) {
        const Finger& f = fingers_[i];
        if (!f.down && !f.endedThisFrame) {
            continue;
        }
        Touch t;
        t.finger = i;
        t.position = f.position;
        t.delta = f.beganThisFrame ? Vec2(0, 0) : f.position - f.lastFramePosition;
        if (f.beganThisFrame) {
            t.phase = TouchPhase::Began;
        } else if (f.endedThisFrame) {
            t.phase = TouchPhase::Ended;
        } else if (f.movedThisFrame || t.delta != Vec2(0, 0)) {
            // movedThisFrame catches a finger that went 100, 130, 100 within the frame: its delta
            // is 0, yet it moved.
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        touches_.push_back(t);
    }
}

void Input::clear() {
    pending_.clear();
    // The pointer position, release position and screen size are kept.
    fingers_ = {};
    touches_.clear();
    keys_ = {};
    pressed_ = held_ = released_ = releasedFirst_ = false;
}

} // namespace sq
