#pragma once
// Runs one call into game code. An exception from it is logged, naming what threw, and the
// caller goes on: one faulty behaviour or callback must not end the game.
#include <string_view>

namespace gf {

// Inside a catch block: logs the exception being handled as "<who> threw: <what>".
void LogCurrentException(std::string_view who) noexcept;

// describe() (returning a string) is called only when something was thrown.
template <class Fn, class Describe>
void Guarded(Fn&& fn, Describe&& describe) noexcept {
    try {
        fn();
    } catch (...) {
        LogCurrentException(describe());
    }
}

}  // namespace gf
