#pragma once
// The simple animation player: plays one clip of its list at a time on its object and the
// objects below it. It advances in the late tick by the frame time (after every OnUpdate,
// so a Play from an OnUpdate shows in the same frame). A once clip stops at its end and
// keeps its last pose; a looping clip plays until Stop or another Play.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/internal/ClipTime.h"
#include "engine/anim/internal/Pose.h"
#include "engine/scene/Component.h"

namespace gf {

template <class T>
class TypeBuilder;

class Animation : public Component {
public:
    const AnimationClip* clip = nullptr;     // the default clip
    std::vector<const AnimationClip*> clips;  // what Play(name) chooses from (the default counts too)
    bool playAutomatically = true;           // play the default clip when the component starts or is enabled again

    // From the start. False (logged) when there is no such clip.
    bool Play();
    bool Play(std::string_view clipName);
    // Holds the current pose; no more advance or events.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view clipName) const;
    const AnimationClip* current() const { return current_; }
    // Seconds since the current clip started (not wrapped for a loop).
    double time() const { return time_; }

    // Moves the playing clip on by seconds of its time, applies the pose, then fires the
    // events passed. The late tick calls it with the frame time.
    void Advance(float seconds);

    static void Reflect(TypeBuilder<Animation>& t);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    // For action lists: "" plays the default clip.
    void PlayByName(std::string clipName);
    const AnimationClip* FindInList(std::string_view clipName) const;
    bool Start(const AnimationClip* clipToPlay);

    const AnimationClip* current_ = nullptr;
    double time_ = 0.0;
    bool playing_ = false;
    std::unique_ptr<PoseTargets> targets_;
    Pose pose_;
    bool hasStarted_ = false;
};

}  // namespace gf
