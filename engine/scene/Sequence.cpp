/*
 * Suspends coroutines by writing what they wait for into the SequenceState shared by one started
 * chain, and ends a chain on an exception or a stop request. The factory functions only build a
 * WaitAwaiter; nothing is recorded until co_await calls await_suspend. Handles reach the same
 * state through a weak pointer, so holding one does not keep a sequence alive.
 */
#include "engine/scene/Sequence.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace gf {

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error("timed sequence of {} ended by an exception: {}", state && state->owner ? state->owner->TypeName() : std::string("?"), e.what());
    } catch (...) {
        log::Error("timed sequence ended by an unknown exception");
    }
    // Do not resume the awaiting sequence: the whole chain ends here.
    if (state) state->stopped = true;
    // Without a parent, final_suspend sets done instead of passing control to the awaiting frame.
    parent = {};
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
    SequenceState& s = *h.promise().state;
    s.current = h;
    s.wait = kind;
    s.until = seconds;  // made absolute by the world when it sees the wait
    s.condition = std::move(condition);
    s.operation = std::move(operation);
    s.frame = ~0ull;  // marks "clock not yet read"
}

WaitAwaiter Wait(double seconds) { return {WaitKind::GameSeconds, seconds, {}, {}}; }
WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::RealSeconds, seconds, {}, {}}; }
WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}, {}}; }
WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}, {}}; }
WaitAwaiter Until(std::function<bool()> condition) { return {WaitKind::Until, 0.0, std::move(condition), {}}; }
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return {WaitKind::Async, 0.0, {}, std::move(operation)};
}

bool SequenceHandle::running() const {
    auto s = state_.lock();
    return s && !s->stopped && !s->done;
}

void SequenceHandle::Stop() {
    // Only raises a flag and destroys no frame, so a sequence can stop itself while it runs.
    if (auto s = state_.lock()) s->stopped = true;
    state_.reset();
}

}  // namespace gf
