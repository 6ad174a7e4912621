/*
 * Gives a driver the player's senses and deeds: finding enemies, pickups and provisions near the
 * player, shooting, stabbing and buying. Each call looks the player up again through the scene's
 * registry and keeps no pointer between calls, so a scene change needs no reset here. Without a
 * player, searches come back empty and deeds do nothing. Range searches share one
 * nearest-candidate helper, which is handed lists already filtered to what is alive or still
 * usable.
 */
#include "autopilot/player_actions.h"

#include <algorithm>

#include "condition/player_vitals.h"
#include "economy/hunger_thirst_picker.h"
#include "flow/player_references.h"
#include "kits/inventory_manager.h"
#include "kits/item_pickup.h"
#include "kits/melee_enemy_controller.h"
#include "kits/player_controller.h"
#include "kits/squad_agent.h"
#include "kits/weapons.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "progress/player_pref_level_controllers.h"
#include "world/enemy_scripts.h"

namespace frost::app {

GameObject* PlayerActions::player() const {
    const auto* registry = world_.findObjectOfType<PlayerReferences>();
    return registry ? registry->player.get() : nullptr;
}

kits::PlayerController* PlayerActions::controller() const {
    GameObject* p = player();
    return p ? p->getComponent<kits::PlayerController>() : nullptr;
}

kits::InventoryManager* PlayerActions::inventory() const {
    GameObject* p = player();
    return p ? p->getComponent<kits::InventoryManager>() : nullptr;
}

PlayerVitalsNameSpace::PlayerVitals* PlayerActions::vitals() const {
    GameObject* p = player();
    return p ? p->getComponent<PlayerVitalsNameSpace::PlayerVitals>() : nullptr;
}

// Zero means an empty gun, but also no player or no gun.
int PlayerActions::roundsLeft() const {
    GameObject* p = player();
    const auto* gun = p ? p->getComponent<kits::PlayerGun>() : nullptr;
    return gun ? gun->RoundsLeft() : 0;
}

void PlayerActions::moveTo(Vec3 point) {
    if (GameObject* p = player()) p->setPosition(point);
}

// The nearest of `candidates` to the player within `range`, first found on a tie.
GameObject* PlayerActions::nearest(const std::vector<GameObject*>& candidates, float range) const {
    GameObject* p = player();
    if (p == nullptr) return nullptr;
    GameObject* best = nullptr;
    // The range is the first distance to beat, and the comparison is strict: with a range of 10, a
    // candidate at exactly 10 is passed over and one at 9.9 is taken.
    float bestDistance = range;
    for (GameObject* c : candidates)
        if (const float d = distance(c->position(), p->position()); d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    return best;
}

// The two enemy families tell death differently, one by a flag and the other by its health, so
// each is filtered by its own test before the lists are joined. Squad agents go in first and so
// win a tie in distance.
GameObject* PlayerActions::nearestEnemy(float range) const {
    std::vector<GameObject*> living;
    for (kits::SquadAgent* agent : world_.findObjectsOfType<kits::SquadAgent>())
        if (!agent->isDead) living.push_back(&agent->gameObject());
    for (kits::MeleeEnemyController* melee : world_.findObjectsOfType<kits::MeleeEnemyController>())
        if (melee->health > 0) living.push_back(&melee->gameObject());
    return nearest(living, range);
}

bool PlayerActions::shoot(GameObject& enemy, bool head) {
    GameObject* p = player();
    auto* gun = p ? p->getComponent<kits::PlayerGun>() : nullptr;
    if (gun == nullptr) return false;
    // Aim at the named hit zone when the enemy has one, else at its chest.
    Vec3 aim = enemy.position() + Vec3{0, head ? 1.7f : 1.1f, 0};
    // Only direct children are looked at, and the last zone that matches wins. The fixed heights
    // above, 1.7 for the head and 1.1 for the chest, remain when none matches.
    for (GameObject* part : enemy.children())
        if (auto* zone = part->getComponent<kits::EnemyHitZone>(); zone && zone->isHead == head) aim = part->position();
    return gun->Fire(aim);
}

// Each blade among the player's direct children strikes the same point, 1.7 above the enemy's
// position, whatever the distance to it. The callback may be empty; otherwise it runs after each
// strike with the blade and that point.
void PlayerActions::stab(GameObject& enemy, const std::function<void(GameObject& blade, Vec3 at)>& struck) {
    GameObject* p = player();
    if (p == nullptr) return;
    const Vec3 at = enemy.position() + Vec3{0, 1.7f, 0};
    for (GameObject* part : p->children())
        if (auto* blade = part->getComponent<kits::MeleeHitVolume>()) {
            blade->Strike(at);
            if (struck) struck(*part, at);
        }
}

namespace {
// A pickup that has been used turns its colliders off.
bool stillThere(const GameObject& pickup) {
    // An object already marked for destruction may still turn up in a search, so it is ruled out
    // first.
    if (pickup.markedForDestruction()) return false;
    // One enabled collider is enough; a pickup with no collider at all counts as used.
    for (const auto& c : pickup.components())
        if (const auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->enabled()) return true;
    return false;
}
}  // namespace

std::vector<GameObject*> PlayerActions::pickupsNear(float range) const {
    std::vector<GameObject*> out;
    GameObject* p = player();
    if (p == nullptr) return out;
    auto near = [&](GameObject& o) { return distance(o.position(), p->position()) < range; };
    for (HungerThirstPicker* picker : world_.findObjectsOfType<HungerThirstPicker>())
        if (near(picker->gameObject()) && stillThere(picker->gameObject())) out.push_back(&picker->gameObject());
    // Items that carry an EnemyDestroyCounter are left out, even when they are near and unused.
    for (kits::ItemPickup* item : world_.findObjectsOfType<kits::ItemPickup>())
        if (near(item->gameObject()) && !item->getComponent<EnemyDestroyCounter>() && stillThere(item->gameObject()))
            out.push_back(&item->gameObject());
    return out;
}

// Unlike the pickup list, this takes in the whole scene first and leaves the range to the
// nearest-candidate helper, which also copes with a missing player.
GameObject* PlayerActions::nearestProvision(bool drink, float range) const {
    const auto wanted = drink ? HungerThirstPicker::Type::Thirst : HungerThirstPicker::Type::Hunger;
    std::vector<GameObject*> provisions;
    for (HungerThirstPicker* picker : world_.findObjectsOfType<HungerThirstPicker>())
        if (picker->pickerType == wanted && stillThere(picker->gameObject())) provisions.push_back(&picker->gameObject());
    return nearest(provisions, range);
}

// Looks at the panel's own active flag, not at its parents, and only at the first object of that
// name.
bool PlayerActions::shopOpen() const {
    const auto shops = world_.findObjectsNamed("ShopPanel");
    return !shops.empty() && shops.front()->activeSelf();
}

// False when no object has the name, when the first one found is not a button, or when the button
// refuses the press.
bool PlayerActions::press(const std::string& buttonName) {
    const auto found = world_.findObjectsNamed(buttonName);
    auto* button = found.empty() ? nullptr : found.front()->getComponent<Button>();
    return button && button->Press();
}

void PlayerActions::openShop() { press("BuyButton"); }

// The price is measured, not looked up: a balance that goes from 500 to 380 returns 120, and a
// purchase that did not go through returns 0. Without a shop panel in the scene nothing is
// pressed.
int PlayerActions::buy(const std::string& buttonName) {
    const auto shops = world_.findObjectsNamed("ShopPanel");
    if (shops.empty()) return 0;
    const int before = PlayerPrefLevelControllers::GetCoinsCount();
    press(buttonName);
    // Closing the shop lets the game run again.
    if (auto* panel = shops.front()->getComponent<Panel>()) panel->Hide();
    return before - PlayerPrefLevelControllers::GetCoinsCount();
}
}  // namespace frost::app
