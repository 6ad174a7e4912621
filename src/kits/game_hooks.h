#pragma once
// Where this game changes the shooter kit. The kit calls out at these points
// and the game fills them in when it registers its types; a hook left empty
// does nothing. They are code, not state: every world shares them.

#include <functional>

namespace frost {
class Collider;
class Component;
class GameObject;
class World;
}  // namespace frost

namespace kits {

class MeleeEnemyController;
class PlayerController;
class PlayerDisplay;

struct GameHooks {
    // A projectile's line met `hit`; runs before the kit applies the bullet's damage.
    std::function<void(frost::Collider& hit)> projectileHit;
    // A melee hit volume touched `hit`, after the kit's own hit handling.
    std::function<void(frost::Collider& hit, int damage)> meleeHit;
    // A melee enemy controller starts / has taken an attack's damage.
    std::function<void(MeleeEnemyController&)> meleeEnemyStart;
    std::function<void(MeleeEnemyController&)> meleeEnemyDamaged;
    // The display shows the player's vitals: first when it starts, then at each refresh.
    std::function<void(PlayerDisplay&, bool initialise)> showVitals;
    // The scene's gameplay HUD, whose operations the inventory-item collection
    // calls by name; null when the scene has none.
    std::function<frost::Component*(frost::World&)> findHud;
    // A shot or a blade struck the enemy `struck`: the game sounds the hit.
    std::function<void(frost::GameObject& struck)> hitLanded;
    // The player's throw component, which a throwable pickup without one hands
    // its throwables to; null when the scene has no player.
    std::function<PlayerController*(frost::World&)> findThrowManager;
    // A throwable pickup of `amount` was collected: the game counts its
    // grenade label up.
    std::function<void(frost::World&, int amount)> throwablesCollected;
};

GameHooks& gameHooks();

}  // namespace kits
