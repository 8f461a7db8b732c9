#pragma once
// Timed sequences as C++20 coroutines.
//
// A component starts a `Sequence` (a coroutine returning Sequence); it runs synchronously up to its
// first wait, inside the start call. `co_await waitSeconds(n)` suspends it; the scheduler resumes it
// in the first frame at which n seconds of game time have passed since the wait began, and never in
// the frame in which it began (so waitSeconds(0) resumes in the next frame). A sequence is owned by
// an object: when that object is destroyed the scheduler destroys the coroutine without resuming it.
#include <coroutine>
#include <cstdint>
#include <exception>

namespace sq {

class SequenceScheduler;

class Sequence {
public:
    struct promise_type {
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Lazy: the scheduler resumes it once it knows the owner.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        SequenceScheduler* scheduler = nullptr;
        std::uint64_t slot = 0;
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine over to the scheduler (used by SequenceScheduler::start).
    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// The awaitable of `co_await waitSeconds(n)`.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float seconds) {
    return WaitSeconds{seconds};
}
inline WaitSeconds nextFrame() {
    return WaitSeconds{0.0f};
}

} // namespace sq
