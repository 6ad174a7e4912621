/*
 * Carries attacks from the player to the enemies. PlayerGun::Fire spends a round and spawns a
 * Projectile, which moves itself in physics steps and damages the enemy it meets; MeleeHitVolume
 * does the same for a swing by moving a trigger volume to the struck spot for a moment. The game
 * takes part through optional hooks, so every hook is tested before it is called.
 */
#include "kits/weapons.h"

#include "kits/game_hooks.h"
#include "kits/inventory_manager.h"
#include "kits/melee_enemy_controller.h"
#include "kits/squad_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/core/world.h"

namespace kits {
namespace {
// Bullets pass through trigger volumes, the player's own layer (11) and the
// enemies' movement bodies (10), so that they meet the hit zones inside.
constexpr std::uint32_t kBulletLayers = frost::kDefaultRaycastLayers & ~(1u << 11) & ~(1u << 10);
}  // namespace

void Projectile::FixedUpdate() {
    const float dt = world().time().fixedDeltaTime();
    const frost::Vec3 from = gameObject().position();
    const frost::Vec3 to = from + velocity * dt;
    // Tests the whole path of the step, so a fast bullet cannot skip a thin target: at speed 100
    // and a step of 0.02 it covers 2 units at once.
    if (const auto hit = frost::Physics::of(world()).linecast(from, to, kBulletLayers, false)) {
        frost::Collider& target = *hit->collider;
        if (gameHooks().projectileHit) gameHooks().projectileHit(target);
        frost::GameObject& struck = target.gameObject();
        bool enemy = true;
        // The hit zone is tried first because it scales the damage; anything without a zone or a
        // melee enemy still stops the bullet but does not count as a hit landed.
        if (auto* zone = struck.getComponent<EnemyHitZone>())
            zone->Damage(damage * zone->damageMultiplier);
        else if (auto* melee = struck.getComponentInParent<MeleeEnemyController>())
            melee->TakeDamage(damage);
        else
            enemy = false;
        if (enemy && gameHooks().hitLanded) gameHooks().hitLanded(struck);
        world().destroy(gameObject());
        return;
    }
    gameObject().setPosition(to);
    flown += dt;
    if (flown >= lifeSeconds) world().destroy(gameObject());
}

frost::Vec3 PlayerGun::MuzzlePosition() const {
    const frost::GameObject& shooter = gameObject();
    return shooter.position() + shooter.rotation() * muzzle;
}

// Reports on the first equipped weapon that uses ammunition, even if that has 0 rounds left. Fire,
// in contrast, moves on to the next such weapon.
int PlayerGun::RoundsLeft() const {
    const auto* inventory = getComponent<InventoryManager>();
    if (inventory == nullptr) return 0;
    for (const int id : inventory->equipped)
        if (const ItemDefinition* d = inventory->definition(id); d && d->ammunition > 0)
            return inventory->amountOf(d->ammunition);
    return 0;
}

bool PlayerGun::Fire(frost::Vec3 target) {
    auto* inventory = getComponent<InventoryManager>();
    if (inventory == nullptr || !projectile) return false;
    for (const int id : inventory->equipped) {
        const ItemDefinition* weapon = inventory->definition(id);
        if (weapon == nullptr || weapon->ammunition <= 0) continue;
        for (std::size_t i = 0; i < inventory->items.size(); ++i) {
            if (inventory->items[i].id != weapon->ammunition || inventory->items[i].amount <= 0) continue;
            // May remove the entry from the list, so index i must not be used after this; the
            // function returns without looping again.
            inventory->DestroyItem(i, 1);
            const frost::Vec3 from = MuzzlePosition();
            frost::Vec3 aim = target - from;
            const float length = aim.length();
            // A target exactly at the muzzle has no direction; the test avoids dividing by zero.
            if (length > 0) aim = aim * (1.0f / length);
            frost::GameObject* bullet = world().instantiate(projectile, from, {});
            if (auto* p = bullet->getComponent<Projectile>()) {
                p->velocity = aim * muzzleSpeed;
                p->damage = weapon->damage;
            }
            return true;
        }
    }
    return false;
}

void MeleeHitVolume::Strike(frost::Vec3 at) {
    // Saved only when no swing is running; otherwise a second strike would record the first
    // strike's spot as home.
    if (swingSteps_ == 0) home_ = gameObject().localPosition();
    gameObject().setPosition(at);
    attacking = true;
    swingSteps_ = 2;
}

void MeleeHitVolume::FixedUpdate() {
    // Strike sets 2: the first step leaves 1 and keeps the volume in place, the second reaches 0
    // and sends it home.
    if (swingSteps_ == 0 || --swingSteps_ > 0) return;
    gameObject().setLocalPosition(home_);
    attacking = false;
}

void MeleeHitVolume::OnTriggerEnter(frost::Collider& other) {
    if (attacking)
        if (auto* melee = other.gameObject().getComponentInParent<MeleeEnemyController>()) {
            melee->TakeDamage(static_cast<float>(damage));
            if (gameHooks().hitLanded) gameHooks().hitLanded(other.gameObject());
        }
    // Called for contacts outside a swing too, unlike the damage above.
    if (gameHooks().meleeHit) gameHooks().meleeHit(other, damage);
}

void MeleeEnemyController::Start() {
    if (gameHooks().meleeEnemyStart) gameHooks().meleeEnemyStart(*this);
}

void MeleeEnemyController::TakeDamage(float amount) {
    health = std::max(0.0f, health - amount);
    // Comes after the subtraction, so the hook sees the reduced health.
    if (gameHooks().meleeEnemyDamaged) gameHooks().meleeEnemyDamaged(*this);
}

}  // namespace kits
