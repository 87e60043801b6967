// Finding objects by tag, by component type, by name and by path.
#include "tests/scene/Probe.h"

#include "engine/core/Json.h"

namespace gf::test {
namespace {

class Queries : public SceneTest {
protected:
    // Each tag is on one active and one inactive object: Back is inactive only through its parent,
    // the second Bottle by its own flag. There are three probes: on Play, on Back and, disabled,
    // on the first Bottle.
    Queries() {
        AddScene(R"({"objects": [
            {"name": "Canvas", "children": [
                {"name": "Screen", "children": [{"name": "Play", "tag": "button", "components": [{"type": "Probe"}]}]},
                {"name": "Screen", "active": false, "children": [{"name": "Back", "tag": "button", "components": [{"type": "Probe"}]}]}]},
            {"name": "Bottle", "tag": "bottle", "components": [{"type": "Probe", "enabled": false}]},
            {"name": "Bottle", "tag": "bottle", "active": false}]})"_json);
    }
};

TEST_F(Queries, ByTagOnlyActiveObjects) {
    EXPECT_EQ(world.FindObjectsWithTag("bottle").size(), 1u);
    EXPECT_EQ(world.FindObjectsWithTag("button").size(), 1u);
    EXPECT_EQ(world.FindWithTag("button"), world.FindByPath("Canvas/Screen/Play"));
    EXPECT_EQ(world.FindWithTag("none"), nullptr);
}

TEST_F(Queries, ByTypeFirstOrAllOptionallyInactive) {
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 2u);  // a disabled component on an active object counts
    // The third is the probe on Back, under the inactive Screen.
    EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 3u);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &ProbeAt("Canvas/Screen/Play"));
    const TypeInfo* probeType = gf::Registry::Instance().Find("Probe");
    ASSERT_NE(probeType, nullptr);
    EXPECT_EQ(world.FindComponents(*probeType, true).size(), 3u);

    // Play and Back go with their ancestor once a frame has run, which leaves only the probe on
    // Bottle.
    world.Destroy(world.FindByPath("Canvas"));
    world.Frame(0.02f);
    EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 1u);
}

TEST_F(Queries, ByNameAndByPathThroughDuplicateNames) {
    EXPECT_EQ(world.FindAllByName("Bottle").size(), 1u);
    EXPECT_EQ(world.FindAllByName("Bottle", true).size(), 2u);
    // Back has no "active": false of its own; the inactive parent is enough to hide it from the
    // default search.
    EXPECT_EQ(world.FindByName("Back"), nullptr);
    EXPECT_NE(world.FindByName("Back", true), nullptr);
    // Paths try every object of a duplicated name, in any state.
    EXPECT_EQ(world.FindByPath("Canvas/Screen/Back")->tag, "button");
    // A leading slash makes no difference to a world path, while GameObject::Find takes a path
    // relative to the object it is called on.
    EXPECT_EQ(world.FindByPath("/Canvas/Screen/Play"), world.FindByPath("Canvas")->Find("Screen/Play"));
    EXPECT_EQ(world.FindByPath("Canvas/Nothing"), nullptr);
    // An empty path gives null, like an unknown one; it does not stand for some root object.
    EXPECT_EQ(world.FindByPath(""), nullptr);
    EXPECT_EQ(world.FindByPath("Canvas/Screen/Play")->path(), "Canvas/Screen/Play");
}

}  // namespace
}  // namespace gf::test
