#include "engine/platform/internal/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "engine/core/Screen.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

class SdlPacer : public FramePacer {
public:
    Clock::time_point Now() override { return Clock::now(); }
    void SleepUntil(Clock::time_point until) override { std::this_thread::sleep_until(until); }
    void WaitForEvent(std::chrono::milliseconds longest) override {
        // Without the events subsystem (a headless run) there is no queue to wait on.
        if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_WaitEventTimeout(nullptr, int(longest.count()));
        else std::this_thread::sleep_for(longest);
    }
};

}  // namespace

FramePacer& SystemPacer() {
    static SdlPacer pacer;
    return pacer;
}

void RunRealTimeFrames(World& world, FramePacer& pacer, const std::function<bool(int)>& keepRunning,
                       const std::function<void(int)>& frameDone) {
    using Clock = FramePacer::Clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(kRealFrame);
    Clock::time_point last = pacer.Now() - frame;
    Clock::time_point deadline = pacer.Now();
    int framesRun = 0;
    while (keepRunning(framesRun)) {
        if (screen::Hidden()) {
            pacer.WaitForEvent(kHiddenFrameGap);
            last = pacer.Now() - frame;  // the time away counts as one frame
            deadline = pacer.Now();
        }
        const Clock::time_point now = pacer.Now();
        const float delta = std::min(float(std::chrono::duration<double>(now - last).count()), kMaxRealDelta);
        last = now;
        world.Frame(delta);
        frameDone(++framesRun);
        deadline += frame;
        // Behind (a slow frame): start again from now instead of rushing to catch up.
        if (deadline < pacer.Now()) deadline = pacer.Now();
        else pacer.SleepUntil(deadline);
    }
}

}  // namespace gf
