#pragma once
// What the autopilots do as the player, through the game's own means: move
// the player, fire the gun, swing the knife, press the shop's buttons, and
// find what lies around (enemies, pickups).

#include <functional>
#include <string>
#include <vector>

#include "platform/base/random.h"
#include "platform/core/world.h"

namespace kits {
class PlayerController;
class InventoryManager;
class PlayerGun;
}  // namespace kits
namespace PlayerVitalsNameSpace {
class PlayerVitals;
}

namespace frost::app {

class PlayerActions {
public:
    explicit PlayerActions(World& world) : world_(world) {}

    GameObject* player() const;
    kits::PlayerController* controller() const;
    kits::InventoryManager* inventory() const;
    PlayerVitalsNameSpace::PlayerVitals* vitals() const;
    int roundsLeft() const;

    void moveTo(Vec3 point);
    // The nearest living enemy (squad agent or melee enemy) within `range` metres.
    GameObject* nearestEnemy(float range) const;
    // Fires at the enemy's head or body; false when there was nothing to fire.
    bool shoot(GameObject& enemy, bool head);
    // Swings the knife's hit volume through the enemy's head; `struck` hears
    // of each blade swung, and where.
    void stab(GameObject& enemy, const std::function<void(GameObject& blade, Vec3 at)>& struck = {});
    // Pickups lying within `range` metres that the player can walk into:
    // food, drink, money and items that are not counted as level tasks.
    std::vector<GameObject*> pickupsNear(float range) const;
    // The nearest food (or drink) pickup within `range`, or null.
    GameObject* nearestProvision(bool drink, float range) const;
    // Shopping takes two frames, as a player's does: the shop button opens
    // the shop (and pauses the game); in the next frame a purchase button is
    // pressed and the shop closed. `buy` returns the coins paid.
    // Presses the named button; false when there is none or it took no press.
    bool press(const std::string& button);
    bool shopOpen() const;
    void openShop();
    int buy(const std::string& button);

private:
    GameObject* nearest(const std::vector<GameObject*>& candidates, float range) const;

    World& world_;
};

}  // namespace frost::app
