/*
 * Connects the shooter kit's events to this game's rewards through function pointers that
 * installRewardHooks assigns. Projectile and melee hits share RewardHeadHit for the headshot image
 * and the enemy's drop, while the melee enemy pair sets up references at start and uses them at
 * death.
 */
#include "economy/kit_hooks.h"

#include "economy/reward_on_kill.h"
#include "flow/level_controller.h"
#include "flow/player_references.h"
#include "kits/game_hooks.h"
#include "kits/melee_enemy_controller.h"
#include "kits/player_controller.h"
#include "kits/squad_agent.h"
#include "platform/physics/collider.h"
#include "platform/core/world.h"
#include "world/area_triggers.h"

namespace {

// The zone's enemy is the object of the zone's health component.
void RewardHeadHit(kits::EnemyHitZone& zone) {
    // Hits on other zones bring no reward. The image is shown even if the zone has no health
    // component or its enemy has no RewardOnKill.
    if (!zone.isHead) return;
    ShowHeadShotImage(zone.world());
    if (kits::SquadAgent* enemy = zone.health.get())
        if (auto* reward = enemy->getComponent<RewardOnKill>()) reward->KillReward();
}

void OnProjectileHit(frost::Collider& hit) {
    frost::GameObject& struck = hit.gameObject();
    if (struck.tag() == "Bottle")
        if (auto* bottle = struck.getComponent<BreakBottle>()) bottle->CallBreakBottle();
    if (auto* zone = struck.getComponent<kits::EnemyHitZone>()) RewardHeadHit(*zone);
}

void OnMeleeHit(frost::Collider& hit, int damage) {
    frost::GameObject& struck = hit.gameObject();
    if (struck.tag() != "Enemy" && struck.tag() != "HitBox") return;
    auto* zone = struck.getComponent<kits::EnemyHitZone>();
    if (zone == nullptr) return;
    RewardHeadHit(*zone);
    // The multiplier is truncated to a whole number before it scales the damage.
    const int dealt = damage * static_cast<int>(zone->damageMultiplier);
    zone->Damage(static_cast<float>(dealt));
    // The health bar is told separately and gets the same truncated figure, so it stays in step
    // with the damage sent to the zone.
    if (kits::SquadAgent* enemy = zone->health.get())
        if (auto* bar = enemy->gameObject().getComponentInChildren<kits::SpriteHealthBar>())
            bar->TakeDamage(static_cast<float>(dealt));
}

void OnMeleeEnemyStart(kits::MeleeEnemyController& enemy) {
    enemy.playerReferences = enemy.world().findObjectOfType<PlayerReferences>();
    enemy.levelController = enemy.world().findObjectOfType<LevelController>();
}

// A melee enemy's death pays once: its reward, 40 health for the player,
// and its body removed 5 seconds later.
void OnMeleeEnemyDamaged(kits::MeleeEnemyController& enemy) {
    // The flag is set before anything is paid, so later damage to an enemy already at zero health
    // returns here.
    if (enemy.health > 0 || enemy.rewardFlag) return;
    enemy.rewardFlag = true;
    if (auto* reward = enemy.getComponent<RewardOnKill>()) reward->KillReward();
    // The cast relies on OnMeleeEnemyStart having stored a PlayerReferences in this field; storing
    // another type there would break it.
    if (auto* registry = static_cast<PlayerReferences*>(enemy.playerReferences.get()); registry && registry->player)
        if (auto* player = registry->player->getComponent<kits::PlayerController>()) player->ChangeHealth(40);
    enemy.world().destroy(enemy.gameObject(), 5);
}

}  // namespace

// Each assignment replaces whatever handler the hook held before.
void installRewardHooks() {
    kits::GameHooks& hooks = kits::gameHooks();
    hooks.projectileHit = OnProjectileHit;
    hooks.meleeHit = OnMeleeHit;
    hooks.meleeEnemyStart = OnMeleeEnemyStart;
    hooks.meleeEnemyDamaged = OnMeleeEnemyDamaged;
}
