/*
 * Maps playback time to a position inside a clip, and finds and fires the events that the playhead
 * crosses between two playback times. CollectEvents appends to its list, so several clips can
 * share one; FireEvents then puts the list in time order and calls the operations on the object's
 * components. The collected entries point into the clips, so the clips and their event lists must
 * stay unchanged until FireEvents returns.
 */
#include "engine/anim/internal/ClipTime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace gf {
namespace {

// Playhead moving over (lo, hi]; a playback that starts at 0 also meets time 0.
bool Reached(double lo, double hi, double at, bool fromStart) { return (lo < at || (fromStart && at == 0.0)) && at <= hi; }

struct Receiver {
    Component* component = nullptr;
    const OperationInfo* operation = nullptr;
};

// Takes the first match in component order. A component name that the registry does not know gives
// an empty receiver; it does not fall back to other components.
Receiver FindReceiver(GameObject& object, const AnimationEvent& e) {
    const TypeInfo* wanted = e.component.empty() ? nullptr : Registry::Instance().Find(e.component);
    if (!e.component.empty() && !wanted) return {};
    for (const auto& c : object.components()) {
        if (!c->type() || (wanted && !c->type()->IsA(*wanted))) continue;
        if (const OperationInfo* op = c->type()->FindOperation(e.operation)) return {c.get(), op};
    }
    return {};
}

}  // namespace

// With length 2 and playback 5, a loop gives 1 and a single pass gives 2. A loop at exactly 4 is
// back at 0.
float ClipTime(const AnimationClip& clip, bool loop, double playback) {
    const double length = clip.length;
    if (length <= 0.0) return 0.0f;
    if (!loop) return float(std::min(playback, length));
    return float(std::fmod(playback, length));
}

// The range leaves out from and includes to, so when each call starts where the last one ended, an
// event on the boundary fires once.
void CollectEvents(const AnimationClip& clip, bool loop, double from, double to, std::vector<DueEvent>& out) {
    if (!(to > from) || clip.events.empty()) return;
    const double length = clip.length;
    if (!loop || length <= 0.0) {
        // Once both ends are past the length, lo equals hi and nothing more is reached, so an
        // event at the very end fires a single time.
        const double lo = std::min(from, length), hi = std::min(to, length);
        for (const AnimationEvent& e : clip.events)
            if (Reached(lo, hi, e.time, from == 0.0)) out.push_back({e.time, &clip, &e});
        return;
    }
    for (const AnimationEvent& e : clip.events) {
        // Starts at the event's last occurrence at or before from, but not before the first pass.
        // With length 1, an event at 0.25 and the range 1.5 to 3.5, first is 1: 1.25 is skipped,
        // then 2.25 and 3.25 are added.
        const double first = std::max(0.0, std::floor((from - e.time) / length));
        int passes = 0;
        for (double k = first; k * length + e.time <= to && passes < kMaxPasses; k += 1.0) {
            const double at = k * length + e.time;
            if (!Reached(from, to, at, from == 0.0)) continue;
            out.push_back({at, &clip, &e});
            // Only occurrences that were added count towards the limit, which applies to each
            // event separately within one call.
            ++passes;
        }
    }
}

void FireEvents(GameObject& object, std::vector<DueEvent>& events) {
    std::stable_sort(events.begin(), events.end(), [](const DueEvent& a, const DueEvent& b) { return a.at < b.at; });
    for (const DueEvent& due : events) {
        const AnimationEvent& e = *due.event;
        // Looked up just before each call, so component changes made by an earlier event's
        // operation are taken into account.
        const Receiver r = FindReceiver(object, e);
        if (!r.operation) {
            log::Error("animation '{}' on '{}': no component{} has an operation '{}' for the event at {} s",
                       due.clip->name, object.path(), e.component.empty() ? "" : " " + e.component, e.operation, e.time);
            continue;
        }
        Arg arg;
        if (e.arg) {
            std::string error;
            if (!ArgFromJson(*e.arg, r.operation->arg, arg, nullptr, error)) {
                log::Error("animation '{}' on '{}': event '{}' at {} s: {}", due.clip->name, object.path(), e.operation,
                           e.time, error);
                continue;
            }
        }
        r.operation->call(*r.component, arg);
    }
}

}  // namespace gf
