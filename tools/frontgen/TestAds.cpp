// The desktop test ad network's screen: a banner strip at the bottom, an interstitial and a
// rewarded video covering everything. Each says plainly that it is a test ad.
#include "FrontScenes.h"

namespace frontgen {
namespace {

constexpr glm::vec4 kAdDark{0.10f, 0.11f, 0.14f, 1.0f};
constexpr glm::vec4 kAdNavy{0.07f, 0.10f, 0.20f, 1.0f};
constexpr glm::vec4 kTagYellow{1.0f, 0.85f, 0.10f, 1.0f};

// Buttons name the TestAdScreen component as their target; TestAdsTemplate puts that component on
// the template's root.
J Op(const std::string& op) { return Action(".", "TestAdScreen", op); }

// A tag in the corner of every ad: a test network shows nothing else.
J TestTag(const Box& box) {
    // The label takes the tag's own size, centred with no offset, so one function serves the
    // banner's 110 by 28 tag and the 130 by 40 tag of the two full-screen ads.
    return Panel("TestTag", box, kTagYellow, {Label("Label", {{0.5f, 0.5f}, {0, 0}, box.size}, "TEST AD", 22, colour::kInk, true)});
}

J Banner() {
    // Anchors 0 to 1 in x with a sizeDelta of 0 make the strip exactly as wide as the canvas. Both
    // y anchors and the pivot are at 0, so its height of kBannerHeight grows up from the bottom
    // edge.
    J strip = Object("Banner",
                     {{{"type", "RectTransform"}, {"anchorMin", Vec(glm::vec2(0.0f, 0.0f))}, {"anchorMax", Vec(glm::vec2(1.0f, 0.0f))},
                       {"pivot", Vec(glm::vec2(0.5f, 0.0f))}, {"sizeDelta", Vec(glm::vec2(0.0f, kBannerHeight))}},
                      {{"type", "Image"}, {"color", Vec(kAdDark)}}},
                     {TestTag({{0.0f, 0.5f}, {70, 0}, {110, 28}}),
                      Label("Text", {{0.5f, 0.5f}, {0, 0}, {900, 30}}, "Glassfire test network  -  banner", 20, colour::kWhite)});
    return Inactive(strip);
}

J Interstitial() {
    // CloseHint and Close share the same corner and offset. Close starts inactive inside the
    // panel, so switching the panel on shows the hint alone; the button needs switching on
    // separately.
    return Inactive(Stretched(
        "Interstitial", {{{"type", "Image"}, {"color", Vec(kAdNavy)}}},
        {TestTag({{0.0f, 1.0f}, {90, -40}, {130, 40}}),
         Label("Title", {{0.5f, 0.6f}, {0, 0}, {1000, 110}}, "TEST INTERSTITIAL", 80, kTagYellow, true),
         Label("Network", {{0.5f, 0.47f}, {0, 0}, {900, 44}}, "Glassfire test network", 32, colour::kWhite),
         Label("Placement", {{0.5f, 0.38f}, {0, 0}, {900, 40}}, "", 28, colour::kPaper),
         ClearOfNotch(Label("CloseHint", {{1.0f, 1.0f}, {-110, -40}, {200, 40}}, "", 26, colour::kPaper)),
         Inactive(ClearOfNotch(Button("Close", {{1.0f, 1.0f}, {-110, -40}, {180, 56}}, colour::kRed, "Close", {Op("CloseInterstitial")})))}));
}

J Video() {
    // Unlike the interstitial's, this Close button is active whenever the panel is, and its text
    // warns that leaving costs the reward. Fill starts at 0 and measures 808 by 20 in a bar of 820
    // by 30, which leaves a rim of 6 at the sides and 5 above and below.
    return Inactive(Stretched(
        "Video", {{{"type", "Image"}, {"color", Vec(kAdDark)}}},
        {TestTag({{0.0f, 1.0f}, {90, -40}, {130, 40}}),
         Label("Title", {{0.5f, 0.6f}, {0, 0}, {1000, 100}}, "REWARDED TEST VIDEO", 72, kTagYellow, true),
         Label("Network", {{0.5f, 0.48f}, {0, 0}, {900, 44}}, "Watch to the end for the reward", 32, colour::kWhite),
         Panel("Bar", {{0.5f, 0.3f}, {0, 0}, {820, 30}}, colour::kShade,
               {FilledImage("Fill", {{0.5f, 0.5f}, {0, 0}, {808, 20}}, "", kTagYellow, "Horizontal", 0.0f)}),
         Label("Remaining", {{0.5f, 0.22f}, {0, 0}, {600, 40}}, "", 28, colour::kPaper),
         ClearOfNotch(Button("Close", {{1.0f, 1.0f}, {-150, -40}, {260, 56}}, colour::kRed, "Close (no reward)", {Op("CloseVideo")}, 24))}));
}

}  // namespace

J TestAdsTemplate() {
    // The values are object paths below this root, so renaming or moving a piece in the builders
    // above means changing its path here too, as with Bar in "Video/Bar/Fill". The root stays
    // active while its three children start inactive, so each ad can be switched on by itself.
    return RootCanvas(kTestAdsTemplate, 300,
                      {{{"type", "TestAdScreen"},
                        {"banner", "Banner"},
                        {"interstitial", "Interstitial"},
                        {"placementLabel", "Interstitial/Placement"},
                        {"closeHint", "Interstitial/CloseHint"},
                        {"interstitialClose", "Interstitial/Close"},
                        {"video", "Video"},
                        {"videoProgress", "Video/Bar/Fill"},
                        {"videoLabel", "Video/Remaining"}}},
                      {Banner(), Interstitial(), Video()});
}

// The ads manager's loading overlay, shown while an interstitial opens.
J AdLoadingOverlay() {
    // Order 290 is just under the test ads' 300, so an opened ad covers this overlay. Here the
    // root itself starts inactive.
    return Inactive(RootCanvas("AdLoading", 290, {},
                               {Stretched("Shade", {{{"type", "Image"}, {"color", Vec(colour::kShade)}}},
                                          {Label("Label", {{0.5f, 0.5f}, {0, 0}, {600, 50}}, "Loading ad...", 34, colour::kPaper)})}));
}

}  // namespace frontgen
