#pragma once
// The keys the game reads, by the names of Input.h, as small indexes.
#include <string_view>

namespace gf::input {

inline constexpr int kKeyCount = 44;

// Index of a key name ("back" reads as "escape"); -1 when unknown.
int KeyIndex(std::string_view name);
const char* KeyName(int index);
// Index of an SDL key code; -1 for keys the game does not read.
int KeyIndexFromSdl(int sdlKeycode);
// Every key name, comma-separated, for error messages.
const char* KeyNameList();

}  // namespace gf::input
