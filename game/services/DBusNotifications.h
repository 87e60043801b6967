#pragma once
// Desktop notifications through the session bus (org.freedesktop.Notifications.Notify).
// Only a bus named by DBUS_SESSION_BUS_ADDRESS is used: the game never starts one.
#include "game/services/LocalNotifications.h"

namespace glassfire {

class DBusNotifications final : public LocalNotifications {
public:
    bool Notify(const std::string& title, const std::string& text) override;
};

}  // namespace glassfire
