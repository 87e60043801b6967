/*
 * Runs the level's countdown as a single sequence. OnStart looks up the label and calls PlayTimer,
 * which starts Countdown; that takes its first value from FullTime, keeps the seconds left in
 * lvlTime and writes them through Show. A missing label costs only the display, while a missing
 * stateData keeps the countdown from starting.
 */
#include "game/level/Timer.h"

#include "engine/core/Log.h"
#include "game/level/LevelRules.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"
#include "game/state/GameState.h"
#include "game/state/LevelData.h"

namespace glassfire {
namespace {

constexpr int kTimeWithoutLimit = 300;  // seconds, for a record without a positive time
constexpr double kTick = 1.0;           // seconds of game clock

}  // namespace

void timer::OnStart() {
    txt = GetComponent<gf::Text>();
    if (!txt) gf::log::Error("{}: timer has no Text on its object; the time left is not shown", gameObject().path());
    PlayTimer();
}

void timer::PlayTimer() {
    // Stopped before anything else, so that a restart never leaves two countdowns both taking
    // seconds off lvlTime.
    timerRoute.Stop();
    if (!stateData) {
        gf::log::Error("{}: timer has no stateData; it cannot tell when the level plays, so it does not count",
                       gameObject().path());
        return;
    }
    timerRoute = StartSequence(Countdown());
}

int timer::FullTime() const {
    const Vessamar::Core::level* record = data && lvl ? data->Record(lvl->value) : nullptr;
    if (!record) {
        gf::log::Error("{}: timer finds no level record (data or lvl missing, or no such level); the level gets {} s",
                       gameObject().path(), kTimeWithoutLimit);
        return kTimeWithoutLimit;
    }
    return record->lvlTime > 0 ? record->lvlTime : kTimeWithoutLimit;
}

void timer::Show(const std::string& text) {
    if (txt) txt->text = text;
}

gf::Sequence timer::Countdown() {
    lvlTime = FullTime();
    Show(TimerStartText(lvlTime));
    while (true) {
        // Tested before the wait: the pass that brings lvlTime from 1 to 0 comes straight back
        // here and raises gameOver without another tick.
        if (lvlTime <= 0) {
            if (gameOver) gameOver->Raise();
            else gf::log::Error("{}: timer has no gameOver channel; the time ran out unannounced", gameObject().path());
            co_return;
        }
        co_await gf::Wait(kTick);
        // Read once per tick, after the wait: a second counts in full if the level is PLAYING at
        // its end, and not at all otherwise.
        const GAMESTATE state = stateData->gameState();
        if (state == GAMESTATE::GAMEOVER || state == GAMESTATE::GAMEWIN) co_return;
        if (state == GAMESTATE::PLAYING) {
            --lvlTime;
            Show(TimerTickText(lvlTime));
        }
    }
}

void timer::Reflect(gf::TypeBuilder<timer>& t) {
    t.Field("data", &timer::data)
        .Field("lvl", &timer::lvl)
        .Field("stateData", &timer::stateData)
        .Field("gameOver", &timer::gameOver)
        .Field("lvlTime", &timer::lvlTime)
        .Op("PlayTimer", &timer::PlayTimer);
}

}  // namespace glassfire
