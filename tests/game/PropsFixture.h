#pragma once
// A headless world with physics, the render components and the props, fresh for each
// test of the moving targets and ambient props. Frames last one physics step, so every
// frame runs exactly one physics tick.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/state/GameState.h"

namespace glassfire::test {

class PropsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the objects of a scene given as JSON text ({"objects": [...]}); fails the test
    // on load errors.
    void AddScene(const std::string& sceneJson);
    void Frame(float dt = kStep) { world_->Frame(dt); }
    void Frames(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) world_->Frame(dt);
    }
    // One frame whose physics tick sees the game clock at `clock`.
    void TickAt(double clock);
    gf::GameObject& Find(const std::string& path);

    gf::World& world() { return *world_; }

    static constexpr float kStep = 0.02f;  // seconds, the fixed physics step
    GameState* state = nullptr;            // "State", OBJECTIVE at first

private:
    std::unique_ptr<gf::World> world_;
};

}  // namespace glassfire::test
