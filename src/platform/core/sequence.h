#pragma once
// Timed sequences: C++20 coroutines that belong to a component and resume on
// the main thread when what they wait for has happened.
//
//   Sequence LevelController::LoadCurrentLevel(float waitTime) {
//       co_await WaitForSeconds(waitTime);
//       SceneLoader::load("GamePlay");
//   }
//
// A sequence does nothing until started with Component::startSequence, which
// runs it at once up to its first wait. Awaiting another Sequence runs that
// one to its end as a step of this one.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/core/component_pool.h"

namespace frost {

class Scheduler;

class Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint32_t record = 0;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // A script error ends the sequence; it is logged, never rethrown into the frame.
        void unhandled_exception();
        // Frames come from the components' storage: a sequence that ends leaves
        // its block to the next of its size, so a script that starts one per
        // step or per tick allocates nothing once it runs.
        static void* operator new(std::size_t size) { return detail::allocateComponent(size); }
        static void operator delete(void* frame) noexcept { detail::releaseComponent(frame); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().scheduler = parent.promise().scheduler;
            child.promise().record = parent.promise().record;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & { return Awaiter{handle_}; }
    Awaiter operator co_await() && { return Awaiter{handle_}; }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind : std::uint8_t { Seconds, Frame, EndOfFrame, FixedStep };

namespace detail {
void suspendSequence(Sequence::Handle leaf, WaitKind kind, float seconds);
}

// Resume in the first frame whose game clock has reached now + seconds;
// waits of 0 or less resume in the next frame. Held while the time scale is 0.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::suspendSequence(h, WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

// Resume in the next frame's sequence step, whatever the time scale.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::suspendSequence(h, WaitKind::Frame, 0); }
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after the GUI pass.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::suspendSequence(h, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

// Resume after the next fixed step's physics.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::suspendSequence(h, WaitKind::FixedStep, 0); }
    void await_resume() const noexcept {}
};

struct SequenceHandle {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;
};

}  // namespace frost
