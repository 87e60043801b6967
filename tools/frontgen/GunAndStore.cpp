// The gun screen's panel (name, hint, stat bars, browse and action buttons), the store
// with its five products and the confirmation dialog of the desktop store.
#include "FrontScenes.h"
#include "Sprites.h"

namespace frontgen {
namespace {

const std::string kC = kCanvas;

// A rounded gold bar in a dark-wood track with the panels' border and shadow.
J StatBar(const std::string& name, float y, const std::string& caption, bool accuracy) {
    // The fill starts 7 units in and is 286 wide, which leaves 7 at either end of the 300-unit
    // track.
    J fill = FilledImage("Fill", {{0.0f, 0.5f}, {7, 1}, {286, 14}, {0.0f, 0.5f}}, toolkit::kBarSprite, colour::kGold, "Horizontal",
                         0.0f);
    // Filler sits on the fill itself, and its flag tells the two bars apart: true for Accuracy,
    // false for TimeRange.
    fill["components"].push_back({{"type", "Filler"}, {"acuurecty", accuracy}, {"uiManager", "MenuController"}});
    // The caption lies outside the track, which runs from 210 to 510: pinned by its right edge 10
    // units before it, the caption covers 20 to 200. A caption box wider than 200 would pass the
    // parent's left edge.
    return Panel(name, {{0.0f, 0.0f}, {360, y}, {300, 28}}, colour::kDarkWood,
              {fill, Label("Caption", {{0.0f, 0.5f}, {-10, 0}, {180, 30}, {1.0f, 0.5f}}, caption, 24, colour::kInk, true, "MiddleRight")});
}

J GunScreen() {
    // Previous and Next share one operation and differ only in its argument, -1 or 1. GunName,
    // UnlockHint and the Action button's label are built empty, so the scene file itself shows no
    // words there.
    return Inactive(ClearOfNotch(Stretched(
        "GunSelScreen", {PanelSound()},
        {Panel("NameSign", {{0.5f, 1.0f}, {0, -60}, {520, 84}}, colour::kDarkWood),
         Label("GunName", {{0.5f, 1.0f}, {0, -60}, {700, 70}}, "", 54, colour::kGold, true),
         Label("UnlockHint", {{0.5f, 1.0f}, {0, -122}, {800, 36}}, "", 26, colour::kInk, true),
         Button("Previous", {{0.0f, 0.5f}, {90, 20}, {90, 90}}, colour::kWood, "<", {Menu("OnGunsNextPrevious", -1)}, 48),
         Button("Next", {{1.0f, 0.5f}, {-90, 20}, {90, 90}}, colour::kWood, ">", {Menu("OnGunsNextPrevious", 1)}, 48),
         StatBar("Accuracy", 110, "Accuracy", true), StatBar("TimeRange", 70, "Time", false),
         Button("Action", {{1.0f, 0.0f}, {-190, 80}, {280, 80}}, colour::kGreen, "", {Menu("OnGunSelected")}, 32),
         BackButton()})));
}

// A product's tile: its icon and name, its price and, as the desktop build never charges,
// that buying it is a test purchase.
J Product(const std::string& name, float x, float y, int code, const std::string& product, const std::string& icon,
          const std::string& caption, const std::string& price, glm::vec4 color) {
    // The tile's button reaches the IapButton on the same object by its full path, so a tile works
    // only as a direct child of the store's Card, under a name unique there.
    const std::string path = kC + "/StoreScreen/Card/" + name;
    const glm::vec4 ink = colour::TextOn(color);
    // The icon and name take their colour from the tile through ink, but the price and note are
    // fixed at gold and paper, so a new tile colour has to suit those two. The price is display
    // text only: IapButton is given just the code and the product.
    return Ui(name, {{0.5f, 0.5f}, {x, y}, {250, 124}},
              {ButtonFace(color), ButtonControl({Click(), Action(path, "IapButton", "Buy")}),
               {{"type", "IapButton"}, {"code", code}, {"product", product}}},
              {Icon("Icon", {{0.0f, 1.0f}, {16, -14}, {34, 34}, {0.0f, 1.0f}}, icon, ink),
               Label("Label", {{0.5f, 1.0f}, {20, -12}, {200, 40}, {0.5f, 1.0f}}, caption, 26, ink, true),
               Label("Price", {{0.5f, 0.5f}, {0, -8}, {240, 36}}, price, 30, colour::kGold, true),
               Label("Note", {{0.5f, 0.0f}, {0, 10}, {240, 26}, {0.5f, 0.0f}}, "test purchase", 18, colour::kPaper)});
}

J StoreScreen() {
    // Tiles are 250 by 124: columns 280 apart leave 30 between them, and rows at 75 and -65 leave
    // 16. The codes run from 1 to 5, one to a product.
    J card = Panel("Card", {{0.5f, 0.5f}, {0, -10}, {860, 470}}, colour::kPaper,
                   {Label("Title", {{0.5f, 1.0f}, {0, -45}, {800, 60}}, "Store", 44, colour::kInk, true),
                    Product("Coins1000", -280, 75, 1, "1000 coins", "coin", "1000 Coins", "$0.99", colour::kWood),
                    Product("Coins10000", 0, 75, 2, "10000 coins", "coin", "10000 Coins", "$4.99", colour::kWood),
                    Product("Coins25000", 280, 75, 3, "25000 coins", "coin", "25000 Coins", "$9.99", colour::kWood),
                    Product("RemoveAds", -140, -65, 4, "removal of advertising", "store", "Remove Ads", "$2.99", colour::kDarkWood),
                    Product("UnlockAll", 140, -65, 5, "every level and gun", "star", "Unlock All", "$7.99", colour::kDarkWood),
                    IconButton("FreeCoins", {{0.5f, 0.0f}, {0, 40}, {320, 60}}, colour::kGreen, "coin", "Watch video: +500",
                               {Click(), Menu("callfreecoinsRVideo")}, 24)});
    // The store_open clip animates the alpha of a CanvasGroup on this very object, so the group
    // has to be here. With playAutomatically off, the fade has to be started by whatever opens the
    // store.
    return Inactive(Stretched("StoreScreen",
                              {{{"type", "Image"}, {"color", Vec(colour::kShade)}},
                               PanelSound(),
                               {{"type", "CanvasGroup"}},
                               {{"type", "Animation"}, {"clip", "store_open"}, {"playAutomatically", false}}},
                              {card, BackButton()}));
}

// The outer object holds the component and is built active, while the Panel inside it starts
// hidden. The buttons send their actions to the outer object, which does not depend on the panel
// being shown.
J PurchaseDialog() {
    const std::string dialog = kC + "/PurchaseDialog";
    // Message is spelled out with Ui because it needs wrap, which Label does not set.
    J card = Panel("Card", {{0.5f, 0.5f}, {0, 0}, {620, 280}}, colour::kPaper,
                   {Ui("Message", {{0.5f, 0.5f}, {0, 40}, {560, 120}},
                       {{{"type", "Text"}, {"text", ""}, {"fontSize", 28}, {"color", Vec(colour::kInk)}, {"wrap", true},
                         {"alignment", "MiddleCenter"}, {"raycastTarget", false}}}),
                    Button("Confirm", {{0.5f, 0.0f}, {120, 60}, {200, 64}}, colour::kGreen, "Confirm",
                           {Click(), Action(dialog, "PurchaseDialog", "Confirm")}, 28),
                    Button("Cancel", {{0.5f, 0.0f}, {-120, 60}, {200, 64}}, colour::kRed, "Cancel",
                           {Click(), Action(dialog, "PurchaseDialog", "Cancel")}, 28)});
    J panel = Inactive(Stretched("Panel", {{{"type", "Image"}, {"color", Vec(colour::kShade)}}}, {card}));
    return Stretched("PurchaseDialog",
                     {{{"type", "PurchaseDialog"}, {"panel", dialog + "/Panel"}, {"messageTxt", dialog + "/Panel/Card/Message"}}},
                     {panel});
}

}  // namespace

// The result is an array and not an object, so its two screens have to be placed among the
// canvas's children, not added as one child.
J GunAndStoreScreens() { return J::array({GunScreen(), StoreScreen()}); }
J PurchaseDialogScreen() { return PurchaseDialog(); }

}  // namespace frontgen
