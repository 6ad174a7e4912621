#include "platform/core/event.h"

#include <deque>

#include "platform/core/world.h"

namespace frost {
namespace {

// The copies of the events being invoked, one per depth of nesting (a bound
// operation may invoke another event), kept from one invoke to the next: a
// copy reuses its list and its bindings' storage and allocates nothing once
// the lists have grown. A deque, so a deeper copy never moves one in use.
struct Copies {
    std::deque<std::vector<Binding>> lists;
    std::size_t depth = 0;
};
thread_local Copies g_copies;

class CopyOf {
public:
    explicit CopyOf(const std::vector<Binding>& bindings) {
        if (g_copies.depth == g_copies.lists.size()) g_copies.lists.emplace_back();
        list_ = &g_copies.lists[g_copies.depth++];
        list_->assign(bindings.begin(), bindings.end());
    }
    ~CopyOf() { --g_copies.depth; }
    CopyOf(const CopyOf&) = delete;
    CopyOf& operator=(const CopyOf&) = delete;
    const std::vector<Binding>& bindings() const { return *list_; }

private:
    std::vector<Binding>* list_;
};

}  // namespace

void Event::invoke(const Argument& value) const {
    // Copied: a bound operation may change or destroy the event's owner.
    const CopyOf copy(bindings_);
    for (const Binding& b : copy.bindings()) {
        GameObject* target = b.target.get();
        Component* component = target ? target->getComponent(*b.type) : nullptr;
        if (component == nullptr) {
            World::current().log().warning("an event's " + b.type->name() + "." + b.operation->name +
                                           " has no target any more; skipped");
            continue;
        }
        b.operation->call(*component, b.passesValue ? value : b.argument);
    }
}

}  // namespace frost
