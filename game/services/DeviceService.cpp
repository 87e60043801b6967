/*
 * Chooses the device implementation the game talks to, a provided one while it is live and the
 * Linux desktop otherwise, and decides which web addresses may be opened.
 */
#include "game/services/DeviceService.h"

#include <algorithm>

#include "game/services/DesktopDevice.h"
#include "game/services/ServiceSlot.h"

namespace glassfire {
namespace {

ServiceSlot<DeviceService>& Slot() {
    static ServiceSlot<DeviceService> slot;
    return slot;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b); });
}

}  // namespace

DeviceService& DeviceService::Get() {
    static DesktopDevice desktop;
    DeviceService* live = Slot().live();
    return live ? *live : desktop;
}

void DeviceService::Provide(DeviceService* service, const gf::Object* owner) { Slot().Provide(service, owner); }

void DeviceService::Withdraw(const DeviceService* service) { Slot().Withdraw(service); }

bool IsWebAddress(const std::string& url) {
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) hostStart = 8;
    else if (StartsWithNoCase(url, "http://")) hostStart = 7;
    else return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    return std::none_of(url.begin(), url.end(), [](char c) { return (unsigned char)c <= ' ' || c == 0x7f; });
}

}  // namespace glassfire
