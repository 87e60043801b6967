#pragma once
// The world's clocks. Game clock and frame time follow timeScale; the unscaled ones do not.
namespace gf {

struct Time {
    double gameClock = 0.0;       // scaled seconds since start
    double unscaledClock = 0.0;   // real seconds since start
    float deltaTime = 0.0f;       // scaled seconds of this frame (fixedDeltaTime inside physics ticks)
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;  // seconds of game clock per physics tick
    int maxFixedStepsPerFrame = 8;
    double sceneLoadedAt = 0.0;    // game clock when the active scene was loaded
    unsigned long long frameCount = 0;
    bool inFixedStep = false;

    double timeSinceSceneLoad() const { return gameClock - sceneLoadedAt; }
};

}  // namespace gf
