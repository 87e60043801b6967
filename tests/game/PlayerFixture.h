#pragma once
// A headless world with input, physics, rendering, UI, animation and audio, an in-memory
// preferences store and the shared assets of a level, and a player scene built from the
// same fields a level scene sets: the player with its aiming eye (main camera, shake,
// touch aiming), weapon cameras and gun parts, the HUD (ammunition label, hit marker,
// scope and fire buttons, sensitivity slider), glass templates and channel counters.
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/save/AllLevelInfo.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"
#include "game/state/GameState.h"
#include "game/state/LevelData.h"

namespace glassfire {
class MouseLooking;
class PlayerController;
}  // namespace glassfire

namespace glassfire::test {

// Counts how often its operation "Add" ran (a listener's response counts raises).
class Counter : public gf::Component {
public:
    int count = 0;
    void Add() { ++count; }
    static void Reflect(gf::TypeBuilder<Counter>& t) { t.Op("Add", &Counter::Add); }
};

// Switches its own object off when "Hide" runs (a listener that clears the line of fire).
class Hider : public gf::Component {
public:
    void Hide() { gameObject().SetActive(false); }
    static void Reflect(gf::TypeBuilder<Hider>& t) { t.Op("Hide", &Hider::Hide); }
};

class PlayerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;  // seconds: one physics tick per frame
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;

    void SetUp() override;
    void TearDown() override;

    // A save store whose record the edit changes before anything else is created.
    void StartStore(void (*edit)(AllLevelInfo&) = nullptr);
    // The player scene, then one frame so that every component has had its first frame.
    void StartPlayer();
    // Adds objects from scene JSON text ({"objects": [...]}); fails the test on load errors.
    void AddScene(const std::string& sceneJson);
    void Frame(float dt = kFrame) { world_->Frame(dt); }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) world_->Frame(dt);
    }
    // A box collider with a tag at a world position.
    gf::GameObject& Target(const std::string& name, const std::string& tag, glm::vec3 position);
    // Objects of this name, inactive ones included (a template and its copies).
    int CopiesOf(const std::string& name) const;

    gf::World& world() { return *world_; }
    gf::GameObject& Find(const std::string& path);
    PlayerController& player();
    MouseLooking& looking();
    int shots() { return Find("Listeners/Shots").GetComponent<Counter>()->count; }
    int hits() { return Find("Listeners/Hits").GetComponent<Counter>()->count; }

    GameState* state = nullptr;               // "State"
    Floatvariable* levelNumber = nullptr;     // "LevelNumber", 1
    Vessamar::Core::LevelData* levels = nullptr;  // "Levels": level 1 at the origin facing +z, 30 s, 5 cartridges
    GameEvent* shotChannel = nullptr;         // "Shot"
    GameEvent* hitChannel = nullptr;          // "BottleHit"

private:
    std::unique_ptr<gf::World> world_;
};

}  // namespace glassfire::test
