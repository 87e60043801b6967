#include "game/menu/LevelButton.h"

#include "engine/ui/Text.h"

namespace glassfire {

void LevelButton::Reflect(gf::TypeBuilder<LevelButton>& t) { t.Field("txt", &LevelButton::txt); }

}  // namespace glassfire
