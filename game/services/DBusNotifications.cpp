/*
 * Sends a notification as one blocking D-Bus method call and supplies the process-wide
 * LocalNotifications service. Get returns the service put in through Provide while it is live and
 * falls back to the D-Bus one otherwise. Each Notify opens its own connection and closes it again,
 * so no bus state is kept between calls. A false result lets a caller such as ComebackReminder
 * show the text another way.
 */
#include "game/services/DBusNotifications.h"

#include <dbus/dbus.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "game/services/ServiceSlot.h"

namespace glassfire {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kAppName = "Glassfire";
constexpr int kReplyTimeoutMs = 1000;
constexpr int kShowForMs = 10000;

ServiceSlot<LocalNotifications>& Slot() {
    static ServiceSlot<LocalNotifications> slot;
    return slot;
}

// Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout).
DBusMessage* NotifyCall(const char* title, const char* text) {
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
    if (!call) return nullptr;
    const char* appName = kAppName;
    const char* icon = "";
    dbus_uint32_t replaces = 0;
    dbus_int32_t timeout = kShowForMs;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    // The arguments must follow the order and types of the signature above. A string is passed as
    // the address of its pointer, and a failed append means memory ran out.
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &title) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text);
    // Both arrays stay empty but must still be there, with their element types, for the signature
    // to match.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_close_container(&args, &hints);
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    if (!ok) {
        dbus_message_unref(call);
        return nullptr;
    }
    return call;
}

}  // namespace

LocalNotifications& LocalNotifications::Get() {
    static DBusNotifications desktop;
    LocalNotifications* live = Slot().live();
    return live ? *live : desktop;
}

void LocalNotifications::Provide(LocalNotifications* service, const gf::Object* owner) { Slot().Provide(service, owner); }
void LocalNotifications::Withdraw(const LocalNotifications* service) { Slot().Withdraw(service); }

bool DBusNotifications::Notify(const std::string& title, const std::string& text) {
    // Without an address libdbus would try to start a bus of its own.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        gf::log::Info("notifications: no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    // Private, because a shared connection belongs to libdbus and may not be closed by its users.
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!bus) {
        gf::log::Info("notifications: the session bus cannot be reached: {}", error.message ? error.message : "?");
        dbus_error_free(&error);
        return false;
    }
    // By default a bus connection ends the process when the bus goes away; the game must outlive
    // it.
    dbus_connection_set_exit_on_disconnect(bus, false);
    bool shown = false;
    // A service that the bus could start on demand but that is not running counts as absent.
    if (!dbus_bus_name_has_owner(bus, kService, &error)) {
        gf::log::Info("notifications: no notification service on the session bus");
    } else if (DBusMessage* call = NotifyCall(title.c_str(), text.c_str())) {
        // Null stands for an error reply, a lost connection or no answer within the timeout.
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kReplyTimeoutMs, &error);
        dbus_message_unref(call);
        if (reply) {
            shown = true;
            dbus_message_unref(reply);
        } else {
            gf::log::Info("notifications: the notification service refused: {}", error.message ? error.message : "?");
        }
    }
    dbus_error_free(&error);
    // A private connection must be closed before its last reference is dropped.
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return shown;
}

}  // namespace glassfire
