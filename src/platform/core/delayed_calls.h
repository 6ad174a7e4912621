#pragma once
// Delayed calls: a component's operation, by name, after some seconds of game
// time. They run in due order, at the earliest in the frame after they were
// scheduled, are held while the time scale is 0, and die with their object:
// a call whose component is gone is passed over, as its reference is empty.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/instance.h"

namespace frost {

class Component;
struct OperationInfo;
class Time;

class DelayedCalls {
public:
    explicit DelayedCalls(const Time& time) : time_(time) {}

    void schedule(Component& target, const OperationInfo& operation, float seconds);
    void cancel(const Component& target, std::string_view name);
    bool pending(const Component& target, std::string_view name) const;

    // Frame step 6.
    void runDue();

private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::int64_t earliestFrame;
        Ref<Component> target;
        const OperationInfo* operation;
        bool cancelled;
    };
    static bool later(const Entry& a, const Entry& b) {
        return a.due > b.due || (a.due == b.due && a.order > b.order);
    }

    const Time& time_;
    std::vector<Entry> heap_;
    std::uint64_t order_ = 0;
};

}  // namespace frost
