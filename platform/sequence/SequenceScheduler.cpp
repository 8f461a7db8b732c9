/*
 * Runs coroutines in numbered slots: start() moves one into a slot and resumes it, its wait calls
 * back through the promise into suspendInto() to record a wake time, and resumeDue() resumes it in
 * a later frame. Coroutines that finish or lose their owner are destroyed and their slot indexes
 * reused. setClock() has to come before resumeDue() in each frame, since both the wake times and
 * the due test read that clock.
 */
#include "platform/sequence/SequenceScheduler.h"

namespace sq {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

void WaitSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    h.promise().scheduler->suspendInto(h, seconds);
}

SequenceScheduler::SequenceScheduler() = default;

SequenceScheduler::~SequenceScheduler() {
    clear();
}

void SequenceScheduler::start(Sequence sequence, std::uint64_t owner) {
    auto handle = sequence.release();
    if (!handle) {
        return;
    }
    // Take a slot, then run the body up to its first wait.
    std::size_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = slots_.size();
        slots_.push_back({});
    }
    slots_[index] = Slot{handle, owner, 0.0, frame_, false};
    // Set before the first resume, because await_suspend() finds the scheduler and the slot
    // through the promise.
    handle.promise().scheduler = this;
    handle.promise().slot = index;
    runUntilSuspended(index);
}

void SequenceScheduler::suspendInto(std::coroutine_handle<Sequence::promise_type> h, float seconds) {
    Slot& slot = slots_[h.promise().slot];
    slot.waiting = true;
    slot.wakeAt = now_ + static_cast<double>(seconds);
    slot.waitFrame = frame_;
}

void SequenceScheduler::runUntilSuspended(std::size_t slotIndex) {
    // The handle is copied and the slot indexed afresh after resume(), because the body may call
    // start(), which can grow slots_ and leave references dangling.
    auto handle = slots_[slotIndex].handle;
    slots_[slotIndex].waiting = false;
    handle.resume();
    // A finished body gives its slot back; a suspended one has marked itself waiting.
    if (handle.done()) {
        handle.destroy();
        slots_[slotIndex] = Slot{};
        freeSlots_.push_back(slotIndex);
    }
}

void SequenceScheduler::resumeDue() {
    const double now = now_;
    const long frame = frame_;
    // Game time is summed from float frame times; a small tolerance keeps "wait 2 s" at 120 frames.
    constexpr double kTolerance = 1e-5;
    // Slots appended while resuming lie past this count, and reused ones carry the current frame
    // in waitFrame, so neither is resumed in this pass.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = slots_[i];
        if (!slot.handle || !slot.waiting || slot.waitFrame >= frame) {
            continue;
        }
        // A 2 s wait begun at 1.0 has wakeAt 3.0 and resumes once now reaches about 2.99999.
        if (slot.wakeAt > now + kTolerance) {
            continue;
        }
        if (!alive(slot.owner)) {
            slot.handle.destroy();
            slots_[i] = Slot{};
            freeSlots_.push_back(i);
            continue;
        }
        runUntilSuspended(i);
    }
}

void SequenceScheduler::dropDead() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (slot.handle && !alive(slot.owner)) {
            slot.handle.destroy();
            slots_[i] = Slot{};
            freeSlots_.push_back(i);
        }
    }
}

void SequenceScheduler::clear() {
    for (Slot& slot : slots_) {
        if (slot.handle) {
            slot.handle.destroy();
        }
    }
    slots_.clear();
    freeSlots_.clear();
}

std::size_t SequenceScheduler::liveCount() const {
    std::size_t n = 0;
    for (const Slot& slot : slots_) {
        n += slot.handle ? 1 : 0;
    }
    return n;
}

} // namespace sq
