#pragma once
// The components that run one frame hook, in the order they joined. Removal
// leaves a hole that is closed after the pass, so a hook may disable or
// destroy components (its own included) while the list is being walked.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace frost {

class HookList {
public:
    explicit HookList(FrameHook hook) : hook_(hook) {}

    void add(Component& c, std::int32_t& slot) {
        slot = static_cast<std::int32_t>(items_.size());
        items_.push_back(&c);
    }
    void remove(std::int32_t& slot) {
        items_[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        ++holes_;
    }

    // Calls `hook` on every member present when the pass began.
    template <class Call, class SlotOf>
    void run(Call call, SlotOf slotOf) {
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = items_[i]) call(*c);
        if (holes_ > 0) compact(slotOf);
    }

    std::size_t size() const { return items_.size() - holes_; }
    FrameHook hook() const { return hook_; }

private:
    template <class SlotOf>
    void compact(SlotOf slotOf) {
        std::size_t out = 0;
        for (Component* c : items_) {
            if (c == nullptr) continue;
            slotOf(*c) = static_cast<std::int32_t>(out);
            items_[out++] = c;
        }
        items_.resize(out);
        holes_ = 0;
    }

    FrameHook hook_;
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
};

}  // namespace frost
