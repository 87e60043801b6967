#pragma once
// The level's countdown, on the time label of the level's screen. It starts on the first
// frame from the level's time limit, takes one second off per second of game clock only
// while the level is PLAYING, shows the time left, and raises gameOver in the tick in
// which it reaches 0 (the scene binds that to GamePlayUIManager.GameLost). A win or a
// final loss ends it at its next tick; a revive restarts it with PlayTimer.
//
// The label reads "0 : 30" before the first counted second, then "0:29" ... "0:00".
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"

namespace glassfire {

class Floatvariable;
class GameEvent;
class GameState;
namespace Vessamar::Core {
class LevelData;
}

class timer : public gf::Component {
public:
    Vessamar::Core::LevelData* data = nullptr;  // set in the scene
    Floatvariable* lvl = nullptr;               // the level number
    GameState* stateData = nullptr;             // the current state
    GameEvent* gameOver = nullptr;              // raised when the time runs out
    std::int32_t lvlTime = 0;                   // seconds left; kept after the countdown ends

    // (Re)starts the countdown from the level's full time; one countdown at a time.
    void PlayTimer();
    // The level's time limit, which every countdown starts from: its record's lvlTime, or
    // 300 s when that is not positive (or, logged, when there is no record).
    int FullTime() const;

    static void Reflect(gf::TypeBuilder<timer>& t);

protected:
    void OnStart() override;

private:
    gf::Sequence Countdown();
    void Show(const std::string& text);

    gf::SequenceHandle timerRoute;
    gf::Ref<gf::Text> txt;  // the label on the same object
};

}  // namespace glassfire
