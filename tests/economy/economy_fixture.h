#pragma once
// The story scene, with what the economy's tests reach in it: the shop,
// the pickup spawner, the player's vitals and coin counter.

#include "condition/player_vitals.h"
#include "economy/buy_items_weapons_amo.h"
#include "economy/hunger_thirst_picker.h"
#include "economy/instantiating_objects.h"
#include "flow/player_references.h"
#include "kits/inventory_manager.h"
#include "platform/script.h"
#include "support/story_fixture.h"

class EconomyTest : public StoryTest {
protected:
    void SetUp() override {
        finalPointLevel(0);
        startLevel(0);
    }
    // The shop's panel opens and, a frame later, the shop is ready.
    BuyItemsWeaponsAmo& openShop() {
        frost::GameObject& panel = named("ShopPanel");
        panel.setActive(true);
        world.step();
        return *panel.getComponent<BuyItemsWeaponsAmo>();
    }
    PlayerReferences& registry() { return *world.findObjectOfType<PlayerReferences>(); }
    kits::InventoryManager& inventory() { return *player().getComponent<kits::InventoryManager>(); }
    PlayerVitalsNameSpace::PlayerVitals& vitals() { return *player().getComponent<PlayerVitalsNameSpace::PlayerVitals>(); }
    InstantiatingObjects& spawner() { return *world.findObjectOfType<InstantiatingObjects>(); }
    // Objects of the scene whose name is `name`.
    std::size_t count(const std::string& name) const { return world.findObjectsNamed(name).size(); }
};
