#pragma once
// Timed sequences: C++20 coroutines started by a component and resumed by the world.
//
//   Sequence Blink() { co_await Wait(0.5f); light->on = false; co_await NextFrame(); ... }
//   handle_ = StartSequence(Blink());
//
// A sequence runs at once up to its first wait. Waits on game clock follow the time scale;
// WaitRealtime does not. A sequence may co_await another Sequence, which runs nested.
// Stopping a handle, or deactivating or destroying the component's object, ends it for good.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/Object.h"

namespace gf {

class Component;
struct AsyncOperation;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Async };

// Shared by every coroutine frame of one started sequence.
struct SequenceState {
    std::coroutine_handle<> current;  // innermost suspended frame
    WaitKind wait = WaitKind::None;
    double until = 0.0;               // clock value for the two seconds waits
    unsigned long long frame = 0;     // frame count at the NextFrame suspension
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
    Ref<Component> owner;  // empty once the component is gone
    bool running = false;  // inside resume(): destruction must wait
    bool stopped = false;
    bool done = false;
};

class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        std::coroutine_handle<> parent;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.parent) {
                    p.state->current = p.parent;
                    return p.parent;
                }
                p.state->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    bool valid() const { return bool(handle_); }
    Handle handle() const { return handle_; }

    // Awaiting a sequence runs it nested; the awaiting one resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        promise_type& child = handle_.promise();
        child.state = awaiting.promise().state;
        child.parent = awaiting;
        child.state->current = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. Each records its condition on the sequence state and suspends.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
    void await_resume() const noexcept {}
};

// Seconds of game clock (scaled).
WaitAwaiter Wait(double seconds);
// Real seconds (unscaled clock).
WaitAwaiter WaitRealtime(double seconds);
WaitAwaiter NextFrame();
// After rendering, once destroyed objects are gone.
WaitAwaiter EndOfFrame();
// Checked once per frame with the other sequences.
WaitAwaiter Until(std::function<bool()> condition);
// Until a background scene load is done.
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);

// What a component keeps to stop its sequence later. Empty once the sequence ended.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceState> state) : state_(std::move(state)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    void Stop();

private:
    std::weak_ptr<SequenceState> state_;
};

}  // namespace gf
