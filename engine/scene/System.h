#pragma once
// An engine service hooked into the frame: physics, rendering, input, audio, preferences.
namespace gf {

class World;

class System {
public:
    virtual ~System() = default;
    // Start of the frame, before physics (input polling).
    virtual void OnFrameStart(World&) {}
    // Once per physics tick, after the components' OnFixedUpdate.
    virtual void OnFixedStep(World&, float /*dt*/) {}
    // Before a query that must see this frame's poses (ray casts sync colliders here).
    virtual void OnRender(World&) {}
    // After the end-of-frame sequences (preferences flush).
    virtual void OnFrameEnd(World&) {}
};

}  // namespace gf
