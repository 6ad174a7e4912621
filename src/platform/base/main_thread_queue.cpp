#include "platform/base/main_thread_queue.h"

#include <algorithm>

#include "platform/base/time.h"

namespace frost {

void MainThreadQueue::post(Callback callback) { postAt(0, std::move(callback)); }

void MainThreadQueue::postAt(double unscaledTime, Callback callback) {
    const std::lock_guard lock(mutex_);
    entries_.push_back({unscaledTime, order_++, std::move(callback)});
}

void MainThreadQueue::run(double unscaledNow) {
    // The due entries go to a list kept from one emptying to the next, and
    // the later ones close up in place in their order: a frame that delivers
    // allocates nothing once the lists have grown to their working size. A
    // callback that empties the queue itself finds the kept list taken and
    // makes its own.
    std::vector<Entry> due;
    due.swap(spare_);
    {
        const std::lock_guard lock(mutex_);
        auto kept = entries_.begin();
        for (Entry& e : entries_) {
            if (e.due <= unscaledNow + kTimeEpsilon) {
                due.push_back(std::move(e));
                continue;
            }
            if (&*kept != &e) *kept = std::move(e);
            ++kept;
        }
        entries_.erase(kept, entries_.end());
    }
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due < b.due || (a.due == b.due && a.order < b.order); });
    for (Entry& e : due) e.callback();
    due.clear();
    if (due.capacity() > spare_.capacity()) spare_.swap(due);
}

void MainThreadQueue::clear() {
    std::vector<Entry> dropped;
    {
        const std::lock_guard lock(mutex_);
        dropped.swap(entries_);
    }
}

std::size_t MainThreadQueue::waiting() const {
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace frost
