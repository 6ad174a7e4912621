/*
 * Gives the item to whichever tagged object touches first, then destroys the pick-up.
 */
#include "kits/item_pickup.h"

#include "kits/inventory_manager.h"
#include "platform/physics/collider.h"
#include "platform/core/world.h"

void kits::ItemPickup::OnTriggerEnter(frost::Collider& other) {
    if (collected || other.gameObject().tag() != collectorTag) return;
    // Set before the hand-over, so a further contact cannot add the item twice.
    collected = true;
    if (itemId > 0)
        if (auto* inventory = other.gameObject().getComponentInParent<InventoryManager>())
            inventory->AddItem({itemId, amount, true}, false);
    world().destroy(gameObject());
}
