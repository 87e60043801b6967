/*
 * Runs a scene change behind a cover animation. OnLoadScene freezes the animator and starts
 * LoadTarget, which picks a target, awaits LoadInBackground and falls back to the menu on a fault.
 * The animator then runs on until OnAnimFinished destroys the object. The fault string carries the
 * result from the inner sequence to the outer one, and load_ holds the running load.
 */
#include "game/menu/AsyncScenLoad.h"

#include <chrono>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/audio/MusicPlayer.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"
#include "game/state/StringVariable.h"
#include "game/menu/Notice.h"

namespace glassfire {
namespace {
constexpr int kMenuScene = 1;
constexpr int kLevelScene = 2;
}  // namespace

void AsyncScenLoad::Reflect(gf::TypeBuilder<AsyncScenLoad>& t) {
    t.Field("Filler", &AsyncScenLoad::Filler)
        .Field("lvl", &AsyncScenLoad::lvl)
        .Field("scene", &AsyncScenLoad::scene)
        .Field("infomsg", &AsyncScenLoad::infomsg)
        .Field("NoticeEvent", &AsyncScenLoad::NoticeEvent)
        .Field("stallSeconds", &AsyncScenLoad::stallSeconds)
        .Op("OnLoadScene", &AsyncScenLoad::OnLoadScene)
        .Op("OnAnimFinished", &AsyncScenLoad::OnAnimFinished);
}

void AsyncScenLoad::OnCreate() {
    anim = GetComponent<gf::Animator>();
    // The load sequence belongs to this component, so the object has to outlive the scene it
    // replaces to finish the job and lift the cover.
    world().DontDestroyOnLoad(&gameObject());
}

void AsyncScenLoad::OnStart() {
    // With an Animator the animation's event calls OnLoadScene; without one, the call has to be
    // made here.
    if (anim) return;
    gf::log::Error("{}: AsyncScenLoad has no Animator on its object; loading without the cover", gameObject().path());
    OnLoadScene();
}

int AsyncScenLoad::BuildIndexOf(const gf::World& world, std::string_view sceneName) {
    const std::vector<std::string>& files = world.buildList();
    // Only the stem is compared, so two files of the same name in different folders both match and
    // the lower index wins.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (std::filesystem::path(files[i]).stem() == sceneName) return int(i);
    return -1;
}

int AsyncScenLoad::TargetScene() const {
    // A scene name wins over the level number, and an unknown name goes to the menu without trying
    // lvl.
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
    // A repeated call replaces the running load, so two sequences do not drive the bar together.
    load_.Stop();
    load_ = StartSequence(LoadTarget());
}

gf::Sequence AsyncScenLoad::LoadTarget() {
    int target = TargetScene();
    // Runs at most twice: with level 3, a failed scene 2 sets lvl to 0 and the target to 1, and a
    // failure there ends the loop.
    for (;;) {
        std::string fault;
        co_await LoadInBackground(target, fault);
        if (fault.empty()) break;
        TellFailure(target, fault);
        if (target == kMenuScene) break;  // nowhere safer to go: uncover what is there
        // Back to the menu, and the level number says so.
        if (lvl) lvl->SetValue(0);
        // Cleared along with lvl, because a name left here would still win in TargetScene on a
        // later OnLoadScene.
        scene.clear();
        target = kMenuScene;
    }
    if (Filler) Filler->SetFillAmount(1.0f);
    if (MusicPlayer* music = MusicPlayer::_instance.get()) music->PlayUIBgm(target == kMenuScene);
    if (anim) anim->speed = 1.0f;
    else OnAnimFinished();
}

gf::Sequence AsyncScenLoad::LoadInBackground(int target, std::string& fault) {
    using Clock = std::chrono::steady_clock;
    const std::shared_ptr<gf::AsyncOperation> op = world().LoadSceneAsync(target);
    float progress = op->progress;
    // The stall time counts from the last change in progress, not from the start. With 20 seconds
    // allowed, a load may take minutes as long as it keeps moving, but one stuck at 0.4 for 20
    // seconds fails.
    Clock::time_point moved = Clock::now();
    while (!op->done) {
        if (op->progress != progress) {
            progress = op->progress;
            moved = Clock::now();
        } else if (std::chrono::duration<double>(Clock::now() - moved).count() >= stallSeconds) {
            world().AbandonSceneLoad(op);
            fault = fmt::format("made no progress for {} seconds", stallSeconds);
            co_return;
        }
        if (Filler) Filler->SetFillAmount(op->progress);
        co_await gf::NextFrame();
    }
    // A scene that came in with errors in some objects is still the scene: the loader logged them.
    if (!op->switched) fault = "could not be loaded";
}

void AsyncScenLoad::TellFailure(int target, const std::string& fault) {
    const bool toMenu = target != kMenuScene;
    gf::log::Error("{}: scene {} {}; {}", gameObject().path(), target, fault,
                   toMenu ? "back to the menu" : "the loading screen uncovers what is there");
    RaiseNotice(infomsg, NoticeEvent, toMenu ? "Loading failed: back to the menu" : "Loading failed",
                gameObject().path() + ": AsyncScenLoad");
}

void AsyncScenLoad::OnAnimFinished() { world().Destroy(&gameObject()); }

}  // namespace glassfire
