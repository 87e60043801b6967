/*
 * Follows a purchase from the store button to the coins in the record. In the desktop tests a
 * button press opens a question dialog, and the answer decides whether the menu pays. The last
 * test keeps the fixture's recorder in place and checks what the button asks of the purchase
 * service. Payment needs a live menu, and a desktop request needs a dialog; two tests remove one
 * of them to check the logged errors.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/menu/IapButton.h"
#include "game/menu/PurchaseDialog.h"
#include "tests/menu/MenuFixture.h"

namespace glassfire::test {
namespace {

// Starts with a comma because MenuScene inserts it behind its own last object. The panel is
// inactive, so seeing it active means that a question was asked. Odd carries a code that belongs
// to no product.
constexpr const char* kStoreObjects = R"(,
  {"name": "Dialog", "components": [{"type": "PurchaseDialog", "panel": "Dialog/Panel", "messageTxt": "Dialog/Panel/Question"}],
   "children": [{"name": "Panel", "active": false, "children": [
       {"name": "Question", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
  {"name": "Pack", "components": [{"type": "IapButton", "code": 2, "product": "10000 coins"}]},
  {"name": "Odd", "components": [{"type": "IapButton", "code": 7, "product": "a mystery"}]})";

// The desktop store in front: the recorder the fixture provides is withdrawn.
class DesktopPurchaseTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Has to follow the base SetUp, which provides the recorder; with it withdrawn, requests
        // reach the desktop store.
        PurchaseService::Withdraw(&purchases);
        // The scene is added by hand because StartMenu has no parameter for extra objects.
        AddScene(MenuScene(24, "[]", kStoreObjects));
        Frame();
        menu = world().FindObjectOfType<UiManager>();
        dialog = Object("Dialog")->GetComponent<PurchaseDialog>();
    }
    void Press(const std::string& button) { Object(button)->GetComponent<IapButton>()->Buy(); }

    UiManager* menu = nullptr;
    PurchaseDialog* dialog = nullptr;
};

TEST_F(DesktopPurchaseTest, ConfirmedPurchaseIsPaidAndDeclinedOneIsNot) {
    record().coins = 5;
    Press("Pack");
    EXPECT_TRUE(Shown("Dialog/Panel"));
    EXPECT_EQ(Object("Dialog/Panel/Question")->GetComponent<gf::Text>()->text, DesktopPurchases::Question("10000 coins"));
    EXPECT_EQ(record().coins, 5) << "nothing is paid before the player answers";
    dialog->Confirm();
    EXPECT_FALSE(Shown("Dialog/Panel"));
    EXPECT_EQ(record().coins, 10005);
    EXPECT_TRUE(Sent("number iap_done iap_pdct_id=2"));

    Press("Pack");
    // Declining must also clear the waiting request, or the next one would be refused as a second.
    dialog->Cancel();
    EXPECT_FALSE(Shown("Dialog/Panel"));
    EXPECT_EQ(record().coins, 10005);
    EXPECT_FALSE(DesktopStore().pending());
}

TEST_F(DesktopPurchaseTest, RefusedRequestsAreLoggedAndPayNothing) {
    gf::log::Capture log;
    Press("Odd");
    EXPECT_FALSE(Shown("Dialog/Panel"));
    EXPECT_TRUE(log.Contains("no product has purchase code 7", gf::LogLevel::Error));

    Press("Pack");
    Press("Pack");  // a second request while the first waits
    EXPECT_TRUE(log.Contains("waits for its answer", gf::LogLevel::Warning));
    dialog->Confirm();
    // The record starts at 0 coins, so 10000 and not 20000 shows that the refused second request
    // left nothing behind to pay.
    EXPECT_EQ(record().coins, 10000) << "paid once";

    // The dialog pointer must not be used after this. The frame lets the destruction take effect
    // before the next press.
    world().Destroy(&dialog->gameObject());
    Frame();
    Press("Pack");
    EXPECT_TRUE(log.Contains("no confirmation dialog", gf::LogLevel::Error));
    EXPECT_EQ(record().coins, 10000);
}

TEST_F(DesktopPurchaseTest, PurchaseFinishedWithNoMenuIsLoggedNotLost) {
    Press("Pack");
    gf::log::Capture log;
    // The request is already waiting when the menu goes. The dialog is a separate object and can
    // still be answered, but the coins stay at 0.
    world().Destroy(&menu->gameObject());
    Frame();
    dialog->Confirm();
    EXPECT_TRUE(log.Contains("nothing to pay it", gf::LogLevel::Error));
    EXPECT_EQ(record().coins, 0);
}

TEST_F(MenuTest, StoreButtonAsksThePurchaseServiceForItsCode) {
    AddScene(MenuScene(24, "[]", kStoreObjects));
    Frame();
    Object("Pack")->GetComponent<IapButton>()->Buy();
    EXPECT_EQ(purchases.calls, std::vector<std::string>{"Buy 2 10000 coins"});
    // Plays the store's answer: the recorder reports code 2 as bought, and the menu pays from
    // there.
    purchases.Finish(2);
    EXPECT_EQ(record().coins, 10000);
}

}  // namespace
}  // namespace glassfire::test
