/*
 * Translates between key names, SDL key codes and the small indexes that the input state uses for
 * its key slots. One table serves both lookups: a key's index is its row, and each lookup scans
 * the rows and gives -1 for a key that is not there.
 */
#include "engine/input/internal/KeyNames.h"

#include <SDL.h>

#include <array>

namespace gf::input {
namespace {

// A row left out would leave a null name at the end, which KeyIndex would then compare, so
// kKeyCount has to match the rows.
struct KeyEntry {
    const char* name;
    SDL_Keycode code;
};

// Letters and digits are contiguous in SDL's key codes, so the table lists them in order.
constexpr std::array<KeyEntry, kKeyCount> kKeys = {{
    {"space", SDLK_SPACE}, {"escape", SDLK_ESCAPE}, {"return", SDLK_RETURN}, {"f11", SDLK_F11},
    {"left", SDLK_LEFT},   {"right", SDLK_RIGHT},   {"up", SDLK_UP},         {"down", SDLK_DOWN},
    {"a", SDLK_a}, {"b", SDLK_b}, {"c", SDLK_c}, {"d", SDLK_d}, {"e", SDLK_e}, {"f", SDLK_f},
    {"g", SDLK_g}, {"h", SDLK_h}, {"i", SDLK_i}, {"j", SDLK_j}, {"k", SDLK_k}, {"l", SDLK_l},
    {"m", SDLK_m}, {"n", SDLK_n}, {"o", SDLK_o}, {"p", SDLK_p}, {"q", SDLK_q}, {"r", SDLK_r},
    {"s", SDLK_s}, {"t", SDLK_t}, {"u", SDLK_u}, {"v", SDLK_v}, {"w", SDLK_w}, {"x", SDLK_x},
    {"y", SDLK_y}, {"z", SDLK_z},
    {"0", SDLK_0}, {"1", SDLK_1}, {"2", SDLK_2}, {"3", SDLK_3}, {"4", SDLK_4},
    {"5", SDLK_5}, {"6", SDLK_6}, {"7", SDLK_7}, {"8", SDLK_8}, {"9", SDLK_9},
}};

// The row of "escape" in the table above; it must change if that row moves.
constexpr int kEscape = 1;

}  // namespace

int KeyIndex(std::string_view name) {
    if (name == "back") return kEscape;
    for (int i = 0; i < kKeyCount; ++i)
        if (name == kKeys[std::size_t(i)].name) return i;
    return -1;
}

const char* KeyName(int index) { return index >= 0 && index < kKeyCount ? kKeys[std::size_t(index)].name : "?"; }

int KeyIndexFromSdl(int sdlKeycode) {
    // The device back button and the keypad's enter act as their main keys.
    if (sdlKeycode == SDLK_AC_BACK) return kEscape;
    // No return here: the replaced code goes through the scan and ends at "return".
    if (sdlKeycode == SDLK_KP_ENTER) sdlKeycode = SDLK_RETURN;
    for (int i = 0; i < kKeyCount; ++i)
        if (kKeys[std::size_t(i)].code == sdlKeycode) return i;
    return -1;
}

const char* KeyNameList() {
    return "space, escape, back, return, f11, left, right, up, down, a..z, 0..9";
}

}  // namespace gf::input
