#pragma once
// The loading screen: a template copied into the scene when the game changes scenes. Its
// animation covers the screen and calls OnLoadScene at the covered moment; the animation
// then holds (speed 0) while the menu (lvl = 0) or the level scene (lvl > 0) loads in the
// background and Filler shows the progress. Once loaded, the music fades to the menu or
// the in-game tune and the animation goes on to uncover the screen; its last event,
// OnAnimFinished, removes the loading screen. The object is kept across the scene change.
//
// `scene`, when set, names the scene to load instead (a build-list file name without its
// folder and extension, "range"); an unknown name is logged and the menu loads.
//
// A load that fails, or makes no progress for stallSeconds, is logged, told in the notice
// popup (infomsg through NoticeEvent), and the menu loads instead; when the menu itself
// cannot load, the screen uncovers what is there. Without an Animator on its object the
// loading screen cannot cover anything: it logs that, loads at once and removes itself.
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"

namespace glassfire {

class Floatvariable;
class GameEvent;
class StringVariable;

class AsyncScenLoad : public gf::Component {
public:
    gf::Ref<gf::Image> Filler;  // the progress bar
    Floatvariable* lvl = nullptr;  // level number to load; 0 is the menu
    std::string scene;             // a scene by name instead of by the level number; "" = by the number
    StringVariable* infomsg = nullptr;  // text of the next notice
    GameEvent* NoticeEvent = nullptr;   // shows infomsg in the notice popup
    // Real seconds a background load may go without progress before it counts as failed
    // (the parse runs in real time, whatever the game clock does).
    float stallSeconds = 20.0f;

    // The build index of the scene file with that name ("range" for scenes/range.json); -1 when none.
    static int BuildIndexOf(const gf::World& world, std::string_view sceneName);

    void OnLoadScene();
    void OnAnimFinished();

    static void Reflect(gf::TypeBuilder<AsyncScenLoad>& t);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    gf::Sequence LoadTarget();
    // One background load of the target: fault stays empty once it is in, else says what went wrong.
    gf::Sequence LoadInBackground(int target, std::string& fault);
    int TargetScene() const;
    void TellFailure(int target, const std::string& fault);

    gf::Ref<gf::Animator> anim;
    gf::SequenceHandle load_;
};

}  // namespace glassfire
