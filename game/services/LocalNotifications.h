#pragma once
// Notifications the game shows outside its window. On the desktop they go to the session
// bus's notification service; Get answers with that unless another one was provided.
#include <string>
#include <vector>

namespace gf {
class Object;
}

namespace glassfire {

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // True when the desktop took it; false (logged once by the caller) when there is no
    // bus or no notification service.
    virtual bool Notify(const std::string& title, const std::string& text) = 0;

    static LocalNotifications& Get();
    static void Provide(LocalNotifications* service, const gf::Object* owner = nullptr);
    static void Withdraw(const LocalNotifications* service);
};

// Test double: records "title | text" and answers `accepted`.
class NotificationRecorder final : public LocalNotifications {
public:
    std::vector<std::string> shown;
    bool accepted = true;
    bool Notify(const std::string& title, const std::string& text) override {
        shown.push_back(title + " | " + text);
        return accepted;
    }
};

}  // namespace glassfire
