#pragma once
// Main-thread dispatcher: other threads post work, the main loop drains it once per frame.
#include <functional>
#include <mutex>
#include <vector>

namespace gf {

class Dispatcher {
public:
    // Thread-safe.
    void Post(std::function<void()> work);
    // Main thread: runs everything posted so far, in order.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace gf
