#pragma once
// Playback time of a clip and the events it meets. Playback time is seconds since the
// clip started, not wrapped: a looping clip's pass k covers [k * length, (k + 1) * length).
// An event fires when the playhead reaches its time, once per pass; an advance that jumps
// over it still fires it, and a once clip's events at its end fire when it gets there.
#include <vector>

#include "engine/anim/Clip.h"

namespace gf {

class GameObject;

// Seconds into the clip for a playback time.
float ClipTime(const AnimationClip& clip, bool loop, double playback);

struct DueEvent {
    double at = 0.0;  // playback time
    const AnimationClip* clip = nullptr;
    const AnimationEvent* event = nullptr;
};

// Appends the events met while playback moved from `from` to `to` (from == 0 counts the
// events at time 0). A looping clip fires at most kMaxPasses passes per advance.
inline constexpr int kMaxPasses = 64;
void CollectEvents(const AnimationClip& clip, bool loop, double from, double to, std::vector<DueEvent>& out);

// Calls each event's operation on a component of the object, in time order. A missing
// operation or a wrong argument is logged and that event skipped.
void FireEvents(GameObject& object, std::vector<DueEvent>& events);

}  // namespace gf
