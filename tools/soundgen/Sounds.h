#pragma once
// Every sound the game ships, each built from the blocks in Synth.h.
#include "Synth.h"

namespace soundgen {

Buffer Click();
Buffer Win();
Buffer Fail();
Buffer Glass();
Buffer Panel();
Buffer Objective();
Buffer Shot();
Buffer Reload();
Buffer Holster();
Buffer TakeOut();

// Seamless loops: a calm tune for the menu, a livelier one for play.
Buffer MenuTune();
Buffer GameTune();

}  // namespace soundgen
