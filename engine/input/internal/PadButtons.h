#pragma once
// The pad buttons of Input.h by name and by SDL's game-controller button, as small indexes.
#include <string_view>

#include <SDL.h>

namespace gf::input {

inline constexpr int kPadButtonCount = 14;

// Index of a name ("a", "start", "righttrigger", "dpup", ... as in SDL's mappings); -1 when unknown.
int PadButtonIndex(std::string_view name);
// Index of an SDL game-controller button; -1 for the ones the game does not read.
int PadButtonFromSdl(SDL_GameControllerButton button);
// Every name, comma-separated, for error messages.
const char* PadButtonNameList();

}  // namespace gf::input
