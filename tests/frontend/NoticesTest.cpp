// The notice popup's texts and restarts, the notice of progress that could not be saved, and the promotion picture with its address.
#include <functional>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/Promotion.h"
#include "game/menu/SaveProblemNotice.h"
#include "game/menu/infoManager.h"
#include "game/services/DesktopDevice.h"
#include "tests/frontend/FrontFixture.h"

namespace glassfire::test {
namespace {

// Builds a small scene from JSON and drives the notice code in it, judging the result by the
// label's text and the popup animation's clock. SetUp writes the clip, adds the scene, then looks
// up the three pointers the notice tests share. Those tests call infoManager directly, or let a
// system added to the world raise the notice as frames run. The promotion test adds its own
// objects to the same world, and the address test needs only a DesktopDevice.
constexpr const char* kPopupClip = R"({"length": 2.0, "curves": [{"path": "Label", "component": "Transform",
    "property": "scale.x", "keys": [[0, 0], [0.2, 1], [1.8, 1], [2, 0]]}]})";

class NoticesTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        WriteAsset("anim/notice_popup.clip.json", kPopupClip);
        // The clip does not start by itself, so a playing popup means that a notice was shown.
        AddScene(R"({"objects": [{"name": "Notices", "components": [{"type": "Canvas"},
                {"type": "Animation", "clip": "notice_popup", "playAutomatically": false},
                {"type": "infoManager", "infolabel": "Notices/Label", "infomsg": "Notice", "popup": "Notices"}],
            "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})");
        info = world().FindObjectOfType<infoManager>();
        label = world().FindByPath("Notices/Label")->GetComponent<gf::Text>();
        popup = world().FindByName("Notices")->GetComponent<gf::Animation>();
        Frame();
    }
    // These point at objects the world holds; the fixture does not own them.
    infoManager* info = nullptr;
    gf::Text* label = nullptr;
    gf::Animation* popup = nullptr;
};

TEST_F(NoticesTest, EachNoticeShowsItsText) {
    // The last four cases read this shared text; the first three carry fixed words of their own.
    notice->value = "Day 3: 300 Coins";
    struct Case {
        std::function<void(infoManager&)> show;
        const char* text;
    };
    const Case cases[] = {{&infoManager::CoinsAdded, "500 Coins Added"},
                          {&infoManager::NoCoinsinfo, "Insufficient Coins"},
                          {&infoManager::nonetinfo, "No internet connection"},
                          {&infoManager::DailyClaimed, "Day 3: 300 Coins"},
                          {&infoManager::DailyDoubledClaimed, "Day 3: 300 Coins"},
                          {&infoManager::DoubledClaimed, "Day 3: 300 Coins"},
                          {&infoManager::Message, "Day 3: 300 Coins"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No frame runs between cases, so without this the clip started by the case before would
        // still satisfy IsPlaying.
        popup->Stop();
        c.show(*info);
        EXPECT_EQ(label->text, c.text);
        EXPECT_TRUE(popup->IsPlaying());
    }
}

// A store whose writes fail for as long as the test says.
class FailingPreferences final : public gf::MemoryPreferences {
public:
    // Empty means that saving works; the test changes it between frames.
    std::string problem;
    std::string saveProblem() const override { return problem; }
};

TEST_F(NoticesTest, ProgressThatCannotBeSavedIsShownOncePerSpellOfTrouble) {
    auto owned = std::make_unique<FailingPreferences>();
    // Taken before the move below, since `owned` is empty afterwards while the test still has to
    // change the problem.
    FailingPreferences& prefs = *owned;
    gf::Preferences::SetInstance(std::move(owned));
    world().AddSystem<SaveProblemNotice>();

    Frame();
    EXPECT_FALSE(popup->IsPlaying());
    prefs.problem = "writing prefs.json failed: No space left on device";
    Frame();
    EXPECT_EQ(label->text, kSaveProblemText);
    EXPECT_TRUE(popup->IsPlaying());

    // A marker: a repeated notice would overwrite it, whereas IsPlaying could not tell a repeat
    // from the first showing still running.
    label->text = "kept";
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(label->text, "kept") << "shown once while the trouble lasts";
    prefs.problem.clear();
    // The system has to see a frame without trouble, so that the next problem counts as a new
    // spell.
    Frame();
    prefs.problem = "again";
    Frame();
    EXPECT_EQ(label->text, kSaveProblemText) << "shown again when it comes back";
}

TEST_F(NoticesTest, ASecondNoticeReplacesTheFirstAndRestartsThePopup) {
    info->CoinsAdded();
    Run(1.0);
    // One second in is halfway through the two-second clip; a clock under 0.01 after the second
    // notice then proves a restart, not a continuation.
    ASSERT_GT(popup->time(), 0.9);
    info->NoCoinsinfo();
    EXPECT_EQ(label->text, "Insufficient Coins");
    EXPECT_LT(popup->time(), 0.01);
}

TEST_F(NoticesTest, TheNoticesSurviveALoadAndASecondCopyRemovesItself) {
    WriteScenes(2);
    ASSERT_TRUE(world().LoadSceneNow(1).ok);
    // Compares pointers: the same object must come through the load, not an equal new one.
    ASSERT_EQ(world().FindObjectOfType<infoManager>(), info);
    AddScene(R"({"objects": [{"name": "Notices2", "components": [{"type": "infoManager"}]}]})");
    Frame();
    EXPECT_EQ(world().FindObjectsOfType<infoManager>().size(), 1u);
    // The copy's whole game object goes, not just its component.
    EXPECT_EQ(world().FindByName("Notices2"), nullptr);
}

TEST_F(NoticesTest, ThePromotionPictureAndItsAddressComeFromTheSameIndex) {
    // The test does not fix which picture comes up; it reads the sprite and expects the address to
    // match, over twelve fresh objects.
    for (int i = 0; i < 12; ++i) {
        AddScene(R"({"objects": [{"name": "Promo", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "CrossPromo", "CbannerImg": "Promo", "Cbanner": ["promo/a.png", "promo/b.png", "promo/c.png"],
             "appurls": ["https://example.org/a", "https://example.org/b", "https://example.org/c"]}]}]})");
        gf::GameObject* promo = world().FindByName("Promo");
        Frame();
        CrossPromo* cross = promo->GetComponent<CrossPromo>();
        const std::string& sprite = promo->GetComponent<gf::Image>()->sprite;
        ASSERT_EQ(sprite.size(), std::string("promo/a.png").size());
        EXPECT_EQ(cross->shownAddress(), std::string("https://example.org/") + sprite[6]);
        cross->custombannerplaybtn();
        EXPECT_EQ(device.opened.back(), cross->shownAddress());
        // Removed before the next round, so that FindByName finds the new Promo.
        world().Destroy(promo);
        Frame();
    }
}

TEST_F(NoticesTest, TheDesktopRefusesAddressesThatAreNotWebAddresses) {
    DesktopDevice desktop;
    // Wrong schemes, a space inside an otherwise good https address, and an empty string.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://example.org/a b", "ftp://example.org", ""}) {
        SCOPED_TRACE(url);
        // A fresh capture for each address, so an error logged for one cannot pass for the next.
        gf::log::Capture log;
        EXPECT_FALSE(desktop.OpenURL(url));
        EXPECT_TRUE(log.Contains("not an http or https address", gf::LogLevel::Error));
    }
}

}  // namespace
}  // namespace glassfire::test
