#include "kits/kit_types.h"

#include <set>

#include "kits/inventory_manager.h"
#include "kits/item_database.h"
#include "kits/item_pickup.h"
#include "kits/player_controller.h"
#include "kits/squad_agent.h"
#include "kits/third_person_camera.h"
#include "platform/type_builder.h"

namespace kits {

using frost::TypeBuilder;
using frost::TypeInfo;

const TypeInfo& PlayerController::typeInfo() {
    static const TypeInfo type = TypeBuilder<PlayerController>("PlayerController")
                                     .field("health", &PlayerController::health)
                                     .field("maxHealth", &PlayerController::maxHealth)
                                     .field("throwableCount", &PlayerController::throwableCount)
                                     .field("isDead", &PlayerController::isDead)
                                     .field("onDeath", &PlayerController::onDeath)
                                     .operation("SetHealth", &PlayerController::SetHealth)
                                     .build();
    return type;
}

const TypeInfo& ThirdPersonCamera::typeInfo() {
    static const TypeInfo type = TypeBuilder<ThirdPersonCamera>("ThirdPersonCamera")
                                     .field("lockCamera", &ThirdPersonCamera::lockCamera)
                                     .field("rotationSmoothing", &ThirdPersonCamera::rotationSmoothing)
                                     .field("mainTarget", &ThirdPersonCamera::mainTarget)
                                     .field("sensitivityHorizontal", &ThirdPersonCamera::sensitivityHorizontal)
                                     .field("sensitivityVertical", &ThirdPersonCamera::sensitivityVertical)
                                     .build();
    return type;
}

const TypeInfo& ItemDatabase::typeInfo() {
    static const TypeInfo type = TypeBuilder<ItemDatabase>("ItemDatabase")
                                     .field("items", &ItemDatabase::items)
                                     .check([](const ItemDatabase& d, frost::ReadContext& c) {
                                         std::set<int> ids;
                                         for (const ItemDefinition& item : d.items)
                                             if (!ids.insert(item.id).second)
                                                 c.failWith("item id " + std::to_string(item.id) + " is listed twice");
                                     })
                                     .build();
    return type;
}

const TypeInfo& InventoryManager::typeInfo() {
    static const TypeInfo type =
        TypeBuilder<InventoryManager>("InventoryManager")
            .field("itemDatabase", &InventoryManager::itemDatabase)
            .field("items", &InventoryManager::items)
            .field("weaponSlots", &InventoryManager::weaponSlots)
            .field("equipped", &InventoryManager::equipped)
            .check([](const InventoryManager& m, frost::ReadContext& c) {
                if (!m.itemDatabase || !m.itemDatabase.prototype->getComponent<ItemDatabase>())
                    c.failWith("itemDatabase: expected a template carrying an ItemDatabase");
            })
            .build();
    return type;
}

const TypeInfo& SquadAgent::typeInfo() {
    static const TypeInfo type = TypeBuilder<SquadAgent>("SquadAgent")
                                     .field("health", &SquadAgent::health)
                                     .field("aiGroupReference", &SquadAgent::aiGroupReference)
                                     .field("onDeadFlag", &SquadAgent::onDeadFlag)
                                     .field("isDead", &SquadAgent::isDead)
                                     .field("corpseSeconds", &SquadAgent::corpseSeconds)
                                     .operation("Damage", &SquadAgent::Damage)
                                     .operation("Die", &SquadAgent::Die)
                                     .operation("RemoveBody", &SquadAgent::RemoveBody)
                                     .build();
    return type;
}

const TypeInfo& EnemyHitZone::typeInfo() {
    static const TypeInfo type = TypeBuilder<EnemyHitZone>("EnemyHitZone")
                                     .field("isHead", &EnemyHitZone::isHead)
                                     .field("damageMultiplier", &EnemyHitZone::damageMultiplier)
                                     .field("health", &EnemyHitZone::health)
                                     .operation("Damage", &EnemyHitZone::Damage)
                                     .build();
    return type;
}

const TypeInfo& FormationFollower::typeInfo() {
    static const TypeInfo type = TypeBuilder<FormationFollower>("FormationFollower").build();
    return type;
}

const TypeInfo& SquadCaptain::typeInfo() {
    static const TypeInfo type =
        TypeBuilder<SquadCaptain>("SquadCaptain").field("squadMembers", &SquadCaptain::squadMembers).build();
    return type;
}

const TypeInfo& ItemPickup::typeInfo() {
    static const TypeInfo type = TypeBuilder<ItemPickup>("ItemPickup")
                                     .field("itemId", &ItemPickup::itemId)
                                     .field("amount", &ItemPickup::amount)
                                     .field("collectorTag", &ItemPickup::collectorTag)
                                     .build();
    return type;
}

void registerKitTypes() {
    auto& r = frost::TypeRegistry::global();
    r.add<PlayerController>();
    r.add<ThirdPersonCamera>();
    r.add<ItemDatabase>();
    r.add<InventoryManager>();
    r.add<SquadAgent>();
    r.add<EnemyHitZone>();
    r.add<FormationFollower>();
    r.add<SquadCaptain>();
    r.add<ItemPickup>();
}

}  // namespace kits
