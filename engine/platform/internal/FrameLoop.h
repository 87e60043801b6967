#pragma once
// The real-time frame loop: about 60 frames a second, each as long as the real time since
// the one before (at most kMaxRealDelta: a stall is not replayed). While nothing of the
// game is on screen (screen::Hidden: minimised, or sent to a phone's background) it does
// not tick at 60 Hz but sleeps until an event comes, or kHiddenFrameGap passes, and runs
// one frame then; the next event (the foreground among them) wakes it at once and is
// handled in that frame. The time slept is not replayed either.
#include <chrono>
#include <functional>

namespace gf {

class World;

inline constexpr std::chrono::duration<double> kRealFrame(1.0 / 60.0);
inline constexpr float kMaxRealDelta = 1.0f / 3.0f;  // seconds
inline constexpr std::chrono::milliseconds kHiddenFrameGap(1000);

// How the loop waits: the steady clock, the thread's sleep and SDL's event queue, or a
// test's stand-in.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~FramePacer() = default;
    virtual Clock::time_point Now() = 0;
    virtual void SleepUntil(Clock::time_point until) = 0;
    // Returns once an event is queued (it stays queued for the frame) or `longest` passed.
    virtual void WaitForEvent(std::chrono::milliseconds longest) = 0;
};

FramePacer& SystemPacer();

// Runs frames while keepRunning(frames run so far) holds; frameDone(frames run) follows each.
void RunRealTimeFrames(World& world, FramePacer& pacer, const std::function<bool(int)>& keepRunning,
                       const std::function<void(int)>& frameDone);

}  // namespace gf
