#include "game/menu/AsyncScenLoad.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/audio/MusicPlayer.h"
#include "game/state/Floatvariable.h"

namespace glassfire {
namespace {
constexpr int kMenuScene = 1;
constexpr int kLevelScene = 2;
}  // namespace

void AsyncScenLoad::Reflect(gf::TypeBuilder<AsyncScenLoad>& t) {
    t.Field("Filler", &AsyncScenLoad::Filler)
        .Field("lvl", &AsyncScenLoad::lvl)
        .Field("scene", &AsyncScenLoad::scene)
        .Op("OnLoadScene", &AsyncScenLoad::OnLoadScene)
        .Op("OnAnimFinished", &AsyncScenLoad::OnAnimFinished);
}

void AsyncScenLoad::OnCreate() {
    anim = GetComponent<gf::Animator>();
    world().DontDestroyOnLoad(&gameObject());
}

void AsyncScenLoad::OnStart() {
    if (anim) return;
    gf::log::Error("{}: AsyncScenLoad has no Animator on its object; loading without the cover", gameObject().path());
    OnLoadScene();
}

int AsyncScenLoad::BuildIndexOf(const gf::World& world, std::string_view sceneName) {
    const std::vector<std::string>& files = world.buildList();
    for (std::size_t i = 0; i < files.size(); ++i)
        if (std::filesystem::path(files[i]).stem() == sceneName) return int(i);
    return -1;
}

int AsyncScenLoad::TargetScene() const {
    if (!scene.empty()) {
        const int index = BuildIndexOf(world(), scene);
        if (index >= 0) return index;
        gf::log::Error("{}: there is no scene '{}' in the build list; loading the menu", gameObject().path(), scene);
        return kMenuScene;
    }
    if (!lvl) {
        gf::log::Error("{}: AsyncScenLoad.lvl is not set; loading the menu", gameObject().path());
        return kMenuScene;
    }
    return lvl->value > 0 ? kLevelScene : kMenuScene;
}

void AsyncScenLoad::OnLoadScene() {
    if (anim) anim->speed = 0.0f;  // hold the covered picture while loading
    load_.Stop();
    load_ = StartSequence(LoadTarget());
}

gf::Sequence AsyncScenLoad::LoadTarget() {
    const int target = TargetScene();
    std::shared_ptr<gf::AsyncOperation> op = world().LoadSceneAsync(target);
    while (op && !op->done) {
        if (Filler) Filler->SetFillAmount(op->progress);
        co_await gf::NextFrame();
    }
    if (!op || op->failed) {
        gf::log::Error("{}: scene {} did not load; the loading screen stays", gameObject().path(), target);
        co_return;
    }
    if (Filler) Filler->SetFillAmount(1.0f);
    if (MusicPlayer* music = MusicPlayer::_instance.get()) music->PlayUIBgm(target == kMenuScene);
    if (anim) anim->speed = 1.0f;
    else OnAnimFinished();
}

void AsyncScenLoad::OnAnimFinished() { world().Destroy(&gameObject()); }

}  // namespace glassfire
