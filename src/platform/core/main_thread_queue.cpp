/*
 * Holds callbacks with their due times under a mutex until run takes out those that are due and
 * calls them by due time, then in the order they were posted.
 */
#include "platform/core/main_thread_queue.h"

#include <algorithm>

#include "platform/core/time.h"

namespace frost {

void MainThreadQueue::post(Callback callback) { postAt(0, std::move(callback)); }

void MainThreadQueue::postAt(double unscaledTime, Callback callback) {
    const std::lock_guard lock(mutex_);
    entries_.push_back({unscaledTime, order_++, std::move(callback)});
}

void MainThreadQueue::run(double unscaledNow) {
    std::vector<Entry> due;
    {
        const std::lock_guard lock(mutex_);
        // Most frames deliver nothing: they cost no partition and no allocation.
        if (std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.due <= unscaledNow + kTimeEpsilon; }))
            return;
        const auto firstLater = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return e.due <= unscaledNow + kTimeEpsilon;
        });
        due.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(firstLater));
        entries_.erase(entries_.begin(), firstLater);
    }
    // The lock is released by now, so a callback may post again without deadlock; what it posts
    // waits for the next run.
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due < b.due || (a.due == b.due && a.order < b.order); });
    for (Entry& e : due) e.callback();
}

void MainThreadQueue::clear() {
    std::vector<Entry> dropped;
    {
        const std::lock_guard lock(mutex_);
        // Swapped out so that the callbacks are destroyed after the lock is released: a destructor
        // that posted would otherwise lock the mutex a second time.
        dropped.swap(entries_);
    }
}

std::size_t MainThreadQueue::waiting() const {
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace frost
