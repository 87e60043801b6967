#pragma once
// The ads manager in a world of two scenes (0 the splash, 1 the menu) with its channels,
// each answered by a listener that writes the channel's name into `heard`, a recording
// analytics sender, and the scripted network of BackendsTest (or the desktop test network).
#include <string>
#include <vector>

#include "game/services/ServiceDoubles.h"
#include "game/services/ads/AdsManager_Mediation.h"
#include "game/state/Floatvariable.h"
#include "tests/services/BackendsFixture.h"

namespace glassfire::test {

class AdsTest : public BackendsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads scene 0 and adds the manager (and the listeners), kept across loads.
    AdsManager_Mediation& StartManager();
    // A fresh world and manager, for the next case of a table.
    AdsManager_Mediation& Restart();
    // Puts the desktop test network in place of the scripted one (before StartManager).
    void UseTestNetwork();
    gf::GameObject* Overlay() { return world().FindByPath("Ads/Overlay"); }

    static constexpr const char* kChannels[] = {"ReviveEvent", "FreeCoinsEvent", "NoNetInfo", "CoinRewardInfo",
                                                "DRewardEvent", "DDRewardEvent", "CrossPromoEvent"};

    AnalyticsRecorder analytics;
    Floatvariable* levelNumber = nullptr;

public:
    static std::vector<std::string> heard;  // channel names, in the order raised
};

}  // namespace glassfire::test
