/*
 * Gives throwables to the player's controller on contact, or leaves the pickup lying there for
 * another try.
 */
#include "kits/throwable_pickup.h"

#include "kits/game_hooks.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace kits {

void ThrowablePickup::OnTriggerEnter(frost::Collider& other) {
    if (collected_ || other.gameObject().tag() != collectorTag) return;
    // The result is stored, so the hook is asked again only while none was found.
    if (!throwManager && gameHooks().findThrowManager) throwManager = gameHooks().findThrowManager(world());
    PlayerController* thrower = throwManager.get();
    if (thrower == nullptr) {
        world().log().warning("ThrowablePickup on " + gameObject().path() +
                              ": there is no player's throw component to take it; it stays");
        return;
    }
    // All or nothing: with 8 carried and a maximum of 10, 3 are refused whole, while 2 fit.
    if (thrower->throwableCount + amount > thrower->maxThrowableCount) {
        onFull.invoke();
        return;
    }
    collected_ = true;
    thrower->throwableCount += amount;
    onCollect.invoke();
    world().destroy(gameObject());
}

void ThrowablePickup::IncreaseGernadeCount() {
    if (gameHooks().throwablesCollected) gameHooks().throwablesCollected(world(), amount);
}

}  // namespace kits
