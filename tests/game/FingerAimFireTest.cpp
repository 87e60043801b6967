// Real SDL finger events, as a phone delivers them, through the engine's event pump into
// the player: one finger aims while a second fires or taps the scope, and never takes the aim.
#include <gtest/gtest.h>

#include "game/player/MouseLooking.h"
#include "game/player/PlayerController.h"
#include "tests/game/PlayerFixture.h"
#include "tests/support/SdlFingers.h"

namespace glassfire::test {
namespace {

constexpr float kSixtieth = 1.0f / 60.0f;

class FingerTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        StartPlayer();
        state->gameState(GAMESTATE::PLAYING);
    }
    // A finger event at screen pixels counted up from the bottom-left, then the frame that pumps it.
    void Finger(Uint32 type, SDL_FingerID id, glm::vec2 at) {
        gf::test::SdlFingerEvents::Push(type, id, at);
        Frame(kSixtieth);
    }

    gf::test::SdlFingerEvents fingers;
};

// The buttons are 100 px squares in the bottom-right corner: fire 75 px in and 40 px up,
// the scope 50 px in and 375 px up.
constexpr glm::vec2 kOnFire{800 - 75 - 50, 40 + 50};
constexpr glm::vec2 kOnScope{800 - 50 - 50, 375 + 50};

TEST_F(FingerTest, OneFingerAimsWhileTheSecondFiresAndNeverTakesTheAim) {
    constexpr SDL_FingerID kAim = 7001, kFire = 7002;
    Finger(SDL_FINGERDOWN, kAim, {100, 300});
    Finger(SDL_FINGERMOTION, kAim, {160, 300});
    EXPECT_GT(looking().aimedYaw(), 0.0f);

    Finger(SDL_FINGERDOWN, kFire, kOnFire);
    EXPECT_EQ(shots(), 1);
    EXPECT_EQ(player().ammoCount, 4);

    // The firing finger slides toward the aiming side: the view must not follow it.
    const float beforeSlide = looking().aimedYaw();
    Finger(SDL_FINGERMOTION, kFire, {400, 200});
    Finger(SDL_FINGERMOTION, kFire, {200, 200});
    // Taking the aim would turn it hard left and tilt it; easing the first drag only goes on right.
    EXPECT_GE(looking().aimedYaw(), beforeSlide);
    EXPECT_FLOAT_EQ(looking().aimedPitch(), 0.0f);
    EXPECT_GE(looking().DeltaDrag.x, 0.0f);

    // The first finger still aims, with the other one held down.
    const float held = looking().aimedYaw();
    Finger(SDL_FINGERMOTION, kAim, {100, 300});
    EXPECT_LT(looking().aimedYaw(), held);
    EXPECT_LT(looking().DeltaDrag.x, 0.0f);

    // Lifting the firing finger leaves the aim with the first; a second tap fires again.
    Finger(SDL_FINGERUP, kFire, {200, 200});
    for (int i = 0; i < 20; ++i) Frame(kSixtieth);  // past the gun's 0.3 s between shots
    Finger(SDL_FINGERDOWN, kFire, kOnFire);
    EXPECT_EQ(shots(), 2);
    const float beforeLastDrag = looking().aimedYaw();
    Finger(SDL_FINGERMOTION, kAim, {160, 300});
    EXPECT_GT(looking().aimedYaw(), beforeLastDrag);
    EXPECT_TRUE(looking().aiming());
}

TEST_F(FingerTest, ASecondFingerTapsTheScopeWhileTheFirstKeepsAiming) {
    constexpr SDL_FingerID kAim = 11, kScope = 12;
    Finger(SDL_FINGERDOWN, kAim, {100, 300});
    Finger(SDL_FINGERDOWN, kScope, kOnScope);
    Finger(SDL_FINGERUP, kScope, kOnScope);
    EXPECT_TRUE(player().scopeOn());
    EXPECT_EQ(shots(), 0);
    EXPECT_TRUE(looking().aiming());

    const float before = looking().aimedYaw();
    Finger(SDL_FINGERMOTION, kAim, {150, 300});
    EXPECT_GT(looking().aimedYaw(), before);
    EXPECT_FLOAT_EQ(looking().aimedPitch(), 0.0f);
}

}  // namespace
}  // namespace glassfire::test
