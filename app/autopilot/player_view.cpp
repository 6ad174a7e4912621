/*
 * Reaches the player through the scene's PlayerReferences registry and reads its components from
 * there. Each call looks the object up afresh and stores no pointer between calls. A missing
 * registry, player or component comes back as null, which callers must test for.
 */
#include "autopilot/player_view.h"

#include "condition/player_vitals.h"
#include "flow/player_references.h"
#include "kits/inventory_manager.h"
#include "kits/player_controller.h"

namespace frost::app {

GameObject* PlayerView::player() const {
    const auto* registry = world_.findObjectOfType<PlayerReferences>();
    return registry ? registry->player.get() : nullptr;
}

kits::PlayerController* PlayerView::controller() const {
    GameObject* p = player();
    return p ? p->getComponent<kits::PlayerController>() : nullptr;
}

kits::InventoryManager* PlayerView::inventory() const {
    GameObject* p = player();
    return p ? p->getComponent<kits::InventoryManager>() : nullptr;
}

PlayerVitalsNameSpace::PlayerVitals* PlayerView::vitals() const {
    GameObject* p = player();
    return p ? p->getComponent<PlayerVitalsNameSpace::PlayerVitals>() : nullptr;
}

}  // namespace frost::app
