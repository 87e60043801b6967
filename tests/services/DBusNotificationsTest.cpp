// The desktop notifications over a session bus of the test's own, with a notification
// service that records what it was sent; and without a bus or a service.
#include <dbus/dbus.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/DBusNotifications.h"
#include "tests/support/ChildProcess.h"

namespace glassfire::test {
namespace {

// A private session bus: dbus-daemon started without a shell, its address read from its output.
class PrivateBus {
public:
    // --nofork keeps the daemon in the process started here, so the SIGTERM in the destructor
    // reaches it. --print-address=1 writes the address to descriptor 1, standard output.
    PrivateBus() : daemon_({"dbus-daemon", "--session", "--nofork", "--print-address=1"}) {
        // An empty address means that the daemon gave none, and the test skips itself on it.
        address_ = daemon_.ReadLine().value_or("");
    }
    ~PrivateBus() { daemon_.Signal(SIGTERM); }
    const std::string& address() const { return address_; }

private:
    gf::test::ChildProcess daemon_;
    std::string address_;
};

// Owns org.freedesktop.Notifications on the bus and answers Notify, keeping the summary and body.
class NotificationService {
public:
    explicit NotificationService(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        // A private connection is not shared with other users of libdbus in this process, so the
        // destructor may close it. It is opened by address and does not depend on the environment
        // variable.
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        // A connection opened by address has to register with the bus before it can ask for a
        // name. DO_NOT_QUEUE makes the request fail at once if the name is taken.
        if (connection_ && dbus_bus_register(connection_, &error))
            dbus_bus_request_name(connection_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
        dbus_error_free(&error);
        // Started after the name request, so the thread has the connection to itself and a Notify
        // sent after construction finds the service.
        if (connection_) thread_ = std::thread([this] { Serve(); });
    }
    ~NotificationService() {
        // The thread must have ended before the connection is closed under it. It sees the flag
        // after at most one 50 ms wait, once its current messages are handled.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (connection_) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }
    std::string received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void Serve() {
        // Waits up to 50 ms for traffic and returns false once the connection is lost, which also
        // ends the thread.
        while (!stop_ && dbus_connection_read_write(connection_, 50)) {
            while (DBusMessage* message = dbus_connection_pop_message(connection_)) {
                if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")) Answer(message);
                // A popped message belongs to the caller, so those that are not Notify calls are
                // released here too.
                dbus_message_unref(message);
            }
        }
    }
    void Answer(DBusMessage* call) {
        // Read in the order of Notify's arguments: application, replaced id, icon, summary, body.
        // The later ones are not needed. The strings point into the message and are valid only as
        // long as it is.
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        dbus_uint32_t replaces = 0;
        DBusMessageIter args;
        dbus_message_iter_init(call, &args);
        dbus_message_iter_get_basic(&args, &app);
        dbus_message_iter_next(&args);
        dbus_message_iter_get_basic(&args, &replaces);
        dbus_message_iter_next(&args);
        dbus_message_iter_get_basic(&args, &icon);
        dbus_message_iter_next(&args);
        dbus_message_iter_get_basic(&args, &summary);
        dbus_message_iter_next(&args);
        dbus_message_iter_get_basic(&args, &body);
        {
            // Stored before the reply is sent, so a caller that has had its answer is certain to
            // find the text in received().
            std::lock_guard lock(mutex_);
            received_ = std::string(app) + ": " + summary + " | " + body;
        }
        DBusMessage* reply = dbus_message_new_method_return(call);
        dbus_uint32_t id = 1;
        dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        dbus_connection_send(connection_, reply, nullptr);
        // Sending only queues the reply; the flush writes it out, so the caller is not kept
        // waiting for it.
        dbus_connection_flush(connection_);
        dbus_message_unref(reply);
    }

    DBusConnection* connection_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string received_;
};

class DBusNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gf::log::SetEcho(false);
        // Copied into a string, because the pointer from getenv may not survive the later setenv
        // and unsetenv calls.
        if (const char* was = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved_ = was;
    }
    void TearDown() override {
        // An empty saved_ stands for a variable that was not set, so it is removed again rather
        // than set to nothing.
        if (saved_.empty()) unsetenv("DBUS_SESSION_BUS_ADDRESS");
        else setenv("DBUS_SESSION_BUS_ADDRESS", saved_.c_str(), 1);
    }
    std::string saved_;
};

TEST_F(DBusNotificationsTest, ReachesTheDesktopsServiceAndSaysWhenThereIsNone) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_FALSE(DBusNotifications().Notify("Glassfire", "no bus")) << "no bus is started for the game";

    PrivateBus bus;
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon cannot be started here";
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    // The bus answers now, but nobody owns the notification name, so Notify must still report
    // failure.
    EXPECT_FALSE(DBusNotifications().Notify("Glassfire", "no service yet"));

    // Declared after bus and so destroyed before it: the service closes its connection while the
    // daemon is still running.
    NotificationService service(bus.address());
    EXPECT_TRUE(DBusNotifications().Notify("Glassfire", "Its time Shoot some bottles"));
    EXPECT_EQ(service.received(), "Glassfire: Glassfire | Its time Shoot some bottles");
}

}  // namespace
}  // namespace glassfire::test
