/*
 * Passes a component's requests on to its world, which keeps the running sequences and delayed
 * calls; the checks made here come before anything is started or scheduled.
 */
#include "platform/core/component.h"

#include <cassert>

#include "platform/core/world.h"

namespace frost {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On a dormant object only the flag is stored, and the world is not asked to refresh the live
    // state.
    if (!owner_->isDormant()) world().refreshLive(*this);
}

SequenceHandle Component::startSequence(Sequence sequence) {
    if (!owner_->activeInHierarchy()) {
        world().log().warning("a sequence of " + type().name() + " on " + owner_->path() +
                              " was not started: the object is inactive");
        return {};
    }
    return world().scheduler().start(*this, std::move(sequence));
}

void Component::stopAllSequences() { world().scheduler().stopAll(*this); }

void Component::invoke(std::string_view name, float seconds) {
    // Looked up now, with an empty argument, so an unknown name is reported here and not when the
    // delay ends. With asserts compiled out, it is logged and nothing is scheduled.
    const OperationInfo* op = type().operation(name, Argument{});
    if (op == nullptr) {
        world().log().error(type().name() + " has no operation " + std::string(name) + " to call later");
        assert(false && "delayed call of an operation the type does not declare");
        return;
    }
    world().delayedCalls().schedule(*this, *op, seconds);
}

void Component::cancelInvoke(std::string_view name) { world().delayedCalls().cancel(*this, name); }

bool Component::isInvoking(std::string_view name) const { return world().delayedCalls().pending(*this, name); }

}  // namespace frost
