/*
 * Answers questions about a Linux desktop with system and C library calls, keeping no state, so
 * each call stands alone. OpenURL is the one with steps: the address must pass IsWebAddress and a
 * desktop session must exist before SDL gets it. StorePageAddress only builds text and opens
 * nothing.
 */
#include "game/services/DesktopDevice.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace glassfire {

bool DesktopDevice::InternetReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        gf::log::Warn("device: cannot list the network interfaces; taken as offline");
        return false;
    }
    bool connected = false;
    for (const ifaddrs* i = list; i && !connected; i = i->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before its
        // family is read.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        connected = up && !(i->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return connected;
}

bool DesktopDevice::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        gf::log::Error("device: '{}' is not an http or https address; not opened", url);
        return false;
    }
    // Without a desktop session there is no browser to hand it to (headless runs, tests).
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        gf::log::Warn("device: no desktop session to open {} in", url);
        return false;
    }
    // SDL starts the desktop opener directly with the address as its one argument.
    if (SDL_OpenURL(url.c_str()) != 0) {
        gf::log::Error("device: could not open {}: {}", url, SDL_GetError());
        return false;
    }
    gf::log::Info("device: opened {}", url);
    return true;
}

std::string DesktopDevice::StorePageAddress() {
    return fmt::format("{}?id={}&hl=en", kStoreDetailsAddress, ApplicationId());
}

int DesktopDevice::UtcDayOfYear() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // tm_yday counts from 0: 1 January gives 1, and 31 December of a leap year gives 365 + 1 =
    // 366.
    return utc.tm_yday + 1;
}

int DesktopDevice::LocalOffsetSeconds(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    // Two hours east of UTC gives 7200; zones west give negative values.
    return int(local.tm_gmtoff);
}

}  // namespace glassfire
