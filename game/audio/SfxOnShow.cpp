/*
 * Each time the component is enabled, its text is looked up among the live SfxManager's operations
 * and the match is called.
 */
#include "game/audio/SfxOnShow.h"

#include "engine/core/Log.h"
#include "game/audio/SfxManager.h"

namespace glassfire {

void SfxOnShow::Reflect(gf::TypeBuilder<SfxOnShow>& t) { t.Field("sound", &SfxOnShow::sound); }

void SfxOnShow::OnEnable() {
    SfxManager* sfx = SfxManager::_instance.get();
    if (!sfx) return;
    const gf::OperationInfo* operation = sfx->type() ? sfx->type()->FindOperation(sound) : nullptr;
    // An operation that takes an argument is refused too, since the call below passes an empty
    // one.
    if (!operation || operation->arg != gf::ArgKind::None) {
        gf::log::Error("{}: SfxOnShow names \"{}\", which is no sound of SfxManager; nothing plays", gameObject().path(), sound);
        return;
    }
    operation->call(*sfx, {});
}

}  // namespace glassfire
