#include "game/level/autoplay/AutoplaySystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Asset.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GamePlayUIManager.h"
#include "game/level/LevelRules.h"
#include "game/level/Timer.h"
#include "game/player/ControlHand.h"
#include "game/player/MouseLooking.h"
#include "game/player/PlayerController.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameState.h"
#include "game/state/LevelData.h"

namespace glassfire::autoplay {
namespace {

constexpr int kAimFinger = 11;  // touch ids the bot uses; a real mouse is finger 0
constexpr int kTapFinger = 12;
constexpr int kLevelScene = 2;
constexpr float kShotRange = 200.0f;         // the shot's ray length, world units
constexpr int kFramesBeforeBlocked = 45;     // aimed at a target that the ray cannot reach
constexpr float kAimedDegrees = 0.25f;       // "aimed at" for the blocked-target test
constexpr double kGiveUpSeconds = 900.0;     // a level that takes longer is a loss
constexpr int kQuitFrames = 30;              // frames for the last saves to reach the disk
constexpr float kLeadSeconds = 0.15f;        // how far ahead a moving target is aimed at
constexpr float kMaxLead = 1.0f;             // metres; a bottle that jumped (parked) is not led

// Where the aiming finger may go, pixels: the aiming side of the screen with margins
// (x < 0.7 of the width for right-hand controls), mirrored for the saved left hand.
struct AimBox {
    glm::vec2 min, max;
    glm::vec2 centre() const { return (min + max) * 0.5f; }
};

AimBox AimingBox() {
    const float w = float(gf::screen::Width()), h = float(gf::screen::Height());
    const AimBox right{{0.06f * w, 0.12f * h}, {0.62f * w, 0.88f * h}};
    if (!ControlsOnLeft(SavedControlType())) return right;
    return {{w - right.max.x, right.min.y}, {w - right.min.x, right.max.y}};
}

GAMESTATE StateOf(const GamePlayUIManager& m) { return m._stateData ? m._stateData->gameState() : GAMESTATE::MENU; }

// Yaw and pitch, degrees, that point the view (a child of `parent`) along `direction`.
glm::vec2 AnglesToward(const gf::GameObject* parent, glm::vec3 direction) {
    const glm::quat parentRotation = parent ? parent->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 d = glm::inverse(parentRotation) * direction;
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    return {yaw, pitch};
}

// The middle of a bottle's body: its collider's centre, else its position.
glm::vec3 AimPoint(const gf::GameObject& bottle) {
    if (const auto* collider = bottle.GetComponent<gf::Collider>()) return bottle.transform().TransformPoint(collider->center);
    return bottle.transform().position();
}

}  // namespace

AutoplaySystem::AutoplaySystem(const AutoplayPlan& plan) : plan_(plan), runStart_(std::chrono::steady_clock::now()) {}

void AutoplaySystem::OnFrameEnd(gf::World& world) {
    if (quitCountdown_ >= 0) {
        if (quitCountdown_-- == 0) world.RequestQuit();
        return;
    }
    ++framesSinceTap_;
    if (tapUp_) {
        gf::input::InjectTouch(kTapFinger, gf::TouchPhase::Ended, *tapUp_);
        tapUp_.reset();
        return;
    }
    GamePlayUIManager* manager = world.FindObjectOfType<GamePlayUIManager>();
    if (!manager) return;  // between scenes
    if (manager != manager_.get()) StartLevel(world, *manager);
    ++framesInScene_;
    if (world.time().gameClock - levelStartClock_ > kGiveUpSeconds && phase_ != Phase::Done) {
        gf::log::Error("autoplay: level {} took more than {} s; counted as lost", current_.level, kGiveUpSeconds);
        Finish(world, *manager, false);
        NextLevel(world, *manager, false);
        return;
    }
    const GAMESTATE state = StateOf(*manager);
    switch (phase_) {
        case Phase::Objective:
            if (state == GAMESTATE::PLAYING) {
                phase_ = Phase::Playing;
            } else if (state == GAMESTATE::OBJECTIVE && framesInScene_ > 2 && framesSinceTap_ > 10 && manager->objectiveMenu &&
                       manager->objectiveMenu->activeInHierarchy()) {
                gf::Button* play = manager->objectiveMenu->GetComponentInChildren<gf::Button>();
                if (play) Tap(&play->gameObject());
            }
            break;
        case Phase::Playing:
            if (state == GAMESTATE::PLAYING) {
                Play(world, *manager);
            } else if (state == GAMESTATE::GAMEWIN) {
                LiftAimFinger();
                // The win sequence ends by showing its bottom row of buttons, which the next
                // layout pass lines up: tap once it has been drawn.
                const bool up = manager->StatsBottomGrp && manager->StatsBottomGrp->gameObject().activeInHierarchy();
                framesEndButtonsUp_ = up ? framesEndButtonsUp_ + 1 : 0;
                if (framesEndButtonsUp_ > 1) {
                    Finish(world, *manager, true);
                    NextLevel(world, *manager, true);
                }
            } else if (state == GAMESTATE::GAMEOVER) {
                Finish(world, *manager, false);
                NextLevel(world, *manager, false);
            } else {
                LiftAimFinger();
            }
            break;
        case Phase::Leaving:
        case Phase::Done:
            break;
    }
}

void AutoplaySystem::StartLevel(gf::World& world, GamePlayUIManager& manager) {
    manager_ = gf::Ref<GamePlayUIManager>(&manager);
    phase_ = Phase::Objective;
    current_ = LevelResult{};
    current_.level = manager.lvl ? manager.lvl->value : 0;
    levelStartClock_ = world.time().gameClock;
    framesInScene_ = 0;
    framesEndButtonsUp_ = 0;
    aimDown_ = false;  // a new scene: the input state of the old fingers was lifted below
    target_ = nullptr;
    blocked_.clear();
    framesOnTarget_ = 0;
    view_.reset();
}

void AutoplaySystem::Play(gf::World& world, GamePlayUIManager& manager) {
    PlayerController* player = manager._playerScript.get();
    gf::GameObject* eye = player ? player->_cam.get() : nullptr;
    MouseLooking* look = eye ? eye->GetComponent<MouseLooking>() : nullptr;
    if (!player || !eye || !look) {
        gf::log::Error("autoplay: the level has no player with an aiming eye and MouseLooking; the bot cannot play");
        Finish(world, manager, false);
        NextLevel(world, manager, false);
        return;
    }
    if (aimDown_) {
        if (aimJustBegan_) aimJustBegan_ = false;
        else aim_.Followed();
    }
    const glm::vec3 from = eye->transform().position();
    const glm::vec3 facing = eye->transform().forward();
    if (!view_) view_ = ViewOf(*eye);
    gf::GameObject* target = ChooseTarget(world, *eye);
    const glm::vec2 aimed{look->aimedYaw(), look->aimedPitch()};
    if (!target) {
        // Nothing to shoot in the level's view (a thrower's bottles all parked or waiting):
        // face straight ahead, where the next one will fly.
        framesOnTarget_ = 0;
        Steer(world, -aimed, look->sensitivityX);
        return;
    }

    // Fire when the shot's own ray meets a bottle now: the tap lands before the next frame moves the aim.
    const std::optional<gf::RaycastHit> hit = gf::Raycast(world, from, facing, kShotRange);
    const gf::GameObject* inSight = hit ? hit->gameObject() : nullptr;
    const bool onBottle = inSight && inSight->tag == "bottle";
    const bool ready = world.time().gameClock > player->nextShotTime() && player->ammoCount > 0;
    if (onBottle && ready && framesSinceTap_ > 2 && player->fireBtn) {
        Tap(&player->fireBtn->gameObject());
        ++current_.shots;
    }

    const glm::vec2 wanted = AnglesToward(eye->parent(), LeadPoint(world, *target) - from);
    const glm::vec2 seen = AnglesToward(eye->parent(), facing);
    if (glm::length(wanted - seen) < kAimedDegrees && !onBottle) {
        if (++framesOnTarget_ > kFramesBeforeBlocked) {
            blocked_.push_back(gf::Ref<gf::GameObject>(target));
            target_ = nullptr;
            framesOnTarget_ = 0;
        }
    } else {
        framesOnTarget_ = 0;
    }
    Steer(world, wanted - aimed, look->sensitivityX);
}

glm::vec3 AutoplaySystem::LeadPoint(gf::World& world, gf::GameObject& target) {
    const glm::vec3 point = AimPoint(target);
    const float dt = world.time().deltaTime;
    glm::vec3 lead(0.0f);
    if (&target == ledTarget_.get() && dt > 0.0f) lead = (point - ledPoint_) * (kLeadSeconds / dt);
    ledTarget_ = gf::Ref<gf::GameObject>(&target);
    ledPoint_ = point;
    return glm::length(lead) < kMaxLead ? point + lead : point;
}

void AutoplaySystem::Steer(gf::World& world, glm::vec2 turn, float sensitivity) {
    if (!aimDown_) {
        aim_.Begin(AimingBox().centre());
        gf::input::InjectTouch(kAimFinger, gf::TouchPhase::Began, aim_.finger());
        aimDown_ = true;
        aimJustBegan_ = true;
        return;
    }
    // A long turn takes several strokes: as far as the aiming side allows, then lift and
    // put the finger down again in the middle.
    const glm::vec2 planned = aim_.Plan(turn, sensitivity, world.time().deltaTime);
    const AimBox box = AimingBox();
    const glm::vec2 next = glm::clamp(planned, box.min, box.max);
    if (next != planned && glm::length(next - aim_.finger()) < 1.0f) {
        LiftAimFinger();
        return;
    }
    gf::input::InjectTouch(kAimFinger, gf::TouchPhase::Moved, next);
    aim_.MovedTo(next);
}

void AutoplaySystem::LiftAimFinger() {
    if (!aimDown_) return;
    gf::input::InjectTouch(kAimFinger, gf::TouchPhase::Ended, aim_.finger());
    aimDown_ = false;
}

LevelView AutoplaySystem::ViewOf(const gf::GameObject& eye) {
    if (const auto* camera = eye.GetComponent<gf::Camera>()) return LevelView(*camera);
    gf::log::Error("autoplay: the aiming eye '{}' has no Camera; every bottle counts as in view", eye.path());
    return LevelView::Everything();
}

bool AutoplaySystem::InReach(const gf::GameObject& eye, const gf::GameObject& bottle) const {
    const glm::vec3 toBottle = AimPoint(bottle) - eye.transform().position();
    return glm::length(toBottle) < kShotRange && view_ && view_->Contains(AnglesToward(eye.parent(), toBottle));
}

gf::GameObject* AutoplaySystem::ChooseTarget(gf::World& world, const gf::GameObject& eye) {
    // A target that leaves the view (parked by a thrower) is dropped, not followed.
    if (target_ && target_->activeInHierarchy() && InReach(eye, *target_)) return target_.get();
    gf::GameObject* best = nullptr;
    float bestDistance = 0.0f;
    bool anyBlocked = false;
    for (gf::GameObject* bottle : world.FindObjectsWithTag("bottle")) {
        if (!InReach(eye, *bottle)) continue;
        const bool isBlocked = std::any_of(blocked_.begin(), blocked_.end(), [&](const auto& b) { return b.get() == bottle; });
        anyBlocked |= isBlocked;
        if (isBlocked) continue;
        const float d = glm::length(bottle->transform().position() - eye.transform().position());
        if (!best || d < bestDistance) {
            best = bottle;
            bestDistance = d;
        }
    }
    // Every bottle left looked blocked: try them all again (a piece of glass may have been in the way).
    if (!best && anyBlocked) {
        blocked_.clear();
        return ChooseTarget(world, eye);
    }
    target_ = gf::Ref<gf::GameObject>(best);
    framesOnTarget_ = 0;
    return best;
}

void AutoplaySystem::Tap(gf::GameObject* element) {
    auto* rect = element ? element->GetComponent<gf::RectTransform>() : nullptr;
    if (!rect) {
        gf::log::Error("autoplay: nothing to tap at '{}'", element ? element->path() : std::string("?"));
        return;
    }
    const glm::vec2 at = rect->ScreenCenter();
    gf::input::InjectTouch(kTapFinger, gf::TouchPhase::Began, at);
    tapUp_ = at;
    framesSinceTap_ = 0;
}

void AutoplaySystem::Finish(gf::World& world, GamePlayUIManager& manager, bool won) {
    LiftAimFinger();
    PlayerController* player = manager._playerScript.get();
    current_.won = won;
    current_.misses = player ? player->missedCount : 0;
    current_.stars = won ? GetStarCount(current_.misses) : 0;
    current_.score = manager.levelScore();
    const timer* clock = manager._timerScript.get();
    const Vessamar::Core::level* record =
        manager._allleveldata && current_.level >= 1 && current_.level <= int(manager._allleveldata->myTransData.size())
            ? &manager._allleveldata->myTransData[std::size_t(current_.level - 1)]
            : nullptr;
    const int levelTime = record ? (record->lvlTime > 0 ? record->lvlTime : 300) : 0;
    // The bot never revives, so the level time is counted once.
    current_.seconds_taken = clock ? levelTime - clock->lvlTime : 0;
    results_.push_back(current_);
    std::printf("%s\n", ResultLine(current_).c_str());
    std::fflush(stdout);
    (void)world;
}

void AutoplaySystem::NextLevel(gf::World& world, GamePlayUIManager& manager, bool won) {
    if (current_.level >= plan_.lastLevel) {
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart_).count();
        std::printf("%s\n", SummaryLine(results_, real).c_str());
        std::fflush(stdout);
        phase_ = Phase::Done;
        quitCountdown_ = kQuitFrames;
        return;
    }
    phase_ = Phase::Leaving;
    if (won && manager.nextbtn && manager.nextbtn->activeInHierarchy()) {
        Tap(manager.nextbtn.get());
        return;
    }
    // A lost level (or one without a next button): straight on to the next number.
    if (manager.lvl) manager.lvl->SetValue(current_.level + 1);
    world.LoadScene(kLevelScene);
}

}  // namespace glassfire::autoplay
