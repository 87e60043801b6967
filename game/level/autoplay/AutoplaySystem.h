#pragma once
// The bot as an engine system. It looks at the world at the end of every frame, after the
// game has done its work, and injects the touches for the next frame:
//   objective panel   a tap on its play button
//   playing           the nearest bottle in the level's view (see LevelView) and in
//                     shot range is the target; a drag finger on the aiming side turns
//                     the aim toward it (ahead of it when it moves); when the shot's own ray (from the aiming eye
//                     along its facing) meets a bottle and the gun is ready, a tap on
//                     the fire button. With no bottle in view (a thrower's all parked
//                     or waiting) the aim turns back straight ahead and waits there.
//   won               once the end buttons are up: the result line, then a tap on "next"
//   lost              once the loss is final: the result line, then the next level
// After the last level: the summary line, a few frames for the saves to reach the disk,
// then the run ends.
#include <chrono>
#include <optional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/System.h"
#include "game/level/autoplay/Autoplay.h"
#include "game/level/autoplay/DragAim.h"
#include "game/level/autoplay/LevelResult.h"
#include "game/level/autoplay/LevelView.h"

namespace glassfire {

class GamePlayUIManager;

namespace autoplay {

class AutoplaySystem : public gf::System {
public:
    explicit AutoplaySystem(const AutoplayPlan& plan);

    void OnFrameEnd(gf::World& world) override;

    const std::vector<LevelResult>& results() const { return results_; }
    bool finished() const { return phase_ == Phase::Done; }

private:
    enum class Phase { Objective, Playing, Leaving, Done };

    void StartLevel(gf::World& world, GamePlayUIManager& manager);
    void Play(gf::World& world, GamePlayUIManager& manager);
    void Steer(gf::World& world, glm::vec2 turn, float sensitivity);
    void Finish(gf::World& world, GamePlayUIManager& manager, bool won);
    void NextLevel(gf::World& world, GamePlayUIManager& manager, bool won);
    static LevelView ViewOf(const gf::GameObject& eye);
    // In the level's view and within the shot's range, seen from the aiming eye.
    bool InReach(const gf::GameObject& eye, const gf::GameObject& bottle) const;
    gf::GameObject* ChooseTarget(gf::World& world, const gf::GameObject& eye);
    // Where to aim at `target`: ahead of it by its motion since the last frame, so the aim
    // does not trail a moving bottle round and round its loop.
    glm::vec3 LeadPoint(gf::World& world, gf::GameObject& target);
    void Tap(gf::GameObject* element);
    void LiftAimFinger();

    AutoplayPlan plan_;
    Phase phase_ = Phase::Objective;
    gf::Ref<GamePlayUIManager> manager_;
    LevelResult current_;
    std::vector<LevelResult> results_;
    double levelStartClock_ = 0.0;  // game clock when the level scene opened
    int framesInScene_ = 0;
    int framesEndButtonsUp_ = 0;  // frames the win screen's buttons have been shown
    int quitCountdown_ = -1;

    DragAim aim_;
    bool aimDown_ = false;      // the aiming finger is on the screen
    bool aimJustBegan_ = false;  // its first frame: the aiming has no reference to follow yet
    std::optional<glm::vec2> tapUp_;  // a tap finger to lift next frame
    int framesSinceTap_ = 0;

    gf::Ref<gf::GameObject> target_;
    gf::Ref<gf::GameObject> ledTarget_;  // the target of the last frame and its aim point then
    glm::vec3 ledPoint_{0.0f};
    int framesOnTarget_ = 0;  // aimed at the target while the ray meets something else
    std::vector<gf::Ref<gf::GameObject>> blocked_;
    std::optional<LevelView> view_;  // taken from the eye's camera on the level's first playing frame
    std::chrono::steady_clock::time_point runStart_;
};

}  // namespace autoplay
}  // namespace glassfire
