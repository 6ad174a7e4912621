/*
 * Runs an event's bindings in order, looking up each target's component only when its turn comes;
 * one already gone by then is skipped with a warning.
 */
#include "platform/core/event.h"

#include "platform/base/kept_copies.h"
#include "platform/core/world.h"

namespace frost {

void Event::invoke(const Argument& value) const {
    // Copied: a bound operation may change or destroy the event's owner.
    const KeptCopies<Binding>::Copy bindings(keptCopies<Binding>(), bindings_);
    for (const Binding& b : bindings) {
        GameObject* target = b.target.get();
        Component* component = target ? target->getComponent(*b.type) : nullptr;
        if (component == nullptr) {
            World::current().log().warning("an event's " + b.type->name() + "." + b.operation->name +
                                           " has no target any more; skipped");
            continue;
        }
        // After invoke() without a value, a binding with passesValue set gets a default Argument,
        // not its own.
        b.operation->call(*component, b.passesValue ? value : b.argument);
    }
}

}  // namespace frost
