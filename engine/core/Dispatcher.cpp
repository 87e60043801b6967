/*
 * Passes work from other threads to the main loop through one mutex-guarded queue.
 */
#include "engine/core/Dispatcher.h"

#include "engine/core/Guarded.h"

namespace gf {

void Dispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void Dispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        // Swapping the queue out lets running work call Post without deadlock; what it posts waits
        // for the next Drain.
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& work : batch) Guarded(work, [] { return "work posted to the main thread"; });
}

bool Dispatcher::Empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

}  // namespace gf
