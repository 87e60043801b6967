// One line of the automation protocol against a small world: every line gets one short
// answer line of JSON, and nothing ends the run.
#include <cstdlib>
#include <memory>

#include "engine/core/Json.h"
#include "engine/platform/Driver.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/GameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line = gf::fuzz::Input(data, size);
    gf::fuzz::RegisterGameTypes();
    gf::Preferences::SetInstance(std::make_unique<gf::MemoryPreferences>());
    gf::World world;
    world.AddSceneJson(gf::Json::parse(R"({"objects": [{"name": "Canvas", "children": [{"name": "Time",
        "components": [{"type": "Text", "text": "60"}]}]}]})"),
                       "fuzz");
    gf::Driver driver(world, 1.0f / 60.0f);
    const std::string answer = driver.ExecuteLine(line);
    if (answer.find('\n') != std::string::npos || !gf::Json::accept(answer)) std::abort();
    return 0;
}
