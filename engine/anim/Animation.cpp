/*
 * Plays a single clip from time zero and lays its pose on the targets bound to the game object.
 * Both Play overloads end in Start, which only sets current_, time_ and playing_; nothing moves
 * until the late tick calls Advance. Advance binds the clip, samples and applies the pose, then
 * collects and fires the events between the old and the new time.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace gf {

void Animation::Reflect(TypeBuilder<Animation>& t) {
    t.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Op("Play", &Animation::PlayByName)
        .Op("Stop", &Animation::Stop);
}

void Animation::OnStart() {
    hasStarted_ = true;
    if (playAutomatically && clip) Play();
}

void Animation::OnEnable() {
    // The first enable comes before the fields of a component added in code are set: OnStart plays then.
    if (hasStarted_ && playAutomatically && clip) Play();
}

void Animation::OnLateUpdate() {
    if (playing_) Advance(world().time().deltaTime);
}

bool Animation::Play() {
    if (!clip) {
        log::Error("Animation on '{}': no default clip to play", gameObject().path());
        return false;
    }
    return Start(clip);
}

bool Animation::Play(std::string_view clipName) {
    const AnimationClip* found = FindInList(clipName);
    if (!found) {
        std::string names;
        for (const AnimationClip* c : clips)
            if (c) names += (names.empty() ? "" : ", ") + c->name;
        log::Error("Animation on '{}': no clip '{}' (it has: {})", gameObject().path(), clipName, names.empty() ? "none" : names);
        return false;
    }
    return Start(found);
}

void Animation::PlayByName(std::string clipName) {
    if (clipName.empty()) Play();
    else Play(clipName);
}

void Animation::Stop() { playing_ = false; }

bool Animation::IsPlaying(std::string_view clipName) const { return playing_ && current_ && current_->name == clipName; }

const AnimationClip* Animation::FindInList(std::string_view clipName) const {
    if (clip && clip->name == clipName) return clip;
    for (const AnimationClip* c : clips)
        if (c && c->name == clipName) return c;
    return nullptr;
}

bool Animation::Start(const AnimationClip* clipToPlay) {
    current_ = clipToPlay;
    time_ = 0.0;
    playing_ = true;
    return true;
}

void Animation::Advance(float seconds) {
    if (!playing_ || !current_) return;
    if (!targets_) targets_ = std::make_unique<PoseTargets>(gameObject());
    const AnimationClip& c = *current_;
    // A looping clip of no length is treated as a once clip: it shows its pose at 0 and stops on
    // the first advance.
    const bool loop = c.loop && c.length > 0.0f;
    const double from = time_;
    // Negative seconds count as 0, so time never runs backwards.
    const double to = time_ + std::max(0.0f, seconds);
    time_ = to;
    // With a length of 2, a time of 1.9 and a step of 0.25, time_ ends at 2.0 while to stays at
    // 2.15 for the event collection.
    if (!loop && time_ >= c.length) {
        time_ = c.length;
        playing_ = false;
    }
    // Must come before slotCount(): binding the clip's curves may add slots, and the pose is
    // cleared to that count.
    const std::vector<int>& slots = targets_->SlotsOf(c);
    pose_.Clear(targets_->slotCount());
    pose_.AddClip(c, slots, ClipTime(c, loop, time_), 1.0f);
    targets_->Apply(pose_);

    // Last: the operations may play another clip, and this advance is finished.
    std::vector<DueEvent> events;
    CollectEvents(c, loop, from, to, events);
    FireEvents(gameObject(), events);
}

}  // namespace gf
