#pragma once
// One shared integer (despite the name); the main instance is the 1-based level number,
// 0 meaning the menu. Run-time values are not saved.
#include <cstdint>

#include "engine/scene/Asset.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class Floatvariable : public gf::Asset {
public:
    std::int32_t value = 0;

    void SetValue(int f) { value = f; }
    // No clamping to a range of levels: 0 changed by -1 gives -1. Only the ends of the
    // 32 bits hold (logged), so a change never wraps round.
    void applyChange(int f);

    static void Reflect(gf::TypeBuilder<Floatvariable>& t);
};

}  // namespace glassfire
