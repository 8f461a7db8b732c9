#pragma once
// Keeps the suspended sequences of the running game and resumes them once per frame.
//
// Owners are opaque 64-bit keys (the scene passes an object handle's packed value) with a liveness
// check supplied by the caller, so this module knows nothing about scene objects.
#include "platform/sequence/Sequence.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sq {

class SequenceScheduler {
public:
    using OwnerAlive = bool (*)(void* context, std::uint64_t owner);

    SequenceScheduler();
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    void setOwnerCheck(OwnerAlive check, void* context) {
        ownerAlive_ = check;
        ownerContext_ = context;
    }

    // Runs `sequence` synchronously to its first wait; afterwards it belongs to `owner`.
    void start(Sequence sequence, std::uint64_t owner);

    // Called once per frame after the frame time is known: waits begun from now on count from `now`.
    void setClock(double now, long frame) {
        now_ = now;
        frame_ = frame;
    }
    // Resumes every sequence whose wait has ended by the clock's time and that did not begin its
    // wait during this frame. Sequences started or suspended while resuming wait for the next frame.
    void resumeDue();

    // Destroys every sequence whose owner is no longer alive (called after destructions).
    void dropDead();
    // Destroys every sequence (scene change, shutdown).
    void clear();

    std::size_t liveCount() const;

private:
    friend struct WaitSeconds;
    struct Slot {
        std::coroutine_handle<Sequence::promise_type> handle;
        std::uint64_t owner = 0;
        double wakeAt = 0.0;
        long waitFrame = 0;
        bool waiting = false;
    };
    void suspendInto(std::coroutine_handle<Sequence::promise_type> h, float seconds);
    void runUntilSuspended(std::size_t slotIndex);
    bool alive(std::uint64_t owner) const {
        return ownerAlive_ == nullptr || ownerAlive_(ownerContext_, owner);
    }

    std::vector<Slot> slots_;
    std::vector<std::size_t> freeSlots_;
    OwnerAlive ownerAlive_ = nullptr;
    void* ownerContext_ = nullptr;
    double now_ = 0.0;
    long frame_ = 0;
};

} // namespace sq
