/*
 * Keeps the delayed calls in a heap, earliest due in front; cancelling only marks an entry, which
 * is dropped on reaching the front.
 */
#include "platform/core/delayed_calls.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/base/time.h"

namespace frost {

void DelayedCalls::schedule(Component& target, const OperationInfo& operation, float seconds) {
    // A negative or NaN delay counts as 0.
    const double delay = seconds > 0 ? seconds : 0.0;
    // The next frame at the earliest: an operation that reschedules itself with 0 seconds would
    // otherwise keep runDue looping.
    heap_.push_back({time_.time() + delay, order_++, time_.frameCount() + 1, Ref<Component>(&target), &operation, false});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void DelayedCalls::cancel(const Component& target, std::string_view name) {
    for (Entry& e : heap_)
        if (e.target.get() == &target && e.operation->name == name) e.cancelled = true;
}

bool DelayedCalls::pending(const Component& target, std::string_view name) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const Entry& e) {
        return !e.cancelled && e.target.get() == &target && e.operation->name == name;
    });
}

void DelayedCalls::runDue() {
    if (!time_.clockRunning()) return;
    const double now = time_.time() + kTimeEpsilon;
    while (!heap_.empty() && heap_.front().due <= now && heap_.front().earliestFrame <= time_.frameCount()) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        // Copied out before the call, since the operation may schedule more and so reallocate the
        // heap.
        const Entry e = heap_.back();
        heap_.pop_back();
        if (e.cancelled) continue;
        if (Component* c = e.target.get()) e.operation->call(*c, {});
    }
}

}  // namespace frost
