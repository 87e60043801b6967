#pragma once
// The level side of the menu controller: it sits on the level's objective and pause panels.
// On its first frame the objective panel reports the start of the level to analytics (the
// pause panel, recognised by its object name "PausePanel", reports nothing); the objective
// panel's start button runs onObjSelected, which closes the panel and starts play.
// The menu scene's own screens come with the front end.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class Floatvariable;
class GameState;

class MenuManager : public gf::Component {
public:
    GameState* gamestateNow = nullptr;  // the current-state asset; set in the scene
    Floatvariable* lvl = nullptr;       // the level number; set in the scene

    // The objective panel's start button: hides this panel, then sets PLAYING.
    void onObjSelected();

    static void Reflect(gf::TypeBuilder<MenuManager>& t);

protected:
    void OnStart() override;
};

}  // namespace glassfire
