#pragma once
// What the game asks of the device: network reachability, opening a web address, the
// application's identifier and its store page, the UTC day of the year and the wall
// clock. Get answers
// with the desktop implementation unless another one was provided (tests provide a
// fixed device).
#include <chrono>
#include <string>

namespace gf {
class Object;
}

namespace glassfire {

class DeviceService {
public:
    virtual ~DeviceService() = default;

    // Any kind of connection.
    virtual bool InternetReachable() = 0;
    // http and https addresses only; false (logged) when refused or nothing could open it.
    virtual bool OpenURL(const std::string& url) = 0;
    virtual std::string ApplicationId() = 0;
    // The store's application-details address for this application, in English.
    virtual std::string StorePageAddress() = 0;
    // 1 to 366.
    virtual int UtcDayOfYear() = 0;
    // The wall clock as a UTC instant, read anew on every call.
    virtual std::chrono::system_clock::time_point UtcNow() = 0;
    // Seconds east of UTC of the local time zone at that instant (daylight saving included).
    virtual int LocalOffsetSeconds(std::chrono::system_clock::time_point at) = 0;

    static DeviceService& Get();
    // owner: the scene object whose deletion ends the service (nullptr: until Withdraw).
    static void Provide(DeviceService* service, const gf::Object* owner = nullptr);
    static void Withdraw(const DeviceService* service);
};

// True for an address the game may hand to the desktop: http:// or https://, a host,
// and no spaces or control characters.
bool IsWebAddress(const std::string& url);

}  // namespace glassfire
