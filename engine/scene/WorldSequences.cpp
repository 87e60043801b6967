// Timed sequences and delayed calls of the world.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace gf {

// Refuses an invalid sequence or an inactive owner with an empty handle; otherwise registers the
// sequence and runs its first stretch before returning.
SequenceHandle World::StartSequence(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    // RetireObjects and DeleteComponent set these flags before their callbacks, so OnDisable and
    // OnDestroy cannot start a sequence on the component being removed.
    if (!owner.owner_->activeInHierarchy_ || owner.destroyed_) {
        log::Warn("{} on '{}' cannot start a timed sequence while inactive", owner.TypeName(), owner.gameObject().path());
        return {};
    }
    auto running = std::make_unique<RunningSequence>();
    running->state = std::make_shared<SequenceState>();
    running->state->owner = Ref<Component>(&owner);
    owner.hasSequences_ = true;
    running->sequence = std::move(sequence);
    running->sequence.handle().promise().state = running->state.get();
    running->state->current = running->sequence.handle();
    SequenceHandle handle(running->state);
    RunningSequence* raw = running.get();
    // Listed before its first resume, so a StopSequencesOf made from inside that stretch finds it.
    // The raw pointer stays good if sequences_ reallocates, since only the unique_ptrs move.
    sequences_.push_back(std::move(running));
    ResumeSequence(*raw);  // runs up to its first wait, like any call
    return handle;
}

void World::ResumeSequence(RunningSequence& running) {
    SequenceState& s = *running.state;
    if (s.stopped || s.done || s.running) return;
    s.wait = WaitKind::None;
    // Blocks a second resume from within the sequence and keeps DropFinishedSequences from erasing
    // the entry while this call still uses it.
    s.running = true;
    s.current.resume();
    s.running = false;
    if (s.done || s.stopped) return;
    if (s.frame == ~0ull) {  // a wait was just entered: read the clocks now
        s.frame = time_.frameCount;
        // Up to here until holds a duration; adding the clock makes it a point in time. A wait of
        // 2 entered at gameClock 10 is due at 12.
        if (s.wait == WaitKind::GameSeconds) s.until += time_.gameClock;
        else if (s.wait == WaitKind::RealSeconds) s.until += time_.unscaledClock;
    }
}

// The end-of-frame pass takes only EndOfFrame waits and the other pass refuses them, so each wait
// belongs to one kind of pass.
bool World::SequenceDue(const SequenceState& s, bool endOfFrame) const {
    if (s.stopped || s.done || s.running) return false;
    if (endOfFrame) return s.wait == WaitKind::EndOfFrame;
    switch (s.wait) {
        case WaitKind::None: return false;
        // The tolerance absorbs rounding in the clock, which could otherwise cost the wait an
        // extra frame.
        case WaitKind::GameSeconds: return time_.gameClock >= s.until - 1e-9;
        case WaitKind::RealSeconds: return time_.unscaledClock >= s.until - 1e-9;
        // Strictly later: a wait entered in frame 7 is due from frame 8, even if another pass runs
        // in frame 7.
        case WaitKind::NextFrame: return time_.frameCount > s.frame;
        case WaitKind::EndOfFrame: return false;
        case WaitKind::Until: return !s.condition || s.condition();
        case WaitKind::Async: return !s.operation || s.operation->done;
    }
    return false;
}

void World::ResumeSequences(bool endOfFrame) {
    // Only those that exist now; sequences started meanwhile wait for the next pass.
    const std::size_t count = sequences_.size();
    // Walks by index because a resumed sequence may start others and reallocate sequences_.
    // Nothing may erase entries during this loop, or the indices would shift past the end.
    for (std::size_t i = 0; i < count; ++i) {
        RunningSequence* running = sequences_[i].get();
        if (SequenceDue(*running->state, endOfFrame)) ResumeSequence(*running);
    }
}

void World::DropFinishedSequences() {
    std::erase_if(sequences_, [](const std::unique_ptr<RunningSequence>& r) {
        return (r->state->done || r->state->stopped) && !r->state->running;
    });
}

// Only marks the entries, leaving the erasing to DropFinishedSequences, so it can be called while
// ResumeSequences is walking the list.
void World::StopSequencesOf(Component& owner) {
    if (!owner.hasSequences_) return;  // most components never start one
    owner.hasSequences_ = false;
    for (auto& r : sequences_)
        if (r->state->owner.get() == &owner) r->state->stopped = true;
}

std::size_t World::runningSequenceCount() const {
    return std::size_t(std::count_if(sequences_.begin(), sequences_.end(),
                                     [](const auto& r) { return !r->state->done && !r->state->stopped; }));
}

void World::Invoke(Component& owner, std::string_view operation, double delaySeconds) {
    const OperationInfo* op = owner.type() ? owner.type()->FindOperation(operation) : nullptr;
    if (!op) {
        log::Error("delayed call: {} has no operation '{}'", owner.TypeName(), operation);
        return;
    }
    // Only the name is kept, and it is looked up again when the call runs. Even a delay of 0 waits
    // for RunDelayedCalls.
    delayedCalls_.push_back({Ref<Component>(&owner), std::string(operation), time_.gameClock + delaySeconds, nextCallId_++});
}

// An empty operation name cancels all the owner's delayed calls.
void World::CancelInvoke(Component& owner, std::string_view operation) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& d) {
        return d.target.get() == &owner && (operation.empty() || d.operation == operation);
    });
}

bool World::IsInvoking(const Component& owner, std::string_view operation) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& d) {
        return d.target.get() == &owner && (operation.empty() || d.operation == operation);
    });
}

void World::RunDelayedCalls() {
    std::erase_if(delayedCalls_, [](const DelayedCall& d) { return !d.target; });
    // Those due now, earliest first; each is looked up again before its turn, because an
    // earlier one may cancel it. Calls scheduled meanwhile wait for the next frame.
    std::vector<std::pair<double, unsigned long long>> due;
    for (const DelayedCall& d : delayedCalls_)
        if (d.due <= time_.gameClock + 1e-9) due.emplace_back(d.due, d.id);
    // Pairs sort by due time, then by id, so two calls due at 3.0 run in the order they were
    // scheduled.
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const unsigned long long id = entry.second;  // a plain name: older compilers cannot capture a binding
        auto it = std::find_if(delayedCalls_.begin(), delayedCalls_.end(), [id](const DelayedCall& d) { return d.id == id; });
        if (it == delayedCalls_.end()) continue;  // cancelled
        const Ref<Component> target = it->target;
        // Target and name are taken out and the entry erased before the call, since the operation
        // may itself use Invoke or CancelInvoke and invalidate the iterator.
        const std::string operation = std::move(it->operation);
        delayedCalls_.erase(it);
        if (!target) continue;
        if (const OperationInfo* op = target->type()->FindOperation(operation))
            target->Call(op->name.c_str(), [&] { op->call(*target, Arg{}); });
    }
}

}  // namespace gf
