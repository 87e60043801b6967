#pragma once
// The device services of a Linux desktop: a network interface that is up and not the
// loopback counts as a connection; addresses open in the desktop's browser through the
// desktop opener, started without a shell.
#include "game/services/DeviceService.h"

namespace glassfire {

inline constexpr const char* kApplicationId = "com.vessamar.glassfire";
inline constexpr const char* kStoreDetailsAddress = "https://store.vessamar.games/apps/details";

class DesktopDevice final : public DeviceService {
public:
    bool InternetReachable() override;
    bool OpenURL(const std::string& url) override;
    std::string ApplicationId() override { return kApplicationId; }
    std::string StorePageAddress() override;
    int UtcDayOfYear() override;
    std::chrono::system_clock::time_point UtcNow() override { return std::chrono::system_clock::now(); }
    int LocalOffsetSeconds(std::chrono::system_clock::time_point at) override;
};

}  // namespace glassfire
