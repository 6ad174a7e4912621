#pragma once
// The one way back onto the main thread. Whatever answers from elsewhere (a
// network worker, the connection prober, the analytics check) or later (the
// simulated networks' latencies) posts a callback here; the frame empties the
// queue at one fixed point (World::step, after the update hooks), so a
// callback never runs inside the call that made the request, and the
// simulated answers come in the same frames on every run.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace frost {

class MainThreadQueue {
public:
    using Callback = std::function<void()>;

    // With room for a frame's usual answers, so that delivering them allocates nothing.
    MainThreadQueue() {
        entries_.reserve(kRoom);
        spare_.reserve(kRoom);
    }

    // From any thread: delivered at the next emptying.
    void post(Callback callback);
    // From the main thread: delivered at the first emptying at which the
    // unscaled clock has reached `unscaledTime`.
    void postAt(double unscaledTime, Callback callback);

    // Runs what is due, earliest first and, among equals, in posting order.
    // What the callbacks post waits for the next emptying.
    void run(double unscaledNow);
    // Everything still waiting, dropped undelivered (the world is closing).
    void clear();
    std::size_t waiting() const;

private:
    struct Entry {
        double due;
        std::uint64_t order;
        Callback callback;
    };
    static constexpr std::size_t kRoom = 16;

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::vector<Entry> spare_;  // main thread only: the due entries' list, kept between emptyings
    std::uint64_t order_ = 0;
};

}  // namespace frost
