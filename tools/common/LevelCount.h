#pragma once
// How many levels the game ships: the level tool writes them, the menu's map has a button each.
namespace toolkit {

inline constexpr int kLevelCount = 96;

}  // namespace toolkit
