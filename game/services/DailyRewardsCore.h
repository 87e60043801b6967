#pragma once
// The base of a daily-reward component T: one live instance, the reward clock and the
// initialisation listeners.
//
// The clock is the wall clock of the device as a UTC instant, read anew on every tick
// (so a long frame, a suspended machine or a changed time zone cannot make it drift);
// the local offset is used only to write the stored moments.
#include <chrono>
#include <string>

#include <fmt/format.h>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/KeptAcrossLoads.h"
#include "engine/scene/World.h"
#include "game/services/DeviceService.h"
#include "game/services/Listeners.h"
#include "game/services/RewardTime.h"

namespace glassfire {

template <class T>
class DailyRewardsCore : public gf::Component {
public:
    bool isSingleton = true;       // its object survives scene loads
    std::string errorMessage;      // handed to the listeners when initialisation fails
    bool isErrorConnect = false;   // initialisation reports an error instead of checking
    RewardInstant now{};           // the reward clock
    bool isInitialized = false;
    static gf::Ref<T> _instance;

    Listeners<bool, const std::string&> onInitialize;  // (error, errorMessage)

    void InitializeDate() {
        now = DeviceService::Get().UtcNow();
        isInitialized = true;
    }
    void RefreshTime() { now = DeviceService::Get().UtcNow(); }
    void TickTime() {
        if (isInitialized) now = DeviceService::Get().UtcNow();
    }
    // "HH:MM:SS"; a span of a day or more shows its total hours ("26:00:00").
    static std::string GetFormattedTime(std::chrono::seconds span) {
        const long long total = span.count() < 0 ? 0 : span.count();
        return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
    }
    static T* instance() { return _instance.get(); }

protected:
    void OnCreate() override {
        T& self = static_cast<T&>(*this);
        if (isSingleton) {
            gf::KeepAcrossLoads(self, _instance);
        } else if (_instance && _instance.get() != this) {
            gf::RemoveLaterCopy(*this);
        } else {
            _instance = &self;
        }
    }
    void OnDestroy() override {
        if (_instance.get() == this) _instance.reset();
    }
    bool IsLive() const { return _instance.get() == this; }
};

template <class T>
gf::Ref<T> DailyRewardsCore<T>::_instance;

}  // namespace glassfire
