/*
 * Instantiates the content prefab as a child of this object on enable and keeps the reference,
 * which doubles as the mark that building is done.
 */
#include "game/level/content/LevelContentFile.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace glassfire {

void LevelContentFile::Reflect(gf::TypeBuilder<LevelContentFile>& t) { t.Field("content", &LevelContentFile::content); }

void LevelContentFile::OnEnable() {
    if (built_) return;  // switched off and on again: the objects are still there
    if (content.empty()) {
        gf::log::Error("{}: LevelContentFile.content is not set; the level has nothing in it", gameObject().path());
        return;
    }
    built_ = gf::Ref<gf::GameObject>(world().Instantiate(content, &gameObject()));
    // A failed build leaves built_ null, so the next enable tries again and logs again.
    if (!built_)
        gf::log::Error("{}: the level's content '{}' could not be built; the level has nothing in it", gameObject().path(),
                       content.templateName);
}

}  // namespace glassfire
