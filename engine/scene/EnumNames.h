#pragma once
// Enumerations written by name in scene files. An enumeration gets names by a function
// beside it, found by argument lookup:
//   constexpr std::array<EnumName<LightType>, 2> NamesOf(LightType) { return {{...}}; }
// Fields of such a type are written as the name and read from the name or, as older
// files hold them, from the number.
#include <array>
#include <string_view>

namespace gf {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = requires(E e) { NamesOf(e).begin()->name; };

}  // namespace gf
