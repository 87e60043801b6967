#pragma once
// A small level scene for the level controller: its labels and screens, three level roots
// (3 bottles, 1 bottle, none), the real player and timer, a save store, a sound-effects
// player without clips (each sound asked for logs that its clip is missing), and the
// channel bindings of the level scene. Shots are made by hand: a cartridge spent, the shot channel
// raised, then the bottles broken with the hit channel raised for each.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/GamePlayUIManager.h"
#include "game/level/Timer.h"
#include "game/player/PlayerController.h"
#include "game/save/DataManager.h"
#include "tests/game/LevelflowFixture.h"

namespace glassfire::test {

class LevelSceneTest : public LevelflowTest {
protected:
    void SetUp() override;

    // Loads the scene for level number n and runs its first frame.
    void Open(int n);
    // Open, with the state PLAYING as the objective panel's confirm sets it.
    void Play(int n);
    // One shot: a cartridge spent, then `breaks` standing bottles broken (0: a miss).
    // The after-shot check runs at the end of the next frame.
    void Shoot(int breaks);
    // Shoot and let the frame end.
    void ShootAndFrame(int breaks);
    // Long enough for the whole win sequence, or for the revive offer to run out.
    void FinishWin() { Run(8.0); }
    void LetOfferRunOut() { Run(8.0); }

    // The text of the label at path (a failure when there is none).
    std::string Label(const std::string& path);
    bool Shown(const std::string& path);

    GamePlayUIManager* level = nullptr;
    PlayerController* player = nullptr;
    timer* clock = nullptr;
    DataManager* store = nullptr;
    Tally* noCoinsTally = nullptr;
    GameEvent* shot = nullptr;
    GameEvent* bottleHit = nullptr;
};

}  // namespace glassfire::test
