// A scene file with every engine and game type registered: any document loads as far as
// it can, with its faults logged, and the world is torn down cleanly.
#include "engine/core/Json.h"
#include "engine/core/JsonLimits.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/GameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = gf::fuzz::Input(data, size);
    gf::fuzz::RegisterGameTypes();
    std::string error;
    const std::optional<gf::Json> scene = gf::ParseJson(text, error);
    if (!scene || !scene->is_object()) return 0;
    gf::World world;
    world.AddSceneJson(*scene, "fuzz");
    return 0;
}
