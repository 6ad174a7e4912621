/*
 * Describes the kits' components to the platform: the fields that data files may set, their
 * ranges, the operations that can be called by name, and checks that span a whole component. Each
 * typeInfo builds its description on the first call, keeps it in a local static and returns that
 * same object from then on. registerKitTypes then adds the types to the global registry. The
 * quoted names are what data files refer to, so renaming one here breaks the files that use it,
 * even if the C++ member keeps its name.
 */
#include "kits/kit_types.h"

#include <cstdio>
#include <set>

#include "kits/horse_controller.h"
#include "kits/inventory_item_collection.h"
#include "kits/inventory_manager.h"
#include "kits/item_database.h"
#include "kits/item_pickup.h"
#include "kits/melee_enemy_controller.h"
#include "kits/player_display.h"
#include "kits/player_controller.h"
#include "kits/squad_agent.h"
#include "kits/third_person_camera.h"
#include "kits/throwable_pickup.h"
#include "kits/weapons.h"
#include "platform/data/type_builder.h"

namespace kits {

using frost::TypeBuilder;
using frost::TypeInfo;

// Ranges are given field by field, so nothing here compares health with maxHealth or
// throwableCount with maxThrowableCount.
const TypeInfo& PlayerController::typeInfo() {
    // The cast on ChangeHealth picks the form that takes one float and returns nothing; where a
    // name is overloaded, its bare address would not say which function is meant.
    static const TypeInfo type = TypeBuilder<PlayerController>("PlayerController")
                                     .field("health", &PlayerController::health, frost::Range{0, 1e6})
                                     .field("maxHealth", &PlayerController::maxHealth, frost::Range{0, 1e6})
                                     .field("throwableCount", &PlayerController::throwableCount, frost::Range{0, 1000})
                                     .field("maxThrowableCount", &PlayerController::maxThrowableCount,
                                            frost::Range{0, 1000})
                                     .field("walkSpeed", &PlayerController::walkSpeed, frost::Range{0, 100})
                                     .field("runSpeed", &PlayerController::runSpeed, frost::Range{0, 100})
                                     .field("turnSpeed", &PlayerController::turnSpeed, frost::Range{0, 3600})
                                     .field("throwButton", &PlayerController::throwButton)
                                     .field("isDead", &PlayerController::isDead)
                                     .field("onDeath", &PlayerController::onDeath)
                                     .field("onThrowableCountChanged", &PlayerController::onThrowableCountChanged)
                                     .field("onThrow", &PlayerController::onThrow)
                                     .operation("SetHealth", &PlayerController::SetHealth)
                                     .operation("ChangeHealth", static_cast<void (PlayerController::*)(float)>(
                                                                    &PlayerController::ChangeHealth))
                                     .operation("SetThrowableCount", &PlayerController::SetThrowableCount)
                                     .operation("ThrowGrenade", &PlayerController::ThrowGrenade)
                                     .build();
    return type;
}

// The tilts stop at 89 degrees either way, just short of looking straight up or down, while yaw
// and wantedYaw have no range and may take any turn. The order of the two tilt limits needs a
// check of its own, since a range sees only one field.
const TypeInfo& ThirdPersonCamera::typeInfo() {
    static const TypeInfo type = TypeBuilder<ThirdPersonCamera>("ThirdPersonCamera")
                                     .field("lockCamera", &ThirdPersonCamera::lockCamera)
                                     .field("rotationSmoothing", &ThirdPersonCamera::rotationSmoothing, frost::Range{0, 100})
                                     .field("mainTarget", &ThirdPersonCamera::mainTarget)
                                     .field("sensitivityHorizontal", &ThirdPersonCamera::sensitivityHorizontal, frost::Range{0, 100})
                                     .field("sensitivityVertical", &ThirdPersonCamera::sensitivityVertical, frost::Range{0, 100})
                                     .field("minTilt", &ThirdPersonCamera::minTilt, frost::Range{-89, 89})
                                     .field("maxTilt", &ThirdPersonCamera::maxTilt, frost::Range{-89, 89})
                                     .field("yaw", &ThirdPersonCamera::yaw)
                                     .field("tilt", &ThirdPersonCamera::tilt, frost::Range{-89, 89})
                                     .field("wantedYaw", &ThirdPersonCamera::wantedYaw)
                                     .field("wantedTilt", &ThirdPersonCamera::wantedTilt, frost::Range{-89, 89})
                                     .check([](const ThirdPersonCamera& c, frost::ReadContext& context) {
                                         // Equal limits pass, so 30 and 30 is accepted, while a
                                         // minTilt of 40 with a maxTilt of 30 is refused.
                                         if (c.minTilt <= c.maxTilt) return;
                                         // Ample for the fixed text and two numbers printed with
                                         // %g, each of which takes little more than a dozen
                                         // characters; snprintf would cut a longer text rather
                                         // than write past the end.
                                         char message[128];
                                         std::snprintf(message, sizeof message,
                                                       "minTilt (%g) must not lie above maxTilt (%g)",
                                                       static_cast<double>(c.minTilt), static_cast<double>(c.maxTilt));
                                         // For limits of 40 and -10 the text reads "minTilt (40)
                                         // must not lie above maxTilt (-10)".
                                         context.failWith(message);
                                     })
                                     .build();
    return type;
}

// Item ids are the keys by which inventories and pick-ups refer to items, and find returns a
// single definition for an id, so the list has to be free of duplicates.
const TypeInfo& ItemDatabase::typeInfo() {
    static const TypeInfo type = TypeBuilder<ItemDatabase>("ItemDatabase")
                                     .field("items", &ItemDatabase::items)
                                     .check([](const ItemDatabase& d, frost::ReadContext& c) {
                                         // Inserting an id that is already in the set gives false
                                         // in `second`. With ids 3, 7, 3 the third insert fails
                                         // and the error says that item id 3 is listed twice.
                                         std::set<int> ids;
                                         for (const ItemDefinition& item : d.items)
                                             if (!ids.insert(item.id).second)
                                                 c.failWith("item id " + std::to_string(item.id) + " is listed twice");
                                     })
                                     .build();
    return type;
}

// An inventory holds only ids and amounts and depends on its database template for what an item
// is, so the template is verified when the data is read rather than at first use.
const TypeInfo& InventoryManager::typeInfo() {
    static const TypeInfo type =
        TypeBuilder<InventoryManager>("InventoryManager")
            .field("itemDatabase", &InventoryManager::itemDatabase)
            .field("items", &InventoryManager::items)
            .field("weaponSlots", &InventoryManager::weaponSlots, frost::Range{0, 16})
            .field("equipped", &InventoryManager::equipped)
            .check([](const InventoryManager& m, frost::ReadContext& c) {
                // The order matters: the prototype is looked into only once the template is known
                // to be set. A template that exists but carries no ItemDatabase is refused with
                // the same message.
                if (!m.itemDatabase || !m.itemDatabase.prototype->getComponent<ItemDatabase>())
                    c.failWith("itemDatabase: expected a template carrying an ItemDatabase");
            })
            .build();
    return type;
}

// Damage, Die and RemoveBody are published as operations, so scene data can call them by name as
// well as code. Up to 3600 is allowed for corpseSeconds, which is one hour.
const TypeInfo& SquadAgent::typeInfo() {
    static const TypeInfo type = TypeBuilder<SquadAgent>("SquadAgent")
                                     .field("health", &SquadAgent::health, frost::Range{0, 1e6})
                                     .field("aiGroupReference", &SquadAgent::aiGroupReference)
                                     .field("onDeadFlag", &SquadAgent::onDeadFlag)
                                     .field("isDead", &SquadAgent::isDead)
                                     .field("corpseSeconds", &SquadAgent::corpseSeconds, frost::Range{0, 3600})
                                     .field("chaseRange", &SquadAgent::chaseRange, frost::Range{0, 10000})
                                     .operation("Damage", &SquadAgent::Damage)
                                     .operation("Die", &SquadAgent::Die)
                                     .operation("RemoveBody", &SquadAgent::RemoveBody)
                                     .build();
    return type;
}

// The multiplier may be 0 but not negative, so a factor read from data cannot flip the sign of a
// hit.
const TypeInfo& EnemyHitZone::typeInfo() {
    static const TypeInfo type = TypeBuilder<EnemyHitZone>("EnemyHitZone")
                                     .field("isHead", &EnemyHitZone::isHead)
                                     .field("damageMultiplier", &EnemyHitZone::damageMultiplier, frost::Range{0, 1000})
                                     .field("health", &EnemyHitZone::health)
                                     .operation("Damage", &EnemyHitZone::Damage)
                                     .build();
    return type;
}

// Has no operations: through data the bar can only be given its health value.
const TypeInfo& SpriteHealthBar::typeInfo() {
    static const TypeInfo type =
        TypeBuilder<SpriteHealthBar>("SpriteHealthBar").field("health", &SpriteHealthBar::health, frost::Range{0, 1e6}).build();
    return type;
}

// Declares no fields and no operations, so data can do no more than attach the component by name.
// It still needs a description to be registered like the others.
const TypeInfo& FormationFollower::typeInfo() {
    static const TypeInfo type = TypeBuilder<FormationFollower>("FormationFollower").build();
    return type;
}

// The member list has no range or check here, so this description sets no limit on its length or
// on repeated entries.
const TypeInfo& SquadCaptain::typeInfo() {
    static const TypeInfo type =
        TypeBuilder<SquadCaptain>("SquadCaptain").field("squadMembers", &SquadCaptain::squadMembers).build();
    return type;
}

// The private `collected` flag is left out because it is run-time state that data should not set.
// Eight pick-ups at the largest amount, 8 * 1000000, come to 8000000, the highest amount an
// InventoryItem accepts from data; keep that relation in mind when raising either limit.
const TypeInfo& ItemPickup::typeInfo() {
    static const TypeInfo type = TypeBuilder<ItemPickup>("ItemPickup")
                                     .field("itemId", &ItemPickup::itemId)
                                     .field("amount", &ItemPickup::amount, frost::Range{0, 1000000})
                                     .field("collectorTag", &ItemPickup::collectorTag)
                                     .build();
    return type;
}

// Velocity is given without a range, so only damage and lifetime are bounded here, the lifetime to
// 60 seconds.
const TypeInfo& Projectile::typeInfo() {
    static const TypeInfo type = TypeBuilder<Projectile>("Projectile")
                                     .field("velocity", &Projectile::velocity)
                                     .field("damage", &Projectile::damage, frost::Range{0, 1e6})
                                     .field("lifeSeconds", &Projectile::lifeSeconds, frost::Range{0, 60})
                                     .build();
    return type;
}

// The speed cannot be negative, so data cannot make a shot leave the muzzle backwards.
const TypeInfo& PlayerGun::typeInfo() {
    static const TypeInfo type = TypeBuilder<PlayerGun>("PlayerGun")
                                     .field("projectile", &PlayerGun::projectile)
                                     .field("muzzleSpeed", &PlayerGun::muzzleSpeed, frost::Range{0, 10000})
                                     .field("muzzle", &PlayerGun::muzzle)
                                     .build();
    return type;
}

// Damage is a whole number here, as in the meleeHit hook that receives it, unlike the health
// fields, which take fractions.
const TypeInfo& MeleeHitVolume::typeInfo() {
    static const TypeInfo type = TypeBuilder<MeleeHitVolume>("MeleeHitVolume")
                                     .field("damage", &MeleeHitVolume::damage, frost::Range{0, 1000000})
                                     .field("attacking", &MeleeHitVolume::attacking)
                                     .operation("Strike", &MeleeHitVolume::Strike)
                                     .build();
    return type;
}

// The reward flag is declared next to the health values, so it can be set from data too. Damage
// can be dealt by name through TakeDamage.
const TypeInfo& MeleeEnemyController::typeInfo() {
    static const TypeInfo type = TypeBuilder<MeleeEnemyController>("MeleeEnemyController")
                                     .field("health", &MeleeEnemyController::health, frost::Range{0, 1e6})
                                     .field("maxHealth", &MeleeEnemyController::maxHealth, frost::Range{0, 1e6})
                                     .field("rewardFlag", &MeleeEnemyController::rewardFlag)
                                     .operation("TakeDamage", &MeleeEnemyController::TakeDamage)
                                     .build();
    return type;
}

// Declares the player and the four sliders but no operations. The game fills the display through
// the showVitals hook, which receives this component, so a slider added here also needs handling
// in the function behind that hook.
const TypeInfo& PlayerDisplay::typeInfo() {
    static const TypeInfo type = TypeBuilder<PlayerDisplay>("PlayerDisplay")
                                     .field("player", &PlayerDisplay::player)
                                     .field("healthSlider", &PlayerDisplay::healthSlider)
                                     .field("staminaSlider", &PlayerDisplay::staminaSlider)
                                     .field("hungerSlider", &PlayerDisplay::hungerSlider)
                                     .field("thirstSlider", &PlayerDisplay::thirstSlider)
                                     .build();
    return type;
}

// The amount starts at 1, whereas an ItemPickup may hold 0, so a throwable pickup that gives
// nothing is refused when read. A pickup without a throwManager gets the player's from the
// findThrowManager hook. The operation name repeats the member's spelling exactly, and data has to
// use it in that form.
const TypeInfo& ThrowablePickup::typeInfo() {
    static const TypeInfo type = TypeBuilder<ThrowablePickup>("ThrowablePickup")
                                     .field("amount", &ThrowablePickup::amount, frost::Range{1, 1000})
                                     .field("throwManager", &ThrowablePickup::throwManager)
                                     .field("collectorTag", &ThrowablePickup::collectorTag)
                                     .field("onCollect", &ThrowablePickup::onCollect)
                                     .field("onFull", &ThrowablePickup::onFull)
                                     .operation("IncreaseGernadeCount", &ThrowablePickup::IncreaseGernadeCount)
                                     .build();
    return type;
}

// registerGameTypes calls this before it adds the game's own types. A new kit component needs both
// a typeInfo and a line here; with the typeInfo alone, data files cannot find it by name.
void registerKitTypes() {
    auto& r = frost::TypeRegistry::global();
    r.add<PlayerController>();
    r.add<ThirdPersonCamera>();
    r.add<ItemDatabase>();
    r.add<InventoryManager>();
    r.add<SquadAgent>();
    r.add<EnemyHitZone>();
    r.add<SpriteHealthBar>();
    r.add<FormationFollower>();
    r.add<SquadCaptain>();
    r.add<ItemPickup>();
    r.add<Projectile>();
    r.add<PlayerGun>();
    r.add<MeleeHitVolume>();
    r.add<MeleeEnemyController>();
    r.add<PlayerDisplay>();
    // The horse's description is built in horse_controller.cpp, beside its behaviour, so its
    // fields and ranges are changed there.
    r.add<HorseController>();
    r.add<InventoryItemCollection>();
    r.add<ThrowablePickup>();
}

}  // namespace kits
