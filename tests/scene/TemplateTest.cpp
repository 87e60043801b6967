// Copies of template files and of live objects: pose, parent, and references inside the
// copy pointing into it while references outside stay.
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Json.h"
#include "tests/scene/Probe.h"

namespace gf::test {
namespace {

// Compares component by component and passes only when x, y and z each differ by less than 1e-4,
// which absorbs the rounding that 90 degree turns leave behind.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

class Templates : public SceneTest {};

TEST_F(Templates, FileCopiesArePlacedAndPointIntoThemselves) {
    GameObject& shelf = world.CreateObject("Shelf");
    shelf.transform().localPosition = {0, 1, 0};
    Prefab bottle{"Bottle", {}};
    // The pose handed over is a world pose, although a parent is given. The shelf stands at (0, 1,
    // 0) and the copy is expected at (1, 2, 3), so its local position has to come out as (1, 1,
    // 3); taken as local it would end at (1, 3, 3).
    GameObject* first = world.Instantiate(bottle, {1, 2, 3}, EulerToQuat({0, 90, 0}), &shelf);
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    GameObject* second = world.Instantiate(bottle, {-4, 0, 0}, glm::quat(1, 0, 0, 0), &shelf);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(world.FindObjectsWithTag("bottle").size(), 2u);

    // Both copies are checked because they hang under the same shelf and come from the same
    // template: a reference resolved to the first match would look right for one and wrong for the
    // other.
    for (GameObject* copy : {first, second}) {
        EXPECT_EQ(copy->parent(), &shelf);
        Probe* root = copy->GetComponent<Probe>();
        Probe* neck = copy->Find("Neck")->GetComponent<Probe>();
        EXPECT_EQ(root->target.get(), copy->Find("Neck/Cap"));
        EXPECT_EQ(root->partner.get(), neck);
        // The link also runs upwards, from a child back to the root of its own copy.
        EXPECT_EQ(neck->target.get(), copy);
        // Placed before its creation callbacks.
        EXPECT_TRUE(Near(root->createdAt, copy->transform().position()));
    }
    EXPECT_TRUE(Near(first->transform().position(), {1, 2, 3}));
    // A turn of 90 degrees about y takes forward from +z to +x.
    EXPECT_TRUE(Near(first->transform().forward(), {1, 0, 0}));

    // The event's target is a reference too: invoking it on the first copy may change the neck of
    // that copy and must leave the second one's at 0.
    first->GetComponent<Probe>()->onHit.Invoke();
    EXPECT_EQ(first->Find("Neck")->GetComponent<Probe>()->number, 3);
    EXPECT_EQ(second->Find("Neck")->GetComponent<Probe>()->number, 0);
}

class LiveCopies : public SceneTest {
protected:
    // The rack holds references of both kinds, into its own subtree (Slot) and out of it (Shelf),
    // as fields and as event targets, and Slot points back at it. Its world position is 10 + 5 =
    // 15 along x.
    LiveCopies() {
        AddScene(R"({"objects": [
            {"name": "Shelf", "position": [0, 0, 7], "components": [{"type": "Probe", "label": "shelf"}]},
            {"name": "Room", "position": [10, 0, 0], "children": [
                {"name": "Rack", "position": [5, 0, 0], "rotation": [0, 90, 0],
                 "components": [{"type": "Probe", "label": "rack", "number": 9, "target": "Room/Rack/Slot",
                                 "partner": "Shelf",
                                 "onHit": [{"target": "Room/Rack/Slot", "component": "Probe", "op": "SetFlag", "arg": true},
                                           {"target": "Shelf", "component": "Probe", "op": "Hit"}]}],
                 "children": [{"name": "Slot", "components": [{"type": "Probe", "label": "slot", "target": "Room/Rack"}]},
                              {"name": "Spare", "active": false}]}]}]})"_json);
        rack = world.FindByPath("Room/Rack");
    }
    GameObject* rack = nullptr;
};

TEST_F(LiveCopies, ReferencesInsideMoveToTheCopyAndOutsideOnesStay) {
    GameObject* copy = world.Instantiate(*rack);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, rack);
    // The path through Room leads to the original, as the copy was made without a parent.
    Probe& original = ProbeAt("Room/Rack");
    Probe* probe = copy->GetComponent<Probe>();
    GameObject* slot = copy->Find("Slot");
    ASSERT_TRUE(probe && slot);
    EXPECT_EQ(probe->number, 9);
    EXPECT_EQ(probe->target.get(), slot);
    EXPECT_EQ(slot->GetComponent<Probe>()->target.get(), copy);
    EXPECT_EQ(probe->partner.get(), &ProbeAt("Shelf"));
    // The inactive state is copied as well, and Find still reaches an inactive child.
    EXPECT_FALSE(copy->Find("Spare")->activeSelf());
    // Copying must not redirect the original's own references.
    EXPECT_EQ(original.target.get(), world.FindByPath("Room/Rack/Slot"));

    // Drops what was recorded so far, so that the list compared below holds just the calls made by
    // this Invoke, in the order the listeners are written.
    TakeEvents();
    probe->onHit.Invoke();
    EXPECT_TRUE(slot->GetComponent<Probe>()->flag);
    EXPECT_FALSE(ProbeAt("Room/Rack/Slot").flag);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"slot.SetFlag", "shelf.Hit"}));
}

TEST_F(LiveCopies, ATopLevelCopyKeepsTheWorldPoseAndAParentedOneTheLocalPose) {
    GameObject* top = world.Instantiate(*rack);
    EXPECT_EQ(top->parent(), nullptr);
    EXPECT_TRUE(Near(top->transform().position(), {15, 0, 0}));
    EXPECT_TRUE(Near(top->transform().forward(), rack->transform().forward()));

    // The local position (5, 0, 0) is kept under the shelf at (0, 0, 7), giving (5, 0, 7); keeping
    // the world pose would have given (15, 0, 0).
    GameObject* under = world.Instantiate(*rack, world.FindByPath("Shelf"));
    EXPECT_EQ(under->parent(), world.FindByPath("Shelf"));
    EXPECT_TRUE(Near(under->transform().position(), {5, 0, 7}));
}

TEST_F(Templates, SceneInstancesOverrideTheirTemplate) {
    AddScene(R"({"objects": [{"template": "Bottle", "name": "Big", "position": [0, 1, 0],
                              "components": [{"type": "Probe", "label": "big"}],
                              "children": [{"name": "Label"}]}]})"_json);
    GameObject* big = world.FindByPath("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->tag, "bottle");
    // The Probe entry is merged into the template's Probe instead of adding a second one, so
    // fields the entry leaves out, such as target, keep the template's reference.
    EXPECT_EQ(big->GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(ProbeAt("Big").label, "big");
    EXPECT_EQ(ProbeAt("Big").target.get(), world.FindByPath("Big/Neck/Cap"));
    // Children listed in the scene come after those of the template, which puts Label at index 1.
    ASSERT_EQ(big->children().size(), 2u);
    EXPECT_EQ(big->child(1)->name, "Label");
}

TEST_F(Templates, MissingOrEmptyTemplatesAreLoggedAndCopyNothing) {
    EXPECT_EQ(world.Instantiate(Prefab{"Nope", {}}), nullptr);
    EXPECT_TRUE(log.Contains("cannot copy missing template 'Nope'", LogLevel::Error));
    EXPECT_EQ(world.Instantiate(Prefab{}), nullptr);
    EXPECT_TRUE(log.Contains("cannot copy an empty template reference", LogLevel::Error));

    // A failing object makes the whole result not ok, yet the objects after it are still created.
    SceneLoadResult result = world.AddSceneJson(R"({"objects": [{"template": "Nope"}, {"name": "After"}]})"_json, "scenes/x.json");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(log.Contains("scenes/x.json", LogLevel::Error));
    EXPECT_TRUE(log.Contains("missing template 'Nope'", LogLevel::Error));
    EXPECT_NE(world.FindByPath("After"), nullptr);
    // After is the sole root: neither the failed entry nor the two failed copies above left a
    // half-built object.
    EXPECT_TRUE(world.roots().size() == 1u);
}

}  // namespace
}  // namespace gf::test
