#pragma once
// The components that run one frame hook, in the order they joined. Removal
// leaves a hole (holed_list.h) that is closed after the pass, so a hook may
// disable or destroy components (its own included) while the list is being
// walked.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/holed_list.h"

namespace frost {

class HookList {
public:
    // With room for a scene's usual members, so that components joining
    // in the middle of play (a start, an enable) find it made.
    explicit HookList(FrameHook hook) : hook_(hook) { list_.reserve(kRoom); }

    void add(Component& c, std::int32_t& slot) { list_.add(c, slot); }
    void remove(std::int32_t& slot) {
        list_.leave(slot);
        slot = -1;
    }

    // Calls `hook` on every member present when the pass began.
    template <class Call, class SlotOf>
    void run(Call call, SlotOf slotOf) {
        const std::vector<Component*>& items = list_.items();
        const std::size_t count = items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = items[i]) call(*c);
        if (list_.holes() > 0) list_.compact(slotOf);
    }

    std::size_t size() const { return list_.items().size() - list_.holes(); }
    FrameHook hook() const { return hook_; }

private:
    static constexpr std::size_t kRoom = 256;

    FrameHook hook_;
    HoledList<Component, std::int32_t> list_;
};

}  // namespace frost
