#include "game/services/ServiceDoubles.h"

#include "engine/core/Log.h"
#include "game/services/DesktopDevice.h"

namespace glassfire {

void AdsDouble::ShowRewardedVideo() {
    calls.push_back(std::string("ShowRewardedVideo ") + RewardTypeName(_rewardtypenow));
    videoShowing_ = videoReady;
}

bool AdsDouble::FinishVideo() {
    if (!videoShowing_) return false;
    videoShowing_ = false;
    channels.Raise(_rewardtypenow);
    return true;
}

bool FixedDevice::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        gf::log::Error("device: '{}' is not an http or https address; not opened", url);
        return false;
    }
    opened.push_back(url);
    return true;
}

std::string FixedDevice::ApplicationId() { return kApplicationId; }

std::string FixedDevice::StorePageAddress() { return DesktopDevice().StorePageAddress(); }

}  // namespace glassfire
