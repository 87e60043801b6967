/*
 * Packs the game into an engine module of two callbacks: one registers the subsystems' types, the
 * other installs the services, the level start and a save-problem system into a world. The scene
 * list is read from a JSON asset and needs neither callback. Command-line flags are gathered from
 * the level start and the services, but only the level-start ones are checked against each other
 * here.
 */
#include "game/app/GameModule.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/app/LevelStart.h"
#include "game/audio/Register.h"
#include "game/demo/Register.h"
#include "game/level/content/Register.h"
#include "game/level/Register.h"
#include "game/menu/Register.h"
#include "game/menu/SaveProblemNotice.h"
#include "game/player/Register.h"
#include "game/props/Register.h"
#include "game/save/Register.h"
#include "game/services/Register.h"
#include "game/state/LevelData.h"
#include "game/state/Register.h"

namespace glassfire {
namespace {

// Each subsystem folder registers its types here.
void RegisterGameTypes() {
    RegisterStateTypes();
    RegisterLevelDataTypes();
    RegisterSaveTypes();
    RegisterPlayerTypes();
    RegisterLevelTypes();
    RegisterSoundTypes();
    RegisterLevelContentTypes();
    RegisterPropsTypes();
    RegisterMenuTypes();
    RegisterServiceTypes();
    RegisterDemoTypes();
}

void InstallGame(gf::World& world, const gf::EngineOptions& options) {
    InstallServices(world, options);
    InstallLevelStart(world, options);
    world.AddSystem<SaveProblemNotice>();
}

}  // namespace

gf::EngineModule GameModule() { return {"game", &RegisterGameTypes, &InstallGame}; }

std::vector<std::string> GameBuildList() {
    std::vector<std::string> scenes;
    const std::string file = gf::assets::Describe("scenes/build.json");
    std::optional<gf::Json> j = gf::assets::ReadJson("scenes/build.json");
    // A file that gives no JSON, lacks the scenes key or holds something other than an array there
    // ends in one logged error and an empty list.
    if (!j || !j->contains("scenes") || !(*j)["scenes"].is_array()) {
        gf::log::Error("{}: no scene list; the game cannot start", file);
        return scenes;
    }
    // A scene's position in the list is its build index, so a skipped entry moves each later scene
    // down by one.
    for (const gf::Json& s : (*j)["scenes"])
        if (s.is_string()) scenes.push_back(s.get<std::string>());
    return scenes;
}

gf::CommandLineFlags GameFlags() {
    gf::CommandLineFlags flags = LevelStartFlags();
    for (gf::CommandLineFlag& flag : ServiceFlags()) flags.push_back(std::move(flag));
    return flags;
}

std::optional<std::string> CheckGameFlags(const gf::EngineOptions& options) { return CheckLevelStartFlags(options); }

}  // namespace glassfire
