// Scene files that are wrong in ways a hand edit or a broken tool can make them: each
// fault is logged with its place and skipped, and the rest of the scene still loads.
#include "tests/scene/Probe.h"

#include "engine/core/Json.h"

namespace gf::test {
namespace {

class BadSceneFiles : public SceneTest {};

Json Nested(int levels) {
    Json object = {{"name", "Deepest"}};
    for (int i = 0; i < levels; ++i) object = {{"name", "Level"}, {"children", Json::array({std::move(object)})}};
    return object;
}

TEST_F(BadSceneFiles, EachFaultIsLoggedAndTheRestLoads) {
    struct Case {
        const char* name;
        Json object;
        const char* error;
        const char* builtPath;  // what still stands after the load
    };
    const Case cases[] = {
        {"a number as name", {{"name", 5}, {"tag", "kept"}}, "\"name\" must be a string", "GameObject"},
        {"a template that includes itself", {{"template", "Loop"}}, "template 'Loop' includes itself", "Loop/Ring"},
        {"endless children", Nested(500), "objects nest deeper than 64 levels", "Level/Level/Level"},
        {"an integer field far out of range",
         {{"name", "Far"}, {"components", {{{"type", "Probe"}, {"number", 1e30}}}}},
         "does not fit an integer",
         "Far"},
    };
    for (const Case& c : cases) {
        const std::string after = std::string("after ") + c.name;
        const SceneLoadResult result = world.AddSceneJson({{"objects", {c.object, {{"name", after}}}}}, "bad scene");
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.name;
        EXPECT_NE(world.FindByPath(c.builtPath), nullptr) << c.name;
        EXPECT_NE(world.FindByPath(after), nullptr) << c.name;
    }
}

}  // namespace
}  // namespace gf::test
