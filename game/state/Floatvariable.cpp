#include "game/state/Floatvariable.h"

namespace glassfire {

void Floatvariable::Reflect(gf::TypeBuilder<Floatvariable>& t) {
    t.Field("value", &Floatvariable::value)
        .Op("SetValue", &Floatvariable::SetValue)
        .Op("applyChange", &Floatvariable::applyChange);
}

}  // namespace glassfire
