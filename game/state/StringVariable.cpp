/*
 * Lists the shared text and its set and append operations by name for the type registry.
 */
#include "game/state/StringVariable.h"

namespace glassfire {

void StringVariable::Reflect(gf::TypeBuilder<StringVariable>& t) {
    t.Field("value", &StringVariable::value)
        .Op("SetValue", &StringVariable::SetValue)
        .Op("applyChange", &StringVariable::applyChange);
}

}  // namespace glassfire
